#pragma once

#include "profilefile.h"

#include <QString>
#include <QStringList>

// Learners kept as files: "Users/<class>/<surname>.ini" under the installation folder, holding the
// stored password in "Options"/"Password" and, later, the test results. The folders are the list.
class UserStore
{
public:
    explicit UserStore(const QString &appDir);

    QString usersFolder() const;
    QString classFolder(const QString &className) const;

    // Class folders of the Users folder, hidden ones left out; a plain file there is no class.
    QStringList ListClasses() const;
    // Names of the class folder's "*.ini*" entries without their last four characters.
    QStringList ListUsers(const QString &className) const;

    // A class name or surname becomes a path component: the reason it cannot, in Russian, or empty.
    static QString classNameProblem(const QString &className);
    static QString surnameProblem(const QString &surname);

    // Creates the class folder when missing (never the Users folder itself) and returns its path.
    QString MakeClassFolder(const QString &className) const;
    // Stores the password of classFolder/surname.ini, creating the file; results already in it stay.
    void SetPassword(const QString &classFolder, const QString &surname, const QString &password) const;
    ProfileFile OpenUser(const QString &className, const QString &surname) const;
    // False for a missing user file, whatever was typed.
    static bool CheckPassword(const ProfileFile &user, const QString &typed);

private:
    QString m_appDir;
};
