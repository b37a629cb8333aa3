#pragma once

#include "pointsseries.h"

#include <QWidget>

class QPainter;

// Points over time, drawn by hand: dates along the bottom, points up the side, one coloured line
// with dots per series and a legend of their names.
class PointsChart : public QWidget
{
    Q_OBJECT

public:
    explicit PointsChart(QWidget *parent = nullptr);

    void setSeries(const QString &title, const QList<PointsSeries> &series);
    const QList<PointsSeries> &series() const { return m_series; }
    QString title() const { return m_title; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Frame;
    void drawGrid(QPainter &painter, const Frame &frame) const;
    void drawLines(QPainter &painter, const Frame &frame) const;

    QString m_title;
    QList<PointsSeries> m_series;
};
