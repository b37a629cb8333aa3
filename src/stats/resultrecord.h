#pragma once

#include "resultparser.h"
#include "resultsstore.h"

#include <QString>

// One result entry of one learner, where it was found and what it says.
struct ResultRecord
{
    QString className;
    QString learner;  // the surname: the user file's name without ".ini"
    QString module;   // the entry's section
    ResultEntry entry;
    ParsedResult parsed;

    // The entry as the file holds it.
    QString entryText() const { return entry.key + u'=' + entry.value; }
    friend bool operator==(const ResultRecord &, const ResultRecord &) = default;
};

// Its members hold no pointer into themselves, so a list that grows moves its bytes as they are.
Q_DECLARE_TYPEINFO(ResultRecord, Q_RELOCATABLE_TYPE);
