#pragma once

#include "profilefile.h"

#include <QString>
#include <QStringList>

// Learners kept as files: "Users/<class>/<surname>.ini" under the installation folder, holding the
// stored password in "Options"/"Password" and, later, the test results. The folders are the list.
//
// Names are taken in Unicode NFC. A class or surname that differs from an existing one only in
// letter case is that one, as a Windows share sees it: it is found and written under the
// existing folder or file, never made a second time.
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
    // Refused: blanks at either end, invisible characters (Unicode Cf, Zl, Zp), control characters,
    // "/" and "\", "." and "..", and names too long for a file name.
    static QString classNameProblem(const QString &className);
    static QString surnameProblem(const QString &surname);

    // The class folder's name as it is on disk when one matches, else the name itself (NFC).
    QString existingClass(const QString &className) const;
    // The learner's file in a class folder: the one on disk when its name matches, else
    // "<surname>.ini".
    static QString userFile(const QString &classFolder, const QString &surname);
    bool hasUser(const QString &className, const QString &surname) const;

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
