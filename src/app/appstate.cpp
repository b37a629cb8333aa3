/*
 * Keeps one AppState for the process, built on first use, and finds the installation folder,
 * adding a trailing slash when it is missing.
 */
#include "appstate.h"

#include <QCoreApplication>
#include <QDir>

AppState &AppState::instance()
{
    static AppState state;
    return state;
}

QString AppState::installationFolder()
{
    const QString home = qEnvironmentVariable("ORBIKAN_HOME");
    QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(home).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
