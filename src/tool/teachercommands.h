#pragma once

#include <QString>
#include <QTextStream>

// orbikan-tool's teacher commands; each returns the exit status.
namespace TeacherCommands {

// "teacher password": stores the teacher's password, read from standard input, in "Settings.ini".
int setPassword(const QString &appDir, const QString &password, QTextStream &out);

}
