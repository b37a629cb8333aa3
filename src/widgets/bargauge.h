#pragma once

#include <QWidget>

// A bar that fills from 0 to 100 per cent with a green-to-lime gradient: left to right when
// horizontal, bottom to top when vertical. Values outside the range are clamped.
class BarGauge : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Minimum = 0;
    static constexpr int Maximum = 100;

    explicit BarGauge(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of the bar that the value fills, inside the one-pixel border.
    QRect fillRect() const;

    Qt::Orientation m_orientation;
    int m_value = Minimum;
};
