#pragma once

#include <Qt>

// The desktop's taskbar as the windows see it. There is no taskbar window of ours to hide, so
// "hiding the taskbar" puts the windows that cover it (the test window and the full-screen
// workspace) into full-screen state, above everything else of the desktop, until it is shown again.
// One flag for the whole process, touched from the user-interface thread only.
namespace Taskbar {

void hide();
void show();
bool isHidden();

// The state a covering window takes from its current one: full screen while the taskbar is
// hidden, out of full screen otherwise. Apply it with QWidget::setWindowState().
Qt::WindowStates windowState(Qt::WindowStates current);

}
