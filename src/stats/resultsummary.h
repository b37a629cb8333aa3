#pragma once

#include "resultrecord.h"

#include <QList>

// One learner's attempts at one test of one module: how many, the latest and the best.
struct ResultSummary
{
    QString className;
    QString learner;
    QString module;
    QString test;
    int attempts = 0;
    ResultRecord latest;
    ResultRecord best;  // most points; of equal points the quicker, then the later

    // Groups the complete entries (ParsedResult::isComplete) in the order each group first
    // appears; entries that cannot be compared are left to the caller to show as they stand.
    static QList<ResultSummary> summarize(const QList<ResultRecord> &records);
};
