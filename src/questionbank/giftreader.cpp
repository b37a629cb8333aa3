/*
 * Turns GIFT text into a QuestionBank. chunksOf() splits the file into chunks separated by blank
 * lines and keeps their line numbers. read() drops a leading $CATEGORY line and hands each chunk,
 * with its escapes protected, to a new QuestionParser. parse() strips the name and format and
 * finds the single answer block, and readBlock() decides what kind of question it is. Each path
 * through parse() ends in one call, either QuestionBank::add() or skip().
 */
#include "giftreader.h"

#include "giftmarkup.h"
#include "textfile.h"

#include <optional>

namespace {

using GiftMarkup::Format;

// This replaces an answer block that has text after it, so "Paris is {=the capital} of France" is
// kept as "Paris is _____ of France".
const QString blank = u"_____"_qs;

struct Chunk
{
    QStringList lines;
    QList<int> numbers;  // of the lines in the file, from 1
};

// Questions are separated by blank lines; comment lines belong to no question.
QList<Chunk> chunksOf(const QString &text)
{
    const QStringList lines = TextFile::lines(text);
    QList<Chunk> chunks;
    Chunk current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        // A comment line is dropped without ending the chunk, so a comment between two lines of
        // one question keeps them together.
        if (trimmed.startsWith(u"//"))
            continue;
        if (trimmed.isEmpty()) {
            // A run of several blank lines gives no empty chunks.
            if (!current.lines.isEmpty())
                chunks.append(current);
            current = Chunk();
            continue;
        }
        current.lines.append(lines[i]);
        // `numbers` stays parallel to `lines`, one entry each; read() relies on this when it
        // removes the first of both.
        current.numbers.append(int(i + 1));
    }
    if (!current.lines.isEmpty())
        chunks.append(current);
    return chunks;
}

class QuestionParser
{
public:
    QuestionParser(QuestionBank &bank, int line, QString text)
        : m_bank(bank), m_line(line), m_text(std::move(text))
    {
    }

    void parse()
    {
        // Until the question text is set, m_body is the text that skip() shows for the question.
        m_body = m_text.trimmed();
        if (m_body.startsWith(u"::")) {
            // The closing "::" is searched from index 2, past the opening one. An escaped "\:" was
            // already made a private character by protect(), so it cannot end the name.
            const qsizetype end = m_body.indexOf(u"::", 2);
            if (end < 0)
                return skip(u"не закрыто имя вопроса «::»"_qs);
            m_body.remove(0, end + 2);
        }
        // The question's format becomes the default for each answer, which can still name its own
        // format.
        m_format = GiftMarkup::takeFormat(m_body, Format::Moodle);
        const QString &body = m_body;
        const qsizetype open = body.indexOf(u'{');
        if (open < 0)
            return skip(u"нет блока ответов в фигурных скобках"_qs);
        const qsizetype close = body.indexOf(u'}', open);
        if (close < 0)
            return skip(u"не закрыт блок ответов «{»"_qs);
        // Only the first "}" after "{" closes the block. A second "{" anywhere after it is refused
        // as several blocks.
        if (body.indexOf(u'{', close) >= 0)
            return skip(u"несколько блоков ответов"_qs);

        const QString before = body.left(open);
        const QString after = body.mid(close + 1);
        // A block inside the sentence stands for the missing word.
        const QString sentence = after.trimmed().isEmpty() ? before : before + blank + after;
        m_question.line = m_line;
        m_question.text = GiftMarkup::plainText(sentence, m_format);
        readBlock(body.mid(open + 1, close - open - 1));
    }

private:
    void readBlock(QString block)
    {
        // "####" starts the general feedback, which a test does not show.
        if (const qsizetype feedback = block.indexOf(u"####"); feedback >= 0)
            block.truncate(feedback);
        const QString trimmed = block.trimmed();
        if (trimmed.isEmpty())
            return skip(u"эссе"_qs);
        if (trimmed.startsWith(u'#'))
            return skip(u"числовой ответ"_qs);
        // The order of these tests matters: a "~" makes a choice question even when "=" or "->"
        // also occur, so matching is recognised only without any "~".
        if (trimmed.contains(u'~'))
            return readChoices(trimmed);
        if (trimmed.contains(u'=') && trimmed.contains(u"->"))
            return skip(u"на соответствие"_qs);
        // Only the text before a "#" feedback counts, and case is ignored, so "T#Correct" and
        // "TRUE" are both true.
        const QString truth = trimmed.section(u'#', 0, 0).trimmed().toLower();
        if (truth == u"t" || truth == u"true" || truth == u"f" || truth == u"false")
            return readTrueFalse(truth.startsWith(u't'));
        if (trimmed.startsWith(u'='))
            return skip(u"краткий ответ"_qs);
        skip(u"в блоке ответов нет вариантов «=» и «~»"_qs);
    }

