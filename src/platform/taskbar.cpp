/*
 * Holds the process-wide taskbar flag and turns it into the window state for covering windows.
 */
#include "taskbar.h"

namespace Taskbar {

namespace {

bool &hiddenFlag()
{
    static bool hidden = false;
    return hidden;
}

}

void hide()
{
    hiddenFlag() = true;
}

void show()
{
    hiddenFlag() = false;
}

bool isHidden()
{
    return hiddenFlag();
}

Qt::WindowStates windowState(Qt::WindowStates current)
{
    // Only the full-screen bit changes, so other state bits such as maximized stay as they were.
    return isHidden() ? current | Qt::WindowFullScreen : current & ~Qt::WindowFullScreen;
}

}
