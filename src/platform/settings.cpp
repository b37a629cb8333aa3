/*
 * Reads and writes the installation's settings file through ProfileFile, and joins the relative
 * paths stored in it onto the installation folder.
 */
#include "settings.h"

#include "cp1251.h"
#include "paths.h"

Settings::Settings(const QString &appDir)
    : m_appDir(appDir), m_file(filePath(appDir))
{
}

QString Settings::filePath(const QString &appDir)
{
    return Paths::join(appDir, u"\\Settings.ini"_qs);
}

bool Settings::firstRun() const
{
    return m_file.ReadBool("Main", "firstrun", true);
}

void Settings::setFirstRun(bool value)
{
    m_file.WriteBool("Main", "firstrun", value);
}

QString Settings::aphorismsPath() const
{
    // The stored bytes are decoded as Windows-1251 before the path is joined and resolved.
    return Paths::resolve(Paths::join(m_appDir, Cp1251::decode(m_file.ReadString("main", "apath", QByteArray()))));
}

QString Settings::helpPath() const
{
    // Unlike apath, the Help value gets a backslash put before it.
    return Paths::resolve(
        Paths::join(m_appDir, u'\\' + Cp1251::decode(m_file.ReadString("Main", "Help", QByteArray()))));
}
