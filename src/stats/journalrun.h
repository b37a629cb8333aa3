#pragma once

#include "runanswers.h"

#include <QByteArray>
#include <QString>

// The answers of one recorded run, kept beside its result entry.
struct JournalRun
{
    QString key;          // the key of its result entry: "(" + title + " " + time + " " + date + ")"
    QString module;
    QString testFile;     // the test file's name in the module's "Tests" folder
    QString title;
    QByteArray testPrint; // what the test file was when the run was taken, to tell a later edit
    RunAnswers answers;   // in the order shown, then those never shown
    friend bool operator==(const JournalRun &, const JournalRun &) = default;
};

// Its members hold no pointer into themselves, so a list that grows moves its bytes as they are.
Q_DECLARE_TYPEINFO(JournalRun, Q_RELOCATABLE_TYPE);
