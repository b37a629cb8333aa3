/*
 * Provides the nine command icons through a fixed table that pairs each index with a theme icon
 * name and a function that paints a fallback. icon checks the index, has drawn paint the fallback
 * on a transparent, antialiased 48-pixel pixmap, and asks the desktop theme for its icon with that
 * fallback. The drawing functions share only the three colour constants and the person, arrowhead
 * and badge helpers.
 */
#include "commandicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numbers>

namespace CommandIcons {

namespace {

constexpr int side = 48; // drawn at twice the bar's 24 pixels, for sharp scaling

const QColor outline(30, 40, 90);
const QColor ink(0, 60, 165);
const QColor paper(250, 250, 240);

using Drawing = void (*)(QPainter &painter);

struct Command
{
    const char16_t *themeName;
    Drawing draw;
};

void person(QPainter &p, const QPointF &head, const QColor &colour)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(colour);
    p.drawEllipse(head, 7, 7);
    // The shoulders are the upper half of a 30 by 28 ellipse that starts 9 pixels below the head's
    // centre; QPainter counts angles in sixteenths of a degree, so 180 * 16 is a half turn.
    p.drawChord(QRectF(head.x() - 15, head.y() + 9, 30, 28), 0, 180 * 16);
}

// A filled arrowhead whose tip lies at the given point, pointing along the given angle in degrees
// (counter-clockwise from the right, as QPainter's arcs count).
void arrowhead(QPainter &p, const QPointF &tip, double degrees, const QColor &colour)
{
    const double angle = degrees * std::numbers::pi / 180;
    // The base lies 12 pixels behind the tip and spreads 7 pixels to each side; the y terms change
    // sign because screen y grows downward. At 0 degrees, back is (-12, 0) and across is (0, -7),
    // so the triangle points right.
    const QPointF back(-std::cos(angle) * 12, std::sin(angle) * 12);
    const QPointF across(-std::sin(angle) * 7, -std::cos(angle) * 7);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, tip + back + across, tip + back - across}));
}

void changeUser(QPainter &p)
{
    person(p, QPointF(30, 12), QColor(150, 165, 230));
    person(p, QPointF(17, 20), ink);
}

void fullScreen(QPainter &p)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(QColor(198, 211, 247));
    p.drawRect(QRectF(14, 14, 20, 20));
    // Square caps and mitre joins keep the four corner brackets sharp.
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(5, 5), QPointF(17, 5)}));
    p.drawPolyline(QPolygonF({QPointF(31, 5), QPointF(43, 5), QPointF(43, 17)}));
    p.drawPolyline(QPolygonF({QPointF(43, 31), QPointF(43, 43), QPointF(31, 43)}));
    p.drawPolyline(QPolygonF({QPointF(17, 43), QPointF(5, 43), QPointF(5, 31)}));
}

void exitDoor(QPainter &p)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(QColor(150, 95, 50));
    p.drawRect(QRectF(6, 4, 24, 40));
    p.setBrush(QColor(40, 30, 30));
    p.drawRect(QRectF(10, 8, 16, 32));
    p.setBrush(QColor(200, 140, 80));
    // The open door leaf, hinged on the left, is drawn over the dark doorway.
    p.drawPolygon(QPolygonF({QPointF(10, 8), QPointF(20, 12), QPointF(20, 44), QPointF(10, 40)}));
    const QColor red(200, 40, 30);
    p.setPen(QPen(red, 5, Qt::SolidLine, Qt::FlatCap));
    // The shaft ends at x 36 and the arrowhead's base lies at 46 - 12 = 34, so the two overlap and
    // leave no gap.
    p.drawLine(QPointF(24, 24), QPointF(36, 24));
    arrowhead(p, QPointF(46, 24), 0, red);
}

