#pragma once

#include "testcontent.h"

// A test as GIFT, for the learning platforms' question banks. Each question's variants get their
// share of its best variant's points: the best ones "=", those worth nothing "~", the others
// "~%share%". So importing the file again gives back the texts, the variants and, for a test
// whose questions all have the same full credit (as an imported test does), the points. Texts are
// written "[plain]", as they stand; pictures and media files are named in comments, since GIFT
// cannot carry them.
namespace GiftWriter {

QString text(const TestContent &test);

// The test file at testPath as a UTF-8 GIFT file at giftPath, replaced in one step. Fails with
// AppError: those of TestContent::read, or "Unable to write to <giftPath>".
void exportFile(const QString &testPath, const QString &giftPath);
// The same for a test already read; fails only with the write error.
void exportFile(const TestContent &test, const QString &giftPath);

}
