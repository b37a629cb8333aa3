#pragma once

#include "session.h"
#include "userstore.h"

#include <QObject>
#include <QString>
#include <QStringList>

// What the sign-in window and its two dialogs do, apart from showing it: reading the class and
// surname lists, the first-run greeting, creating a learner and checking a password. Sets
// AppDir, UserName, UserIni and SettingsIni of the run; keeps SignInDone and NewClassFolder.
class SignInFlow : public QObject
{
    Q_OBJECT

public:
    explicit SignInFlow(Session &state, QObject *parent = nullptr);

    // The window opens: nobody is signed in and the classes are read. With a Users folder, empty
    // or not, SettingsIni is bound and the installation's first run is recorded ("firstrun" = 0); returns
    // whether this was the first run, so the greeting is due. Fails with AppError when
    // "Settings.ini" cannot be written.
    bool open();
    const QStringList &classes() const { return m_classes; }
    QStringList surnames(const QString &className) const;

    // OK in the sign-in window: UserName and UserIni for the surname picked in the class picked.
    // Fails with AppError, the store's message, for a name that cannot be a file name.
    void beginSignIn(const QString &className, const QString &surname);
    // On success the learner is signed in and UserIni stays bound; otherwise UserIni is released.
    bool checkPassword(const QString &typed);
    bool signInDone() const { return m_signInDone; }

    // OK in the new-user dialog: both names are checked before anything is made, then the class
    // folder is made. Fails with AppError, the store's message, for a refused name.
    void beginNewLearner(const QString &surname, const QString &className);
    // The names of the new-user dialog are a learner already stored (letter case aside). A new
    // password for them would hand that learner's results to whoever typed the name, so only
    // the teacher may allow it.
    bool replacesLearner() const { return m_replacesLearner; }
    const QString &appDir() const { return m_state.AppDir; }
    // OK in the password dialog of a new learner: stores the password, reads the classes anew and
    // signs the new learner in (UserName, UserIni). Fails with AppError when it cannot be written;
    // nobody is signed in then.
    void storeNewPassword(const QString &password);
    const QString &newClassFolder() const { return m_newClassFolder; }

Q_SIGNALS:
    // A learner was stored: the classes were read anew and the lists are to be filled again.
    void learnerCreated();

private:
    UserStore store() const { return UserStore(m_state.AppDir); }

    Session &m_state;
    QStringList m_classes;
    bool m_signInDone = false;
    bool m_replacesLearner = false;
    QString m_newSurname;
    QString m_newClassFolder;
};
