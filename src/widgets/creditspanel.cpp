/*
 * Scrolls credit lines upward through the area below an optional centred picture. A timer calls
 * step, which moves m_offset on one pixel and wraps it after cycleLength steps. lineRect turns the
 * offset into each line's position, and paintEvent draws the lines that reach the clipped scroll
 * area. setLines and setRunning both reset the offset, so each start begins with the first line
 * entering at the bottom.
 */
#include "creditspanel.h"

#include "theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int textPixelSize = 19;
constexpr int pictureMargin = 4;

}

CreditsPanel::CreditsPanel(QWidget *parent)
    : QWidget(parent)
{
    setFont(Theme::courierBold(textPixelSize));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Theme::listColor);
    colours.setColor(QPalette::WindowText, Theme::listTextColor);
    setPalette(colours);
    // The background fill paints the list colour even when paintEvent draws nothing.
    setAutoFillBackground(true);

    m_timer.setInterval(StepMillis);
    connect(&m_timer, &QTimer::timeout, this, &CreditsPanel::step);
    // Scrolling starts at once, even before any lines are set.
    setRunning(true);
}

void CreditsPanel::setLines(const QStringList &lines)
{
    m_lines = lines;
    m_offset = 0;
    update();
}

void CreditsPanel::setPicture(const QImage &picture)
{
    m_picture = QPixmap::fromImage(picture);
    update();
}

void CreditsPanel::setRunning(bool running)
{
    m_offset = 0;
    if (running)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void CreditsPanel::step()
{
    // Example: a 200-pixel area and 10 lines of 20 pixels give 400 steps, and the offset wraps to
    // 0 once the last line has left the top.
    if (++m_offset >= cycleLength())
        m_offset = 0;
    // Only the scroll area is repainted; the picture above it does not move.
    update(scrollArea());
}

QRect CreditsPanel::scrollArea() const
{
    if (m_picture.isNull())
        return rect();
    // The picture stands pictureMargin below the top with the same margin under it, so the area
    // starts at the picture's height plus 8.
    return rect().adjusted(0, m_picture.height() + 2 * pictureMargin, 0, 0);
}

QRect CreditsPanel::lineRect(int index) const
{
    const QRect area = scrollArea();
    const int top = area.top() + area.height() - m_offset + index * lineHeight();
    return QRect(area.left(), top, area.width(), lineHeight());
}

int CreditsPanel::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

int CreditsPanel::cycleLength() const
{
    return scrollArea().height() + int(m_lines.size()) * lineHeight();
}

void CreditsPanel::paintEvent(QPaintEvent *)
{
    if (!isRunning())
        return;  // stopped: the bare panel, which the background fill has already painted

    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap((width() - m_picture.width()) / 2, pictureMargin, m_picture);

    const QRect area = scrollArea();
    painter.setClipRect(area);
    for (int index = 0; index < m_lines.size(); ++index) {
        const QRect line = lineRect(index);
        // Lines wholly outside the area are skipped; the clip still cuts those that are only
        // partly out.
        if (!line.intersects(area))
            continue;
        // Engraved letters: a light copy one pixel down and right, the text itself over it.
        painter.setPen(Qt::white);
        painter.drawText(line.translated(1, 1), Qt::AlignHCenter | Qt::AlignVCenter, m_lines.at(index));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, m_lines.at(index));
    }
}

void CreditsPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    setRunning(!isRunning());
    event->accept();
}
