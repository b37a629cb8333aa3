/*
 * Paints a caption strip shading from black to the palette's window colour, with white text cut to
 * fit. setText asks for a new size only when the text changes, and sizeHint measures the text with
 * padding on every side.
 */
#include "gradientcaption.h"

#include "theme.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int textPixelSize = 16;
constexpr int padding = 4;

}

GradientCaption::GradientCaption(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text)
{
    setFont(Theme::courierBold(textPixelSize));
    // Fixed vertically at the hint's height; as wide as the layout allows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GradientCaption::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

QSize GradientCaption::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Example: a text 100 pixels wide gives a width of 108, and the height is the font height plus
    // 8.
    return QSize(metrics.horizontalAdvance(m_text) + 2 * padding, metrics.height() + 2 * padding);
}

void GradientCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, palette().color(QPalette::Window));
    painter.fillRect(rect(), gradient);

    painter.setPen(Qt::white);
    // Padding is applied only left and right here; vertically the text is centred instead.
    const QRect textRect = rect().adjusted(padding, 0, -padding, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, textRect.width()));
}
