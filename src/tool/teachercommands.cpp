/*
 * Sets the teacher's password through TeacherPassword and reports the settings file that now holds
 * it, in native separators.
 */
#include "teachercommands.h"

#include "paths.h"
#include "settings.h"
#include "teacherpassword.h"

#include <QDir>

namespace TeacherCommands {

int setPassword(const QString &appDir, const QString &password, QTextStream &out)
{
    TeacherPassword(appDir).set(password);
    out << QStringLiteral("Пароль учителя сохранён в %1").arg(QDir::toNativeSeparators(Paths::resolve(Settings::filePath(appDir))))
        << u'\n';
    return 0;
}

}
