/*
 * Draws a grey-bordered black trough and fills the part set by the clamped value with a gradient
 * laid over the whole trough. setValue and setOrientation repaint only on a real change. fillRect
 * turns the value into the rectangle that paintEvent fills.
 */
#include "bargauge.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr QColor troughColor(0, 0, 0);
constexpr QColor borderColor(128, 128, 128);
constexpr QColor lowColor(0, 128, 0);   // green, where the fill starts
constexpr QColor highColor(0, 255, 0);  // lime, where a full bar ends

}

BarGauge::BarGauge(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation)
{
}

void BarGauge::setValue(int value)
{
    // Clamping comes before the change test, so setting 150 while already at 100 repaints nothing.
    const int clamped = qBound(Minimum, value, Maximum);
    if (clamped == m_value)
        return;
    m_value = clamped;
    update();
}

void BarGauge::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // The size hint depends on the orientation, so the layout must be told to ask again.
    updateGeometry();
    update();
}

QRect BarGauge::fillRect() const
{
    const QRect trough = rect().adjusted(1, 1, -1, -1);
    if (m_orientation == Qt::Horizontal) {
        // Integer division rounds down: at the hinted width the trough is 143 pixels, and value 50
        // fills 71 of them; value 0 gives an empty rectangle.
        const int length = trough.width() * m_value / Maximum;
        return QRect(trough.left(), trough.top(), length, trough.height());
    }
    const int length = trough.height() * m_value / Maximum;
    // A vertical fill grows upward from the trough's bottom edge; bottom() is the last pixel row,
    // hence the +1.
    return QRect(trough.left(), trough.bottom() + 1 - length, trough.width(), length);
}

QSize BarGauge::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(145, 17) : QSize(33, 249);
}

void BarGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(borderColor);
    painter.setBrush(troughColor);
    // With a one-pixel pen the outline reaches one pixel past the rectangle's right and bottom, so
    // the rectangle is shrunk by one to keep the border inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The gradient spans the whole trough, so a part-filled bar shows only its green end.
    const QRect trough = rect().adjusted(1, 1, -1, -1);
    QLinearGradient gradient = m_orientation == Qt::Horizontal
        ? QLinearGradient(trough.topLeft(), trough.topRight())
        : QLinearGradient(trough.bottomLeft(), trough.topLeft());
    gradient.setColorAt(0, lowColor);
    gradient.setColorAt(1, highColor);
    painter.fillRect(fillRect(), gradient);
}
