#include "pointsseries.h"

#include "captionorder.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

using LineName = std::function<QString(const ResultRecord &)>;
using Selection = std::function<bool(const ResultRecord &)>;

QList<PointsSeries> collect(const QList<ResultRecord> &records, const Selection &selected, const LineName &lineName)
{
    QMap<QString, QList<PointsSeries::Point>> lines;
    for (const ResultRecord &record : records) {
        if (record.parsed.isComplete() && selected(record))
            lines[lineName(record)].append({record.parsed.finished, *record.parsed.points});
    }
    QStringList names = lines.keys();
    CaptionOrder::sort(names);
    QList<PointsSeries> series;
    for (const QString &name : names) {
        QList<PointsSeries::Point> points = lines.value(name);
        std::stable_sort(points.begin(), points.end(),
                         [](const PointsSeries::Point &a, const PointsSeries::Point &b) { return a.when < b.when; });
        series.append({name, points});
    }
    return series;
}

}

QList<PointsSeries> PointsSeries::forLearner(const QList<ResultRecord> &records, const QString &className,
                                             const QString &learner)
{
    const Selection selected = [&](const ResultRecord &record) {
        return record.className == className && record.learner == learner;
    };
    // Tests of the same title in two modules are two lines, named with their module.
    QSet<QString> modules;
    for (const ResultRecord &record : records) {
        if (record.parsed.isComplete() && selected(record))
            modules.insert(record.module);
    }
    if (modules.size() < 2)
        return collect(records, selected, [](const ResultRecord &record) { return *record.parsed.test; });
    return collect(records, selected,
                   [](const ResultRecord &record) { return record.module + u": "_qs + *record.parsed.test; });
}

QList<PointsSeries> PointsSeries::forClass(const QList<ResultRecord> &records, const QString &className)
{
    return collect(
        records, [&](const ResultRecord &record) { return record.className == className; },
        [](const ResultRecord &record) { return record.learner; });
}
