/*
 * Finds the installation folder from ORBIKAN_HOME or, when unset or empty, the executable's
 * folder, made absolute and ending in "/".
 */
#include "installation.h"

#include <QCoreApplication>
#include <QDir>

namespace Installation {

QString folder()
{
    const QString home = qEnvironmentVariable("ORBIKAN_HOME");
    QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(home).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

}
