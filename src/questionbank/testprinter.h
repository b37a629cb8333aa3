#pragma once

#include "testcontent.h"

#include <QString>
#include <QStringList>

// A test on paper, for a lesson without computers: the title, lines for the learner's name and
// class, the time, each question with its picture and its variants lettered А, Б, В…, and on a
// last page of its own the key with every variant's points and the grading levels.
namespace TestPrinter {

// The letter of variant n, counted from 1: the letters a Russian list is lettered with (no Ё, З,
// Й, О, Ч, Ъ, Ы, Ь), then two letters (АА, АБ…) past the last one.
QString variantLetter(int n);

// Writes the PDF in one step. A picture that cannot be shown leaves a note in its place and a
// line in the returned problems. Fails with AppError: those of TestContent::read, or
// "Unable to write to <pdfPath>".
QStringList print(const QString &testPath, const QString &pdfPath);
// The same for a test already read, whose pictures lie in testFolder; fails only with the write
// error.
QStringList print(const TestContent &test, const QString &testFolder, const QString &pdfPath);

}
