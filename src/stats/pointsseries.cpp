/*
 * Turns result records into chart lines. forLearner and forClass each choose which records count
 * and how a line is named, and collect builds the lines: it filters, may convert points to
 * percent, groups entries by name, then orders lines by caption and points by time.
 */
#include "pointsseries.h"

#include "captionorder.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

using LineName = std::function<QString(const ResultRecord &)>;
using Selection = std::function<bool(const ResultRecord &)>;

QList<PointsSeries> collect(const QList<ResultRecord> &records, const Selection &selected, const LineName &lineName,
                            const PointsSeries::Maximum &maximum)
{
    QMap<QString, QList<PointsSeries::Point>> lines;
    for (const ResultRecord &record : records) {
        if (!record.parsed.isComplete() || !selected(record))
            continue;
        double value = *record.parsed.points;
        if (maximum) {
            const std::optional<qint32> most = maximum(record.module, *record.parsed.test);
            // An unknown or non-positive maximum drops the entry rather than divide by it; with a
            // maximum of 10, 7 points become 70.
            if (!most || *most <= 0)
                continue;
            value = value * 100.0 / *most;
        }
        // QMap groups entries by line name; its key order is replaced below by caption order.
        lines[lineName(record)].append({record.parsed.finished, value});
    }
    QStringList names = lines.keys();
    CaptionOrder::sort(names);
    QList<PointsSeries> series;
    for (const QString &name : names) {
        QList<PointsSeries::Point> points = lines.value(name);
        // Stable, so entries of the same time keep their order in records.
        std::stable_sort(points.begin(), points.end(),
                         [](const PointsSeries::Point &a, const PointsSeries::Point &b) { return a.when < b.when; });
        series.append({name, points});
    }
    return series;
}

}

QList<PointsSeries> PointsSeries::forLearner(const QList<ResultRecord> &records, const QString &className,
                                             const QString &learner, const Maximum &maximum)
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
        return collect(records, selected, [](const ResultRecord &record) { return *record.parsed.test; }, maximum);
    return collect(
        records, selected, [](const ResultRecord &record) { return record.module + u": "_qs + *record.parsed.test; },
        maximum);
}

QList<PointsSeries> PointsSeries::forClass(const QList<ResultRecord> &records, const QString &className,
                                           const Maximum &maximum)
{
    return collect(
        records, [&](const ResultRecord &record) { return record.className == className; },
        [](const ResultRecord &record) { return record.learner; }, maximum);
}

qsizetype PointsSeries::pointCount(const QList<PointsSeries> &series)
{
    qsizetype count = 0;
    for (const PointsSeries &line : series)
        count += line.points.size();
    return count;
}
