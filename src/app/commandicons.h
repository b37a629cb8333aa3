#pragma once

#include <QIcon>

// The nine command icons of the button bar and the menus, by index: 0 change user, 1 full screen,
// 2 exit, 3 test creator, 4 statistics, 5 about, 6 help, 7 refresh, 8 statistics program. Each comes
// from the desktop's icon theme when the theme has a fitting one and is drawn here otherwise, so
// that every icon shows on a bare system. An index out of range gives the null icon.
namespace CommandIcons {

QIcon icon(int index);

}
