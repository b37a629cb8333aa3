#pragma once

#include <QString>

// What keeps a test from being taken, said once for the test run, which stops at it, and for the
// checker, which reports it beforehand: each function gives the reason in Russian, or the empty
// text when the value may be taken. The counts are bounded by InputLimits.
namespace TestRules {

QString questionCountProblem(qint32 count);
QString variantMaximumProblem(qint32 maximum);
QString levelCountProblem(qint32 count);
QString timeLimitProblem(qint32 seconds);
QString variantCountProblem(int question, qint32 count, qint32 maximum);
// A question without variants cannot be answered: only the time-out ends its test.
QString noVariantsProblem(int question);
// Pictures and media files of questions lie in the test's folder.
QString outsideFolderProblem(const QString &name);

}
