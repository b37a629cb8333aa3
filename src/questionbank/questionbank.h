#pragma once

#include <QList>
#include <QString>

// Questions read from a teacher's question bank (GIFT or Aiken), before they become a test.

struct BankVariant
{
    QString text;
    double weight = 0;  // share of the question's full credit in percent: 100 right, 0 wrong, below 0 a penalty
};

struct BankQuestion
{
    int line = 0;  // where the question starts in its file, counted from 1
    QString text;
    QList<BankVariant> variants;
};

struct SkippedQuestion
{
    int line = 0;
    QString excerpt;  // the question's first words, to find it by
    QString reason;

    // "Строка 12: «Столица Франции — это _____.» — краткий ответ"
    QString describe() const;
};

// What a bank's reader found: the questions a test can hold, in file order, and the others with
// the reason each was left out. A test takes one answer per question and holds at most 255
// questions of at most 254 variants, so a question is kept only when it fits that whole.
struct QuestionBank
{
    static constexpr int maximumQuestions = 255;
    static constexpr int maximumVariants = 254;

    QList<BankQuestion> questions;
    QList<SkippedQuestion> skipped;

    // Keeps the question, its texts made oneLine(), or skips it when a test cannot hold it.
    void add(BankQuestion question);
    void skip(int line, const QString &text, const QString &reason);

    // A text as a test holds it, one line: each line break or tab, with the blanks around it, one
    // blank; no control character; no white space at either end. Other blanks inside (double
    // ones, the non-breaking one) stay as written.
    static QString oneLine(const QString &text);
};
