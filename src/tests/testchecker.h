#pragma once

#include <QString>
#include <QStringList>

// Everything in a test file that would keep a learner from taking it: counts beyond their limits,
// values that are no integers, questions with more variants than the test allows, and pictures or
// media files that are missing or lie outside the test's folder. Each problem is one Russian line.
class TestChecker
{
public:
    static QStringList check(const QString &testPath);
};
