/*
 * Watches a list and its viewport through event filters: presses on the viewport and Enter on the
 * list pick an item, and deliver emits chosen for it on a later turn of the event loop.
 * nearestItem returns the item under a point or, failing that, the one whose centre is closest.
 * The chooser is a child of the list and is destroyed with it.
 */
#include "itemchooser.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <limits>

ItemChooser::ItemChooser(QListWidget *list)
    : QObject(list), m_list(list), m_viewport(list->viewport())
{
    m_viewport->installEventFilter(this);
    list->installEventFilter(this);
}

QListWidgetItem *ItemChooser::nearestItem(const QListWidget *list, const QPoint &position)
{
    if (QListWidgetItem *under = list->itemAt(position))
        return under;
    QListWidgetItem *nearest = nullptr;
    // Squared distances are computed in 64 bits so large coordinates cannot overflow; on a tie the
    // earliest row wins.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const QPoint centre = list->visualItemRect(item).center();
        const qint64 dx = centre.x() - position.x();
        const qint64 dy = centre.y() - position.y();
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = item;
        }
    }
    return nearest;
}

bool ItemChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
        // An empty list has nothing to choose; the press goes on to the list.
        if (m_list->count() == 0)
            return false;
        QListWidgetItem *under = m_list->itemAt(position);
        QListWidgetItem *nearest = nearestItem(m_list, position);
        if (under) {
            m_list->setCurrentItem(under);
            deliver(under);
        } else if (nearest == m_list->currentItem()) {
            deliver(nearest);
        }
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentItem()) {
            deliver(m_list->currentItem());
            // Enter is consumed so the list does not act on it as well.
            return true;
        }
    }
    // Mouse presses always pass on, so the list still selects and takes focus as usual.
    return false;
}

void ItemChooser::deliver(QListWidgetItem *item)
{
    // After the press is handled, so that a modal window opened by the choice does not swallow it.
    const QPointer<QListWidget> list = m_list;
    const int row = m_list->row(item);
    // The row is captured rather than the item, and the guarded list is checked, so a list
    // destroyed or shortened before the event loop runs emits nothing.
    QTimer::singleShot(0, this, [this, list, row] {
        if (list && row >= 0 && row < list->count())
            Q_EMIT chosen(list->item(row));
    });
}
