#pragma once

// This account's data folder (QStandardPaths::AppDataLocation, where results wait that could not
// be written) moved to a temporary folder for as long as the suite runs, for it and the processes
// it starts: no suite leaves anything in the home folder or meets what another left there.

#include "pendingresults.h"

#include <QFile>
#include <QTemporaryDir>

class AccountData
{
public:
    AccountData() { qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.path())); }
    ~AccountData() { qunsetenv("XDG_DATA_HOME"); }
    AccountData(const AccountData &) = delete;
    AccountData &operator=(const AccountData &) = delete;

    QList<PendingResults::Result> pending() const { return PendingResults().results(); }

private:
    QTemporaryDir m_folder;
};
