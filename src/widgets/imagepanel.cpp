/*
 * Paints a frame's background as a tiled image or, when none is set, a gradient from a lighter to
 * a darker shade of the window colour, then lets the frame draw its border over it.
 */
#include "imagepanel.h"

#include "theme.h"

#include <QLinearGradient>
#include <QPainter>

ImagePanel::ImagePanel(QWidget *parent)
    : QFrame(parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Theme::panelColor);
    setPalette(colours);
}

void ImagePanel::setImage(const QImage &image)
{
    m_tile = QPixmap::fromImage(image);
    update();
}

void ImagePanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_tile.isNull()) {
        painter.drawTiledPixmap(rect(), m_tile);
    } else {
        const QColor base = palette().color(QPalette::Window);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, base.lighter(115));
        gradient.setColorAt(1, base.darker(110));
        painter.fillRect(rect(), gradient);
    }
    // The painter must end before the base class paints, since that opens its own painter on the
    // same widget; the frame is drawn over the background.
    painter.end();
    QFrame::paintEvent(event);
}
