#include "signinflow.h"

#include "apperror.h"
#include "installation.h"
#include "settings.h"

#include <QFileInfo>

SignInFlow::SignInFlow(Session &state, QObject *parent)
    : QObject(parent), m_state(state)
{
}

bool SignInFlow::open()
{
    m_state.AppDir = Installation::folder();
    m_signInDone = false;
    m_classes = store().ListClasses();
    // Without a Users folder this is no installation to greet, and no settings file comes into
    // being; a fresh installation's empty Users folder is greeted.
    if (!QFileInfo(store().usersFolder()).isDir())
        return false;
    m_state.SettingsIni.emplace(Settings::filePath(m_state.AppDir));
    Settings settings(m_state.AppDir);
    if (!settings.firstRun())
        return false;
    settings.setFirstRun(false);
    return true;
}

QStringList SignInFlow::surnames(const QString &className) const
{
    return store().ListUsers(className);
}

void SignInFlow::beginSignIn(const QString &className, const QString &surname)
{
    ProfileFile user = store().OpenUser(className, surname);
    m_state.UserName = surname;
    m_state.UserIni.emplace(std::move(user));
}

bool SignInFlow::checkPassword(const QString &typed)
{
    if (m_state.UserIni && UserStore::CheckPassword(*m_state.UserIni, typed)) {
        m_signInDone = true;
        return true;
    }
    m_state.UserIni.reset();
    return false;
}

void SignInFlow::beginNewLearner(const QString &surname, const QString &className)
{
    for (const QString &problem : {UserStore::surnameProblem(surname), UserStore::classNameProblem(className)}) {
        if (!problem.isEmpty())
            throw AppError(problem);
    }
    m_replacesLearner = store().hasUser(className, surname);
    m_newSurname = surname;
    m_newClassFolder = store().MakeClassFolder(className);
}

// The learner who has just chosen a password is who is at the keyboard: signed in at once.
void SignInFlow::storeNewPassword(const QString &password)
{
    store().SetPassword(m_newClassFolder, m_newSurname, password);
    m_classes = store().ListClasses();
    Q_EMIT learnerCreated();
    // The file the password went to: the learner's own, when the surname differs from it only in
    // letter case.
    const QString file = UserStore::userFile(m_newClassFolder, m_newSurname);
    m_state.UserName = QFileInfo(file).fileName().chopped(4);
    m_state.UserIni.emplace(file);
    m_signInDone = true;
}
