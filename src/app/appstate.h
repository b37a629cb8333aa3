#pragma once

#include "profilefile.h"

#include <QString>
#include <optional>

// What the windows hand to one another during a run: one learner, one module, one process.
// Touched from the user-interface thread only.
struct AppState
{
    QString AppDir;  // the installation folder, ending in a separator
    QString UserName;
    std::optional<ProfileFile> UserIni;
    std::optional<ProfileFile> SettingsIni;
    QString ModuleName;
    QString ModulePath;

    static AppState &instance();

    // ORBIKAN_HOME when set (a lab keeps the program local and the data on a share), otherwise
    // the folder of the running executable; with a trailing separator.
    static QString installationFolder();
};
