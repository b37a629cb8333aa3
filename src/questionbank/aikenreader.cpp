/*
 * Reads Aiken-format question text into a QuestionBank: a question's text lines, then lettered
 * variants, then an ANSWER line naming the right letter. Reader goes line by line, gathering text
 * and variants until an ANSWER line finishes the question. Each question that cannot be built is
 * recorded with skip and a reason, under the line number where its text began.
 */
#include "aikenreader.h"

#include "textfile.h"

#include <QRegularExpression>

namespace {

// A variant line is one capital Latin or Cyrillic letter, a dot or parenthesis, whitespace and the
// text, as in "B) Paris".
const QRegularExpression variantLine(u"^([A-ZА-ЯЁ])[.)]\\s+(.*)$"_qs);
const QRegularExpression answerLine(u"^ANSWER\\s*:\\s*(\\S*)\\s*$"_qs, QRegularExpression::CaseInsensitiveOption);

// Cyrillic capitals drawn like Latin ones, and the Latin letters they look like.
const QString cyrillicLookalikes = u"АВЕКМНОРСТХ"_qs;
const QString latinLookalikes = u"ABEKMHOPCTX"_qs;

// Labels are compared in upper case, and a Cyrillic capital that looks like a Latin one counts as
// that Latin letter, so a Cyrillic "С." variant matches "ANSWER: C".
QChar label(QChar letter)
{
    const QChar upper = letter.toUpper();
    const qsizetype lookalike = cyrillicLookalikes.indexOf(upper);
    return lookalike >= 0 ? latinLookalikes[lookalike] : upper;
}

struct Variant
{
    QChar label;
    QString text;
};

class Reader
{
public:
    QuestionBank read(const QString &text)
    {
        const QStringList lines = TextFile::lines(text);
        for (qsizetype i = 0; i < lines.size(); ++i)
            readLine(int(i + 1), lines[i].trimmed());
        // Text still open at the end has no ANSWER line and is skipped.
        if (!m_text.isEmpty())
            skipOpen();
        return m_bank;
    }

private:
    void readLine(int number, const QString &line)
    {
        if (line.isEmpty())
            return;
        if (const QRegularExpressionMatch answer = answerLine.match(line); answer.hasMatch()) {
            if (m_text.isEmpty())
                m_bank.skip(number, line, u"строка «ANSWER:» без вопроса"_qs);
            else
                finish(answer.captured(1));
            return;
        }
        // A variant-shaped line that comes before any question text is taken as question text.
        if (const QRegularExpressionMatch variant = variantLine.match(line); variant.hasMatch() && !m_text.isEmpty()) {
            m_variants.append({label(variant.captured(1)[0]), variant.captured(2)});
            return;
        }
        // A line of text after the variants starts the next question: this one has no answer.
        if (!m_variants.isEmpty())
            skipOpen();
        if (m_text.isEmpty())
            m_line = number;
        m_text.append(line);
    }

    void finish(const QString &answer)
    {
        BankQuestion question;
        question.line = m_line;
        // Question lines are joined with single spaces into one text.
        question.text = m_text.join(u' ');
        if (m_variants.isEmpty()) {
            m_bank.skip(m_line, question.text, u"нет вариантов ответа"_qs);
        } else if (answer.size() != 1) {
            m_bank.skip(m_line, question.text, u"в строке «ANSWER:» нужна одна буква варианта"_qs);
        } else {
            const QChar right = label(answer[0]);
            bool found = false;
            for (const Variant &variant : std::as_const(m_variants)) {
                // Each variant scores 100 or 0; if several variants share the right label, all of
                // them score 100.
                found = found || variant.label == right;
                question.variants.append({variant.text, variant.label == right ? 100.0 : 0.0});
            }
            if (found)
                m_bank.add(question);
            else
                m_bank.skip(m_line, question.text, u"ответа «%1» нет среди вариантов"_qs.arg(answer));
        }
        clear();
    }

    void skipOpen()
    {
        m_bank.skip(m_line, m_text.join(u' '), u"нет строки «ANSWER:»"_qs);
        clear();
    }

    void clear()
    {
        m_text.clear();
        m_variants.clear();
    }

    QuestionBank m_bank;
    int m_line = 0;
    QStringList m_text;
    QList<Variant> m_variants;
};

}

QuestionBank AikenReader::read(const QString &text)
{
    return Reader().read(text);
}
