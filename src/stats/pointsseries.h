#pragma once

#include "resultrecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Points over time for a chart: one line per test of a learner (named "module: test" when the
// entries span several modules), or one line per learner of a class.
// Only complete entries (ParsedResult::isComplete) have a place on it; points are in time order.
struct PointsSeries
{
    struct Point
    {
        QDateTime when;
        int points = 0;
        friend bool operator==(const Point &, const Point &) = default;
    };

    QString name;
    QList<Point> points;

    static QList<PointsSeries> forLearner(const QList<ResultRecord> &records, const QString &className,
                                          const QString &learner);
    static QList<PointsSeries> forClass(const QList<ResultRecord> &records, const QString &className);
};
