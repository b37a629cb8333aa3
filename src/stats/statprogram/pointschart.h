#pragma once

#include "pointsseries.h"

#include <QChartView>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// Points over time: dates along the bottom, points (or percent of the tests' maxima) up the side,
// one coloured line with dots per series, a legend of their names, and the exact value of a dot
// in its tool tip.
class PointsChart : public QChartView
{
    Q_OBJECT

public:
    enum class Scale { Points, PercentOfMaximum };

    explicit PointsChart(QWidget *parent = nullptr);

    void setSeries(const QString &title, const QList<PointsSeries> &series, Scale scale = Scale::Points);
    const QList<PointsSeries> &series() const { return m_series; }
    QString title() const { return m_title; }
    Scale scale() const { return m_scale; }
    QDateTimeAxis *timeAxis() const { return m_timeAxis; }
    QValueAxis *valueAxis() const { return m_valueAxis; }
    // What the tool tip of a dot of a line says.
    QString pointText(const QString &line, const QPointF &point) const;

    QSize sizeHint() const override;

private:
    void fitTimeAxis();
    void fitValueAxis();
    void showToolTip(QLineSeries *line, const QPointF &at, bool hovered);

    QString m_title;
    QList<PointsSeries> m_series;
    Scale m_scale = Scale::Points;
    QDateTimeAxis *m_timeAxis;
    QValueAxis *m_valueAxis;
};
