#pragma once

#include "resultrecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Points over time for a chart: one line per test of a learner (named "module: test" when the
// entries span several modules), or one line per learner of a class.
// Only complete entries (ParsedResult::isComplete) have a place on it; points are in time order.
// Given the most points each test gives, the points are shown as percent of it instead, and the
// entries of a test whose maximum is not known are left out.
struct PointsSeries
{
    struct Point
    {
        QDateTime when;
        double value = 0;  // the points, or percent of the test's maximum
        friend bool operator==(const Point &, const Point &) = default;
    };
    // The most points a test of a module gives; none when it is not known.
    using Maximum = std::function<std::optional<qint32>(const QString &module, const QString &test)>;

    QString name;
    QList<Point> points;

    static QList<PointsSeries> forLearner(const QList<ResultRecord> &records, const QString &className,
                                          const QString &learner, const Maximum &maximum = {});
    static QList<PointsSeries> forClass(const QList<ResultRecord> &records, const QString &className,
                                        const Maximum &maximum = {});
    // How many points the lines hold together.
    static qsizetype pointCount(const QList<PointsSeries> &series);
};