    void readTrueFalse(bool statementIsTrue)
    {
        m_question.variants = {{u"Верно"_qs, statementIsTrue ? 100.0 : 0.0},
                               {u"Неверно"_qs, statementIsTrue ? 0.0 : 100.0}};
        m_bank.add(m_question);
    }

    void readChoices(const QString &block)
    {
        // Each unescaped "=" or "~" starts a variant that runs up to the next mark or the end of
        // the block; any text before the first mark is dropped.
        QList<qsizetype> marks;
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (block[i] == u'=' || block[i] == u'~')
                marks.append(i);
        }
        for (qsizetype m = 0; m < marks.size(); ++m) {
            const qsizetype begin = marks[m] + 1;
            const qsizetype end = m + 1 < marks.size() ? marks[m + 1] : block.size();
            const std::optional<BankVariant> variant = readVariant(block[marks[m]] == u'=', block.mid(begin, end - begin));
            // One bad variant skips the whole question; readVariant() has already recorded the
            // reason.
            if (!variant)
                return;
            m_question.variants.append(*variant);
        }
        m_bank.add(m_question);
    }

    // "%50%" before the text gives its share of the credit; "#" starts its feedback.
    std::optional<BankVariant> readVariant(bool right, QString answer)
    {
        BankVariant variant;
        variant.weight = right ? 100 : 0;
        answer = answer.trimmed();
        if (answer.startsWith(u'%')) {
            const qsizetype close = answer.indexOf(u'%', 1);
            // With no closing "%", mid(1, -1) takes the rest of the text, so that the error can
            // show it.
            const QString weightText = answer.mid(1, close < 0 ? -1 : close - 1);
            bool ok = false;
            // A decimal comma is accepted, so "%33,3%" gives 33.3. The weight must lie in the
            // range -100 to 100, both ends included.
            variant.weight = QString(weightText).replace(u',', u'.').toDouble(&ok);
            if (close < 0 || !ok || variant.weight < -100 || variant.weight > 100) {
                skip(u"неверный вес «%1»"_qs.arg(GiftMarkup::restore(weightText)));
                return std::nullopt;
            }
            answer.remove(0, close + 1);
        }
        // Feedback is cut off before the format is taken, so a "[html]" after "#" is never read as
        // this answer's format.
        if (const qsizetype feedback = answer.indexOf(u'#'); feedback >= 0)
            answer.truncate(feedback);
        const Format format = GiftMarkup::takeFormat(answer, m_format);
        variant.text = GiftMarkup::plainText(answer, format);
        return variant;
    }

    void skip(const QString &reason)
    {
        // Before a question text exists, the stripped body rendered by its format stands in for
        // the excerpt.
        const QString text = m_question.text.isEmpty() ? GiftMarkup::plainText(m_body, m_format) : m_question.text;
        m_bank.skip(m_line, text, reason);
    }

    QuestionBank &m_bank;
    int m_line;
    QString m_text;
    QString m_body;  // the question without its name and format
    Format m_format = Format::Moodle;
    BankQuestion m_question;
};

}

QuestionBank GiftReader::read(const QString &text)
{
    QuestionBank bank;
    for (Chunk &chunk : chunksOf(text)) {
        // A category sorts questions in the platform's bank; a test has none.
        if (chunk.lines.first().trimmed().startsWith(u"$CATEGORY:")) {
            chunk.lines.removeFirst();
            chunk.numbers.removeFirst();
            // A chunk that held only a category line is neither kept nor skipped.
            if (chunk.lines.isEmpty())
                continue;
        }
        // The lines are joined with line breaks until oneLine() flattens them. The question's line
        // is that of the chunk's first remaining line.
        QuestionParser(bank, chunk.numbers.first(), GiftMarkup::protect(chunk.lines.join(u'\n'))).parse();
    }
    return bank;
}