void testCreator(QPainter &p)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(paper);
    p.drawRect(QRectF(5, 4, 28, 38));
    p.setPen(QPen(ink, 2));
    for (int y = 12; y <= 32; y += 5)
        p.drawLine(10, y, 27, y);
    // The pencil, tip down to the left.
    p.save();
    // Moved to the pencil's point and turned 40 degrees clockwise on screen, the pencil's local
    // downward axis points down and to the left; restore then undoes the transform, pen and brush
    // for anything painted later.
    p.translate(33, 28);
    p.rotate(40);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(QColor(245, 190, 40));
    p.drawRect(QRectF(-4, -20, 8, 24));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(-4, -24, 8, 4));
    p.setBrush(QColor(240, 215, 170));
    p.drawPolygon(QPolygonF({QPointF(-4, 4), QPointF(4, 4), QPointF(0, 13)}));
    p.restore();
}

void statistics(QPainter &p)
{
    p.setPen(QPen(outline, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawPolyline(QPolygonF({QPointF(5, 4), QPointF(5, 43), QPointF(45, 43)}));
    p.setPen(QPen(outline, 1.5));
    const struct
    {
        double top;
        QColor colour;
    } bars[] = {{26, QColor(230, 120, 40)}, {12, QColor(20, 150, 40)}, {20, ink}};
    // The bars are 9 wide at x 10, 22 and 34, and each reaches down to y 41 just above the axis,
    // so their heights are 15, 29 and 21.
    double x = 10;
    for (const auto &bar : bars) {
        p.setBrush(bar.colour);
        p.drawRect(QRectF(x, bar.top, 9, 41 - bar.top));
        x += 12;
    }
}

void badge(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 3, 42, 42));
}

void about(QPainter &p)
{
    badge(p, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 14), 3.5, 3.5);
    p.drawRoundedRect(QRectF(20.5, 21, 7, 17), 2, 2);
}

void help(QPainter &p)
{
    badge(p, QColor(20, 140, 60));
    QPainterPath hook;
    hook.moveTo(16, 18);
    hook.cubicTo(16, 8, 32, 8, 32, 17);
    hook.cubicTo(32, 24, 24, 23, 24, 31);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 38), 3.5, 3.5);
}

void refresh(QPainter &p)
{
    const QColor green(20, 150, 40);
    const QRectF circle(9, 9, 30, 30);
    p.setPen(QPen(green, 5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at the top and sweeps 280 degrees counterclockwise, leaving an 80-degree gap
    // on the upper right where the arrowhead sits.
    p.drawArc(circle, 90 * 16, 280 * 16);
    // The arrow continues the arc at its end, a little past the top, turning clockwise.
    arrowhead(p, QPointF(37, 12), 35, green);
}

void statisticsProgram(QPainter &p)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(QColor(120, 120, 130));
    // The stand is drawn before the screen, so the screen's outline covers the top of the neck.
    p.drawRect(QRectF(18, 38, 12, 5));
    p.drawRect(QRectF(12, 42, 24, 3));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(3, 5, 42, 33), 3, 3);
    const QColor red(200, 40, 30);
    p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(8, 31), QPointF(17, 21), QPointF(25, 26), QPointF(39, 11)}));
}

QIcon drawn(Drawing draw)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter is ended before the pixmap is copied into the icon, so the icon gets the
    // finished drawing.
    painter.end();
    return QIcon(pixmap);
}

}

QIcon icon(int index)
{
    // Names of the freedesktop icon naming scheme, so that a desktop's icon theme supplies icons
    // that look like the rest of the desktop; a theme without one gets ours.
    static const std::array<Command, 9> commands = {{
        {u"system-switch-user", changeUser},
        {u"view-fullscreen", fullScreen},
        {u"application-exit", exitDoor},
        {u"accessories-text-editor", testCreator},
        {u"x-office-spreadsheet", statistics},
        {u"help-about", about},
        {u"help-contents", help},
        {u"view-refresh", refresh},
        {u"office-chart-line", statisticsProgram},
    }};
    if (index < 0 || index >= int(commands.size()))
        return QIcon();
    const Command &command = commands[std::size_t(index)];
    return QIcon::fromTheme(QString::fromUtf16(command.themeName), drawn(command.draw));
}

}
