#pragma once

#include "apperror.h"

#include <QStringList>
#include <QTextStream>

// The commands of orbikan-tool that work on tests and users; each returns the exit status.
namespace ToolCommands {

struct UserToAdd
{
    QString className;
    QString surname;
    QString password;
    bool replace = false; // an existing learner's password is replaced only when asked
};

// Every error of the tool names the file it is about: "<path>: <message>".
AppError fileError(const QString &path, const QString &message);

// Sections and keys read as a learner's run reads them; a repeated section or key, or one that is
// not read, is marked, and control characters are shown as escapes.
int testShow(const QString &path, QTextStream &out);
int testCheck(const QString &path, QTextStream &out);
// "test run FILE --answers q=v,... --seconds S [--timeout] [--record CLASS SURNAME]": the result
// line; with --record the questions come in file order and the result and its answers are recorded
// for that learner of the installation in appDir, as the test window records them.
int testRun(const QString &appDir, const QStringList &arguments, QTextStream &out);
int userAdd(const QString &appDir, const UserToAdd &user, QTextStream &err);

}
