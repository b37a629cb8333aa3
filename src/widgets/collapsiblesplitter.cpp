/*
 * Builds a splitter whose handles paint a dark hot spot with a white arrow. A press inside the
 * spot switches the last widget between zero size and its earlier size, and a press elsewhere
 * drags as usual. The handle asks the splitter whether it is collapsed to pick the arrow's
 * direction, and toggleCollapsed repaints every handle so the arrows follow.
 */
#include "collapsiblesplitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int hotSpotLength = 40;

class HotSpotHandle : public QSplitterHandle
{
public:
    HotSpotHandle(Qt::Orientation orientation, CollapsibleSplitter *parent)
        : QSplitterHandle(orientation, parent), m_splitter(parent)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Presses outside the hot spot go to the base handle, so dragging still works.
        if (hotSpot().contains(event->position().toPoint()))
            m_splitter->toggleCollapsed();
        else
            QSplitterHandle::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QSplitterHandle::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect spot = hotSpot();
        p.fillRect(spot, QColor(80, 80, 80));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        const QPointF c = QRectF(spot).center();
        const bool pointsToEnd = !m_splitter->isCollapsed();
        // The arrow points toward the last widget while it is open, and back the other way once it
        // is collapsed.
        const qreal d = pointsToEnd ? 2.5 : -2.5;
        if (orientation() == Qt::Horizontal)
            p.drawPolygon(QPolygonF({QPointF(c.x() - d, c.y() - 5), QPointF(c.x() + d, c.y()), QPointF(c.x() - d, c.y() + 5)}));
        else
            p.drawPolygon(QPolygonF({QPointF(c.x() - 5, c.y() - d), QPointF(c.x(), c.y() + d), QPointF(c.x() + 5, c.y() - d)}));
    }

private:
    QRect hotSpot() const
    {
        // In a horizontal splitter the handle is a tall thin strip, so the spot takes 40 pixels of
        // its height, centred.
        if (orientation() == Qt::Horizontal)
            return QRect(0, (height() - hotSpotLength) / 2, width(), hotSpotLength);
        return QRect((width() - hotSpotLength) / 2, 0, hotSpotLength, height());
    }

    CollapsibleSplitter *m_splitter;
};

}

CollapsibleSplitter::CollapsibleSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setHandleWidth(7);
    // Dragging cannot collapse a widget; toggleCollapsed marks the last one collapsible just
    // before it sets the sizes.
    setChildrenCollapsible(false);
}

QSplitterHandle *CollapsibleSplitter::createHandle()
{
    return new HotSpotHandle(orientation(), this);
}

bool CollapsibleSplitter::isCollapsed() const
{
    // Collapsed means the last widget has zero size now; a splitter with fewer than two widgets is
    // never collapsed.
    return count() > 1 && sizes().constLast() == 0;
}

void CollapsibleSplitter::toggleCollapsed()
{
    if (count() < 2)
        return;
    QList<int> current = sizes();
    // Only the first and last sizes move; any middle widgets keep theirs. Example: sizes 600 and
    // 300 give a total of 900, and collapsing stores 300 and sets 900 and 0.
    const int total = current[0] + current.last();
    if (isCollapsed()) {
        // With no stored size the last widget gets a third of the total: 900 gives 300 to it and
        // 600 to the first.
        current.last() = m_restoredSize > 0 ? m_restoredSize : total / 3;
        current[0] = total - current.last();
    } else {
        m_restoredSize = current.last();
        current[0] = total;
        current.last() = 0;
    }
    // Without this, setSizes could not bring the last widget down to zero, since the constructor
    // turned collapsing off.
    setCollapsible(count() - 1, true);
    setSizes(current);
    for (int i = 0; i < count(); ++i)
        handle(i)->update();
}
