#include "userstore.h"

#include "apperror.h"
#include "captionorder.h"
#include "folderlisting.h"
#include "passwordhash.h"
#include "paths.h"

#include <QDir>

namespace {

const QByteArray optionsSection = QByteArrayLiteral("Options");
const QByteArray passwordKey = QByteArrayLiteral("Password");

void requireSafe(const QString &problem)
{
    if (!problem.isEmpty())
        throw AppError(problem);
}

}

UserStore::UserStore(const QString &appDir)
    : m_appDir(appDir)
{
}

QString UserStore::usersFolder() const
{
    return Paths::join(m_appDir, u"\\Users"_qs);
}

QString UserStore::classFolder(const QString &className) const
{
    return usersFolder() + u'/' + className;
}

QStringList UserStore::ListClasses() const
{
    QStringList names = FolderListing::names(usersFolder(), u"*.*"_qs, FolderListing::Folders);
    CaptionOrder::sort(names);
    return names;
}

QStringList UserStore::ListUsers(const QString &className) const
{
    if (!classNameProblem(className).isEmpty())
        return {};
    QStringList names;
    const auto everyKind = FolderListing::Files | FolderListing::Folders | FolderListing::Hidden | FolderListing::System;
    for (const QString &name : FolderListing::names(classFolder(className), u"*.ini*"_qs, everyKind))
        names.append(name.chopped(4));
    CaptionOrder::sort(names);
    return names;
}

QString UserStore::classNameProblem(const QString &className)
{
    if (className.isEmpty())
        return u"Введите название класса"_qs;
    if (!Paths::isPlainName(className))
        return u"Недопустимое название класса «%1»: нельзя использовать «.», «..», "
               u"символы / и \\ и управляющие символы"_qs.arg(className);
    if (!Paths::fitsFileSystem(className))
        return u"Слишком длинное название класса: сократите его"_qs;
    return {};
}

QString UserStore::surnameProblem(const QString &surname)
{
    if (surname.isEmpty())
        return u"Введите фамилию"_qs;
    if (!Paths::isPlainName(surname))
        return u"Недопустимая фамилия «%1»: нельзя использовать «.», «..», "
               u"символы / и \\ и управляющие символы"_qs.arg(surname);
    if (!Paths::fitsFileSystem(surname))
        return u"Слишком длинная фамилия: сократите её"_qs;
    return {};
}

QString UserStore::MakeClassFolder(const QString &className) const
{
    requireSafe(classNameProblem(className));
    const QString folder = classFolder(className);
    if (QDir(usersFolder()).exists())
        QDir().mkdir(folder);
    return folder;
}

void UserStore::SetPassword(const QString &classFolder, const QString &surname, const QString &password) const
{
    requireSafe(surnameProblem(surname));
    ProfileFile user(classFolder + u'/' + surname + u".ini"_qs);
    user.WriteString(optionsSection, passwordKey, PasswordHash::make(password));
}

ProfileFile UserStore::OpenUser(const QString &className, const QString &surname) const
{
    requireSafe(classNameProblem(className));
    requireSafe(surnameProblem(surname));
    return ProfileFile(classFolder(className) + u'/' + surname + u".ini"_qs);
}

bool UserStore::CheckPassword(const ProfileFile &user, const QString &typed)
{
    if (!user.exists())
        return false;
    return PasswordHash::verify(user.ReadString(optionsSection, passwordKey, QByteArray()), typed);
}
