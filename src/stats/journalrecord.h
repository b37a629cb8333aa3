#pragma once

#include "journalrun.h"

#include <QDateTime>
#include <QString>

// One recorded run of one learner, where its journal lies.
struct JournalRecord
{
    QString className;
    QString learner;    // the surname the journal stands for
    QDateTime finished; // read from the run's key (ResultParser); invalid when it holds none
    JournalRun run;
    friend bool operator==(const JournalRecord &, const JournalRecord &) = default;
};

// Its members hold no pointer into themselves, so a list that grows moves its bytes as they are.
Q_DECLARE_TYPEINFO(JournalRecord, Q_RELOCATABLE_TYPE);
