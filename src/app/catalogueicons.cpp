/*
 * Draws fallback pictures for the four catalogue icons on transparent 32-pixel pixmaps and returns
 * each icon by index, preferring the desktop theme's icon wherever a theme name is given. Each
 * drawing function builds its own pixmap and painter, so calls share no state.
 */
#include "catalogueicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace CatalogueIcons {

namespace {

constexpr int side = 32; // drawn at twice the 16-pixel size, for sharp scaling

QPixmap blank()
{
    QPixmap pixmap(side, side);
    // Transparent, so only the painted shapes show around the icon.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap module()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 90), 2));
    p.setBrush(QColor(70, 110, 200));
    p.drawRoundedRect(QRectF(5, 4, 22, 25), 2, 2);
    p.setBrush(QColor(240, 240, 230));
    p.drawRect(QRectF(9, 8, 15, 17));
    p.setPen(QPen(QColor(70, 110, 200), 2));
    // Three rule lines across the page, at y 12, 16 and 20.
    for (int y = 12; y <= 20; y += 4)
        p.drawLine(12, y, 21, y);
    return pixmap;
}

QPixmap lesson()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    QPainterPath page;
    // The page's top right corner is cut off from (20, 3) to (26, 9), as a folded edge.
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QPen(QColor(0, 60, 165), 2));
    // Four lines, at y 12 to 24 in steps of 4.
    for (int y = 12; y <= 24; y += 4)
        p.drawLine(11, y, 22, y);
    return pixmap;
}

QPixmap test()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(4, 4, 24, 24));
    p.setPen(QPen(QColor(20, 150, 40), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A check mark: down from (9, 16) to (14, 22), then up to (24, 9), with round ends and joins.
    p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(14, 22), QPointF(24, 9)}));
    return pixmap;
}

QPixmap media()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 40, 120));
    // Two note heads, the right one raised, joined by stems and a slanted beam along the top.
    p.drawEllipse(QRectF(5, 20, 9, 7));
    p.drawEllipse(QRectF(17, 17, 9, 7));
    p.setPen(QPen(QColor(160, 40, 120), 3));
    p.drawLine(QPointF(13, 23), QPointF(13, 6));
    p.drawLine(QPointF(25, 20), QPointF(25, 4));
    p.drawLine(QPointF(13, 6), QPointF(25, 4));
    return pixmap;
}

}

QIcon icon(int index)
{
    // Names of the freedesktop icon naming scheme; no name there fits a test, so a test always
    // gets ours.
    switch (index) {
    case 0:
        return QIcon::fromTheme(u"folder"_qs, QIcon(module()));
    case 1:
        return QIcon::fromTheme(u"x-office-document"_qs, QIcon(lesson()));
    case 2:
        return QIcon(test());
    case 3:
        return QIcon::fromTheme(u"audio-x-generic"_qs, QIcon(media()));
    default:
        return QIcon();
    }
}

}
