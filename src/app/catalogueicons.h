#pragma once

#include <QIcon>

// The four list icons shared by the module chooser and the main window, drawn here so that they
// show on a bare system: 0 module, 1 lesson, 2 test, 3 media file.
namespace CatalogueIcons {

QIcon icon(int index);

}
