#pragma once

#include "profilefile.h"

#include <QString>

// "Settings.ini" of the installation folder: keys "firstrun", "apath" and "Help" of section "Main".
class Settings
{
public:
    explicit Settings(const QString &appDir);

    static QString filePath(const QString &appDir);
    ProfileFile &file() { return m_file; }

    bool firstRun() const;
    // Fails with AppError "Unable to write to <path>"; creates the file when missing.
    void setFirstRun(bool value);
    // The installation folder + "apath" as it stands (no separator put between).
    QString aphorismsPath() const;
    // The installation folder + "\" + "Help".
    QString helpPath() const;

private:
    QString m_appDir;
    ProfileFile m_file;
};
