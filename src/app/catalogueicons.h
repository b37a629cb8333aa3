#pragma once

#include <QIcon>

// The four list icons shared by the module chooser and the main window: 0 module, 1 lesson, 2 test,
// 3 media file. They come from the desktop's icon theme when the theme has fitting ones and are
// drawn here otherwise, so that they show on a bare system. An index out of range gives the null
// icon.
namespace CatalogueIcons {

QIcon icon(int index);

}
