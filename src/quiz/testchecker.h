#pragma once

#include <QList>
#include <QString>

// One thing in a test file that would keep a learner from taking it, in Russian, with the section
// and key it was found in (either may be empty).
struct TestProblem
{
    QString section;
    QString key;
    QString message;
    // The test run stops at it; the others (a picture or media file that is missing) show only
    // when the question is on screen.
    bool stopsRun = true;

    // "[section] key: message", or as much of it as there is.
    QString line() const;
    friend bool operator==(const TestProblem &, const TestProblem &) = default;
};

// Everything in a test file that the test run refuses, checked in the order the run reads it
// (every question, since a finished run shows them all), and the pictures and media files that
// are missing. Every count is checked against its limit before anything loops on it, and a file
// too large to read is refused before it is read.
class TestChecker
{
public:
    static QList<TestProblem> check(const QString &testPath);
};
