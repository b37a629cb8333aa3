/*
 * Builds a list widget whose items stand fixed in wrapping columns, editable by a click on a
 * selected item only when asked, and painted as a list field.
 */
#include "iconlist.h"

#include <QListWidget>

namespace IconList {

QListWidget *make(QWidget *parent, QListView::ViewMode mode, bool editable, const QColor &background)
{
    auto *list = new QListWidget(parent);
    list->setViewMode(mode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    // Adjust lays the items out again whenever the list is resized, so the columns follow its
    // height.
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    if (mode == QListView::ListMode)
        list->setIconSize(QSize(16, 16));
    list->setEditTriggers(editable ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
    Theme::paintAsList(list, Theme::ListPaint::Field, background);
    return list;
}

}
