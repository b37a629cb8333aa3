#pragma once

#include <QStringList>
#include <QTextStream>

// orbikan-tool's question bank commands, for teachers who bring their questions from a learning
// platform or take a test to one or onto paper; each returns the exit status.
namespace QuestionBankCommands {

// "test import BANK OUT.ini [--format gift|aiken] [--title T] [--seconds S] [--replace]": a GIFT
// or Aiken bank made into a new test. Each question left out goes to err with its line and
// reason; the status is 0 when the test was written, with at least one question.
int testImport(const QStringList &arguments, QTextStream &out, QTextStream &err);
// "test export-gift FILE": the test as GIFT on out.
int exportGift(const QString &testPath, QTextStream &out);
// "test pdf FILE OUT.pdf": the test to print, with its key on the last page. A picture that could
// not be printed goes to err; the PDF is written all the same.
int pdf(const QString &testPath, const QString &pdfPath, QTextStream &err);

}
