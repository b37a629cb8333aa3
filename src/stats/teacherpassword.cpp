/*
 * Keeps the teacher's password in the installation's settings file through ProfileFile. isSet and
 * verify read the stored value, set writes a PasswordHash of a new password, and change checks the
 * current password and the repeated one before it calls set.
 */
#include "teacherpassword.h"

#include "apperror.h"
#include "passwordhash.h"
#include "paths.h"
#include "settings.h"

namespace {

const QByteArray section = QByteArrayLiteral("Main");
const QByteArray key = QByteArrayLiteral("TeacherPassword");

}

TeacherPassword::TeacherPassword(const QString &appDir)
    : m_settings(Paths::resolve(Settings::filePath(appDir)))
{
}

bool TeacherPassword::isSet() const
{
    return !m_settings.ReadString(section, key, QByteArray()).isEmpty();
}

bool TeacherPassword::verify(const QString &typed) const
{
    const QByteArray stored = m_settings.ReadString(section, key, QByteArray());
    // An empty stored value fails at once, so PasswordHash::verify never sees it.
    return !stored.isEmpty() && PasswordHash::verify(stored, typed);
}

void TeacherPassword::set(const QString &password)
{
    // An empty value would mean "none set", so an empty password would unguard everything.
    if (password.isEmpty())
        throw AppError(u"Пароль учителя не может быть пустым"_qs);
    m_settings.WriteString(section, key, PasswordHash::make(password));
}

void TeacherPassword::change(const QString &current, const QString &password, const QString &repeated)
{
    // While no password is set, current is not checked, so the first password can be set without
    // one.
    if (isSet() && !verify(current))
        throw AppError(u"Неверный пароль"_qs);
    if (password != repeated)
        throw AppError(u"Новый пароль введён по-разному"_qs);
    set(password);
}
