#pragma once

#include "questionbank.h"
#include "testcontent.h"

#include <QStringList>
#include <optional>

// A teacher's question bank, GIFT or Aiken, made into a new test file. The file is written whole
// or not at all; questions that a test cannot hold are left out and listed in the report, and a
// bank with nothing a test can hold is refused.
namespace QuestionImport {

enum class Format { Gift, Aiken };

struct Options
{
    std::optional<Format> format;  // none: ".gift" is GIFT; otherwise Aiken when an "ANSWER:" line occurs
    QString title;                 // empty: the bank's file name without its extension
    std::optional<qint32> seconds; // none: 60 seconds a question
    bool replace = false;          // whether an existing test file may be replaced
};

struct Report
{
    QString testPath;
    int imported = 0;
    int pointsPerQuestion = 0;  // the full credit of every question
    QList<SkippedQuestion> skipped;

    // One line per skipped question, for the report window and the tool.
    QStringList skippedLines() const;
};

Format formatOf(const QString &bankPath, const QString &text);
QuestionBank readBank(const QString &text, Format format);

// The full credit of every question of the bank's test: PointScale over all its answers' weights.
int pointsPerQuestion(const QuestionBank &bank);
// The test a bank makes: every question worth the same full credit (PointScale), the five-point
// levels (FivePointScale) and the time limit.
TestContent toTest(const QuestionBank &bank, const QString &title, qint32 seconds);

// The steps of importFile, for those who report what was left out before the test is written:
// the bank file read and sorted into questions kept and skipped (fails when it cannot be read),
// the refusal of a bank with nothing a test can hold, and the test written (fails as importFile
// does past reading).
QuestionBank readBankFile(const QString &bankPath, std::optional<Format> format = {});
void requireQuestions(const QuestionBank &bank, const QString &bankPath);
Report writeTest(const QuestionBank &bank, const QString &bankPath, const QString &testPath, const Options &options = {});

// The bank is read as UTF-8 (with or without a byte-order mark) when it is valid UTF-8, otherwise
// as Windows-1251. Fails with AppError: "Cannot open file <bank>", an existing test not to be replaced, a bank
// with no question a test can hold (the message lists the skipped ones), a negative time, or
// "Unable to write to <test>"; the test file is then as it was.
Report importFile(const QString &bankPath, const QString &testPath, const Options &options = {});

}
