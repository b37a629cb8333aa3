/*
 * Starts detached programs: a fresh copy of this executable, or the stat program in its folder.
 */
#include "shellactions.h"

#include <QCoreApplication>
#include <QProcess>

namespace ShellActions {

void changeUser()
{
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

void startStatProgram()
{
    QProcess::startDetached(QCoreApplication::applicationDirPath() + u"/stat"_qs, {});
}

}
