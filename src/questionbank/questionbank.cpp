/*
 * Flattens question texts to one line and sorts each question into kept or skipped. add() checks
 * the limits of a test in order: too many variants, no fully right variant, then a full bank. Each
 * refusal goes through skip(), which stores a short excerpt of the text.
 */
#include "questionbank.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qsizetype excerptLength = 60;

QString excerptOf(const QString &text)
{
    const QString simplified = QuestionBank::oneLine(text).simplified();
    // A text longer than 60 characters keeps its first 59 and an ellipsis, so an excerpt is never
    // longer than 60.
    return simplified.size() <= excerptLength ? simplified : simplified.left(excerptLength - 1) + u'…';
}

}

QString QuestionBank::oneLine(const QString &text)
{
    // A break, with the spaces or tabs before it and all white space after it, becomes one space:
    // "a \n\n b" gives "a b".
    static const QRegularExpression lineBreak(u"[ \\t]*[\\t\\n\\v\\f\\r\\x{2028}\\x{2029}][ \\t\\n\\v\\f\\r\\x{2028}\\x{2029}]*"_qs);
    QString line = text;
    line.replace(lineBreak, u" "_qs);
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return line.trimmed();
}

QString SkippedQuestion::describe() const
{
    return u"Строка %1: «%2» — %3"_qs.arg(line).arg(excerpt, reason);
}

void QuestionBank::add(BankQuestion question)
{
    question.text = oneLine(question.text);
    for (BankVariant &variant : question.variants)
        variant.text = oneLine(variant.text);
    if (question.variants.size() > maximumVariants) {
        skip(question.line, question.text, u"больше %1 вариантов ответа"_qs.arg(maximumVariants));
        return;
    }
    // One answer is taken: some variant must earn the whole credit on its own.
    const bool hasRightVariant = std::any_of(question.variants.cbegin(), question.variants.cend(),
                                             [](const BankVariant &variant) { return variant.weight >= 100; });
    if (!hasRightVariant) {
        skip(question.line, question.text, u"нет ни одного полностью верного ответа"_qs);
        return;
    }
    // The question limit is checked last, so a question with a fault of its own is reported for
    // that fault even when the bank is full.
    if (questions.size() == maximumQuestions) {
        skip(question.line, question.text, u"в тесте не может быть больше %1 вопросов"_qs.arg(maximumQuestions));
        return;
    }
    questions.append(question);
}

void QuestionBank::skip(int line, const QString &text, const QString &reason)
{
    skipped.append({line, excerptOf(text), reason});
}
