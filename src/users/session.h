#pragma once

#include "profilefile.h"

#include <QString>
#include <optional>

// One learner and one module of a run, made by the program at its start and handed to the windows
// that need them: the sign-in fills the learner, the module chooser the module. Touched from the
// user-interface thread only.
struct Session
{
    QString AppDir;  // the installation folder, ending in a separator
    QString UserName;
    std::optional<ProfileFile> UserIni;
    std::optional<ProfileFile> SettingsIni;
    QString ModuleName;
    QString ModulePath;
};
