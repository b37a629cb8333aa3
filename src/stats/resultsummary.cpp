/*
 * Folds complete result records into one summary per class, learner, module and test in one pass.
 * A map from that four-part key to an index in the output list finds a record's group, while the
 * list keeps groups in first-seen order. Each further record adds an attempt and may replace the
 * latest and the best.
 */
#include "resultsummary.h"

#include <QMap>

#include <tuple>

namespace {

using GroupKey = std::tuple<QString, QString, QString, QString>;

// Dereferences points and seconds, so both must be present: 8 points in 95 s beats 8 points in 120
// s.
bool isBetter(const ParsedResult &candidate, const ParsedResult &best)
{
    if (*candidate.points != *best.points)
        return *candidate.points > *best.points;
    if (*candidate.seconds != *best.seconds)
        return *candidate.seconds < *best.seconds;
    return candidate.finished > best.finished;
}

}

QList<ResultSummary> ResultSummary::summarize(const QList<ResultRecord> &records)
{
    QList<ResultSummary> summaries;
    QMap<GroupKey, qsizetype> groups;
    for (const ResultRecord &record : records) {
        // Skipping incomplete entries here is what lets isBetter dereference freely.
        if (!record.parsed.isComplete())
            continue;
        const GroupKey key{record.className, record.learner, record.module, *record.parsed.test};
        const auto found = groups.constFind(key);
        if (found == groups.cend()) {
            groups.insert(key, summaries.size());
            summaries.append({record.className, record.learner, record.module, *record.parsed.test, 1, record, record});
            continue;
        }
        ResultSummary &summary = summaries[*found];
        ++summary.attempts;
        // Of two entries of the same moment the one written later in the file counts as the latest.
        if (record.parsed.finished >= summary.latest.parsed.finished)
            summary.latest = record;
        if (isBetter(record.parsed, summary.best.parsed))
            summary.best = record;
    }
    return summaries;
}
