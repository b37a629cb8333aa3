#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of orbikan-tool that work on tests and users; each returns the exit status.
namespace ToolCommands {

int testShow(const QString &path, QTextStream &out);
int testCheck(const QString &path, QTextStream &out);
int testRun(const QStringList &arguments, QTextStream &out);
int userAdd(const QString &appDir, const QString &className, const QString &surname, const QString &password,
            QTextStream &err);

}
