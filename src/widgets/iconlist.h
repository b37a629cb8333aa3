#pragma once

#include "theme.h"

#include <QListView>

class QListWidget;

// The icon lists of the windows: items in columns from the left, in the lists' colours. In
// ListMode small icons stand beside their captions; in IconMode the style's large icons above them.
namespace IconList {

QListWidget *make(QWidget *parent, QListView::ViewMode mode, bool editable, const QColor &background = Theme::listColor);

}
