#include "resultsfilter.h"

#include "captionorder.h"

#include <QSet>

namespace {

// Each value the field yields goes in once, in first-seen order; a field that yields nothing adds
// no choice. The set only answers "seen?"; the list is what gets sorted and returned.
template <typename Field>
QStringList distinct(const QList<ResultRecord> &records, Field field)
{
    QStringList values;
    QSet<QString> seen;
    for (const ResultRecord &record : records) {
        const std::optional<QString> value = field(record);
        if (value && !seen.contains(*value)) {
            seen.insert(*value);
            values.append(*value);
        }
    }
    CaptionOrder::sort(values);
    return values;
}

}

bool ResultsFilter::matches(const ResultRecord &record) const
{
    // An empty choice lets every record through. A chosen test needs a read title equal to it, so
    // a record with no title read is left out whatever the test choice is.
    return (!className || *className == record.className) && (!module || *module == record.module)
           && (!test || (record.parsed.test && *test == *record.parsed.test));
}

QList<ResultRecord> ResultsFilter::apply(const QList<ResultRecord> &records) const
{
    QList<ResultRecord> shown;
    for (const ResultRecord &record : records) {
        if (matches(record))
            shown.append(record);
    }
    return shown;
}

QStringList ResultsFilter::classes(const QList<ResultRecord> &records)
{
    return distinct(records, [](const ResultRecord &record) { return std::optional<QString>(record.className); });
}

QStringList ResultsFilter::modules(const QList<ResultRecord> &records)
{
    return distinct(records, [](const ResultRecord &record) { return std::optional<QString>(record.module); });
}

QStringList ResultsFilter::tests(const QList<ResultRecord> &records)
{
    // parsed.test is already optional, so records without a read title give no choice.
    return distinct(records, [](const ResultRecord &record) { return record.parsed.test; });
}
