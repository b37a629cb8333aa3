/*
 * Drives the sign-in window TUser through its widgets by object name, with a scripted
 * DialogRunner, so that every password, new-learner and teacher dialog it opens is answered by
 * queued lambdas instead of a person. Before each test, init copies the fixture installation into
 * a temporary directory, resets the Session and routes Messages into a list. Each test then checks
 * message texts, dialog captions, the files on disk and the Session's fields. answeringRunner
 * records each caption, runs the next queued Answer and returns the dialog's result. cleanup fails
 * the test if a queued answer was left over or a dialog came up with none queued.
 */
#include "messages.h"
#include "session.h"
#include "settings.h"
#include "teacherpassword.h"
#include "tuser.h"
#include "userstore.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The installation copied from autotests/data/signin: Users/7А/Иванов.ini with the password
// "Пароль1", Users/7Б/Петров.ini with "тайна", and a Settings.ini past its first run.
class TUserTest : public QObject
{
    Q_OBJECT

private:
    // The Session each TUser under test writes into. init replaces it with a default one, so a
    // sign-in from one test cannot carry into the next.
    Session m_session;
    using Answer = std::function<void(QDialog &dialog)>;

    // init empties and refills it from the fixture before each test, and initTestCase points the
    // program's home at it, so every write the window makes lands here.
    QTemporaryDir m_dir;
    QStringList m_messages;
    // Consumed front first by answeringRunner, so the order must match the order the window opens
    // dialogs. cleanup requires it to be empty at the end.
    QList<Answer> m_answers;       // how the learner answers the dialogs, in order
    QStringList m_dialogsShown;    // their captions
    QStringList m_unanswered;      // dialogs that came up although the test expected none

    // Keeps the trailing slash because it is compared with Session::AppDir and handed to Settings
    // and TeacherPassword in that form.
    QString appDir() const { return m_dir.path() + u'/'; }
    DialogRunner answeringRunner();
    // A sorted snapshot of the installation, compared before and after an action to show that
    // nothing was created.
    QStringList installedFiles() const;

    // Each factory fills the dialog's fields by object name and clicks a button. If the window
    // refuses the input, the dialog stays open, which answers can detect with isVisible().
    static Answer typePassword(const QString &password);
    static Answer typeNewPassword(const QString &password, const QString &repeated);
    static Answer newLearner(const QString &surname, const QString &className);
    static Answer cancel();
    static void pick(QComboBox *list, const QString &text);
    static QStringList entries(const QComboBox *list);

    // Both lists are found by object name. If a widget is renamed, findChild returns null and the
    // test crashes on first use.
    static QComboBox *surnames(TUser &user) { return user.findChild<QComboBox *>(u"ComboBox1"_qs); }
    static QComboBox *classes(TUser &user) { return user.findChild<QComboBox *>(u"ComboBox2"_qs); }
    static QPushButton *button(QWidget &window, const QString &name) { return window.findChild<QPushButton *>(name); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signsInWithRightPasswordOnly_data();
    void signsInWithRightPasswordOnly();
    void triesAgainAfterCancelOrWrongPassword();
    void okNeedsSurnamePickedInCurrentClass();
    void firstRunGreetsOnce_data();
    void firstRunGreetsOnce();
    void createsLearnerThroughDialogs();
    void refusesNamesAndCreatesNothing_data();
    void refusesNamesAndCreatesNothing();
    void cancelledNewLearnerSignsInOnlyThePick_data();
    void cancelledNewLearnerSignsInOnlyThePick();
    void classInOtherLetterCaseIsTheSameClass();
    void replacingALearnerNeedsTheTeacher_data();
    void replacingALearnerNeedsTheTeacher();
    void missingUsersFolderReportsWriteError();
    void closesOnlySignedInOrByExit();
    void newLearnerDialogKeys();
    void realDialogsRunModally();
};

DialogRunner TUserTest::answeringRunner()
{
    // A dialog with no queued answer is recorded as unanswered and reported as Rejected, so the
    // code under test goes on along its cancel path and cleanup fails the test afterwards.
    return [this](QDialog &dialog) {
        m_dialogsShown.append(dialog.windowTitle());
        if (m_answers.isEmpty()) {
            m_unanswered.append(dialog.windowTitle());
            return int(QDialog::Rejected);
        }
        // Shown without a modal loop so the answer can click buttons and read isVisible(). The
        // runner does not wait; whatever accept or reject the answer triggers sets result().
        dialog.show();
        m_answers.takeFirst()(dialog);
        return dialog.result();
    };
}

QStringList TUserTest::installedFiles() const
{
    QStringList found;
    // Hidden entries and folders count too, so a new empty class folder or dot-file shows up as a
    // difference.
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(m_dir.path()).relativeFilePath(it.next()));
    // Sorted so two snapshots compare equal whatever order the iterator walks the tree in.
    found.sort();
    return found;
}

TUserTest::Answer TUserTest::typePassword(const QString &password)
{
    return [password](QDialog &dialog) {
        // "Password" is the single field of the sign-in password dialog, and "OKBtn" confirms it.
        dialog.findChild<QLineEdit *>(u"Password"_qs)->setText(password);
        button(dialog, u"OKBtn"_qs)->click();
    };
}

TUserTest::Answer TUserTest::typeNewPassword(const QString &password, const QString &repeated)
{
    return [password, repeated](QDialog &dialog) {
        // The new-password dialog asks twice; passing two different strings exercises its mismatch
        // path.
        dialog.findChild<QLineEdit *>(u"Password"_qs)->setText(password);
        dialog.findChild<QLineEdit *>(u"PasswordRepeat"_qs)->setText(repeated);
        button(dialog, u"OKBtn"_qs)->click();
    };
}

TUserTest::Answer TUserTest::newLearner(const QString &surname, const QString &className)
{
    return [surname, className](QDialog &dialog) {
        // "Edit1" takes the surname and "Edit2" the class name, as the other tests use them.
        dialog.findChild<QLineEdit *>(u"Edit1"_qs)->setText(surname);
        dialog.findChild<QLineEdit *>(u"Edit2"_qs)->setText(className);
        button(dialog, u"OKBtn"_qs)->click();
    };
}

TUserTest::Answer TUserTest::cancel()
{
    // Clicking "CancelBtn" rejects the dialog, so the runner returns Rejected.
    return [](QDialog &dialog) { button(dialog, u"CancelBtn"_qs)->click(); };
}

// As the learner's own pick from the drop-down list does.
void TUserTest::pick(QComboBox *list, const QString &text)
{
    // findText matches the exact text, so the fixture's Cyrillic names must be given exactly as
    // listed.
    const int index = list->findText(text);
    // On failure QVERIFY2 returns from this helper only. The calling test still records the
    // failure but keeps running.
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt raises only for a user's choice.
    // Emitting it by hand reaches whatever TUser connects to a real pick.
    Q_EMIT list->activated(index);
}

QStringList TUserTest::entries(const QComboBox *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->itemText(i));
    return result;
}

void TUserTest::initTestCase()
{
    // Set once, before any TUser is built. m_dir keeps the same path for the whole run, so the
    // variable stays valid across tests.
    qputenv("ORBIKAN_HOME", QFile::encodeName(m_dir.path()));
}

void TUserTest::init()
{
    // This removes the temporary directory itself; the mkpath calls below recreate it along with
    // each subfolder.
    QDir(m_dir.path()).removeRecursively();
    // The fixture root comes from a build-time definition, so the data is read in place and never
    // modified.
    const QString fixture = QStringLiteral(ORBIKAN_TEST_DATA "/signin");
    // Only files are copied, so an empty folder in the fixture would not be recreated here.
    QDirIterator it(fixture, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString target = m_dir.filePath(QDir(fixture).relativeFilePath(it.next()));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY(QFile::copy(it.filePath(), target));
    }
    m_session = Session{};
    m_messages.clear();
    m_answers.clear();
    m_dialogsShown.clear();
    m_unanswered.clear();
    // While an observer is set, messages are recorded here rather than shown.
    // realDialogsRunModally clears it to get real message boxes.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void TUserTest::cleanup()
{
    // Cleared first so that, if a check below fails and returns, no observer is left holding this
    // object's lists.
    Messages::setObserver({});
    // A failing check in cleanup fails the test that just ran, so an answer that was never
    // consumed cannot pass unnoticed.
    QVERIFY2(m_answers.isEmpty(), "a dialog the test meant to answer never came up");
    QVERIFY2(m_unanswered.isEmpty(), qPrintable(m_unanswered.join(u", ")));
}

void TUserTest::signsInWithRightPasswordOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("right") << u"Пароль1"_qs << true;
    // The lowercase row shows that the password is compared with its letter case.
    QTest::newRow("other letter case") << u"пароль1"_qs << false;
    QTest::newRow("wrong") << u"Пароль2"_qs << false;
    // A null QString stands for an empty field, as typed when the learner enters nothing.
    QTest::newRow("empty") << QString() << false;
}

void TUserTest::signsInWithRightPasswordOnly()
{
    QFETCH(QString, typed);
    QFETCH(bool, signedIn);
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    pick(classes(user), u"7А"_qs);
    pick(surnames(user), u"Иванов"_qs);
    // Queued only after both picks, so no earlier dialog could consume it.
    m_answers = {typePassword(typed)};
    button(user, u"RxSpeedButton1"_qs)->click();

    const Session &state = m_session;
    QCOMPARE(m_dialogsShown, QStringList{u"Password"_qs});
    // UserName holds the picked surname after a wrong password as well, so only UserIni tells
    // whether sign-in succeeded.
    QCOMPARE(state.UserName, u"Иванов"_qs);
    if (signedIn) {
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(user.result(), int(QDialog::Accepted));
        QVERIFY(!user.isVisible());
        QVERIFY(state.UserIni);
        QCOMPARE(state.UserIni->path(), m_dir.path() + u"/Users/7А/Иванов.ini"_qs);
    } else {
        QCOMPARE(m_messages, QStringList{u"Неверный пароль"_qs});
        QVERIFY(user.isVisible());
        QVERIFY(!state.UserIni);
        // Class and surname stay picked for the next try.
        QCOMPARE(classes(user)->currentText(), u"7А"_qs);
        QCOMPARE(surnames(user)->currentText(), u"Иванов"_qs);
        QVERIFY(button(user, u"RxSpeedButton1"_qs)->isEnabled());
    }
}

void TUserTest::triesAgainAfterCancelOrWrongPassword()
{
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    pick(classes(user), u"7Б"_qs);
    pick(surnames(user), u"Петров"_qs);
    QPushButton *ok = button(user, u"RxSpeedButton1"_qs);

    // Three rounds in one window: Cancel gives no message, the capitalised "Тайна" is refused, and
    // only the exact "тайна" signs in.
    m_answers = {cancel()};
    ok->click();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(user.isVisible());

    m_answers = {typePassword(u"Тайна"_qs)};
    ok->click();
    QCOMPARE(m_messages, QStringList{u"Неверный пароль"_qs});
    QVERIFY(user.isVisible());

    m_answers = {typePassword(u"тайна"_qs)};
    ok->click();
    QCOMPARE(user.result(), int(QDialog::Accepted));
    QCOMPARE(m_session.UserIni->path(), m_dir.path() + u"/Users/7Б/Петров.ini"_qs);
    // Each click opens exactly one password dialog, and a refusal does not open another one.
    QCOMPARE(m_dialogsShown.size(), 3);
}

// A surname picked in one class does not carry over to another: the surname list is read anew
// and OK waits for a pick in it, so the file opened is always one the list showed.
void TUserTest::okNeedsSurnamePickedInCurrentClass()
{
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    QPushButton *ok = button(user, u"RxSpeedButton1"_qs);
    QCOMPARE(entries(classes(user)), (QStringList{u"7А"_qs, u"7Б"_qs}));
    // No class is preselected, so OK starts disabled.
    QCOMPARE(classes(user)->currentIndex(), -1);
    QVERIFY(!ok->isEnabled());

    pick(classes(user), u"7А"_qs);
    QCOMPARE(entries(surnames(user)), QStringList{u"Иванов"_qs});
    QCOMPARE(surnames(user)->currentIndex(), -1);
    QVERIFY(!ok->isEnabled());
    // click() on a disabled button does nothing, so no password dialog may appear.
    ok->click();
    QVERIFY(m_dialogsShown.isEmpty());

    pick(surnames(user), u"Иванов"_qs);
    QVERIFY(ok->isEnabled());

    // Changing the class reloads the surname list and clears the pick, which disables OK again.
    pick(classes(user), u"7Б"_qs);
    QCOMPARE(entries(surnames(user)), QStringList{u"Петров"_qs});
    QCOMPARE(surnames(user)->currentIndex(), -1);
    QVERIFY(!ok->isEnabled());

    pick(surnames(user), u"Петров"_qs);
    m_answers = {typePassword(u"тайна"_qs)};
    ok->click();
    QCOMPARE(user.result(), int(QDialog::Accepted));
    QCOMPARE(m_session.UserName, u"Петров"_qs);
}

void TUserTest::firstRunGreetsOnce_data()
{
    // An empty optional means no settings file is written at all.
    QTest::addColumn<std::optional<QByteArray>>("settings");
    QTest::addColumn<QString>("users");  // the Users folder: "classes", "empty" or "none"
    QTest::addColumn<bool>("greeted");
    QTest::newRow("no settings file") << std::optional<QByteArray>() << u"classes"_qs << true;
    QTest::newRow("firstrun=1") << std::optional<QByteArray>("[Main]\r\nfirstrun=1\r\n") << u"classes"_qs << true;
    QTest::newRow("firstrun=0") << std::optional<QByteArray>("[Main]\r\nfirstrun=0\r\n") << u"classes"_qs << false;
    QTest::newRow("fresh installation: Users empty") << std::optional<QByteArray>("[Main]\r\nfirstrun=1\r\n")
                                                     << u"empty"_qs << true;
    // Without a Users folder there is no greeting, and no settings file is written.
    QTest::newRow("no Users folder") << std::optional<QByteArray>() << u"none"_qs << false;
}

void TUserTest::firstRunGreetsOnce()
{
    QFETCH(std::optional<QByteArray>, settings);
    QFETCH(QString, users);
    QFETCH(bool, greeted);
    const bool withUsers = users != u"none";
    const QString settingsPath = Settings::filePath(appDir());
    // Removes the fixture's settings, which are past their first run, so each row starts from its
    // own settings data.
    QFile::remove(settingsPath);
    if (settings) {
        QFile file(settingsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*settings);
    }
    // Both "empty" and "none" remove Users; "empty" then recreates it with no classes in it.
    if (users != u"classes")
        QVERIFY(QDir(m_dir.filePath(u"Users"_qs)).removeRecursively());
    if (users == u"empty")
        QVERIFY(QDir().mkpath(m_dir.filePath(u"Users"_qs)));

    QRect greetedOver;  // the sign-in window as the greeting found it
    {
        TUser user(m_session);
        // Replaces init's observer so it also records where the window stood when the greeting
        // came.
        Messages::setObserver([&](const Messages::Message &message) {
            m_messages.append(message.text);
            greetedOver = user.isVisible() ? user.frameGeometry() : QRect();
            return true;
        });
        user.show();
        // Not while the window is still coming up: a box run then leaves the window at the window
        // system's default size and place (640 x 480, off centre) instead of its own.
        QVERIFY(m_messages.isEmpty());
        QCoreApplication::processEvents();
        const QString greeting = u"Программа запущена на этом компьютере\rпервый раз. Если в списке нет "
                                 u"пользователей\rили вы не знаете их пароли,\rто создайте нового и потом "
                                 u"выберите\rего из списка"_qs;
        QCOMPARE(m_messages, greeted ? QStringList{greeting} : QStringList());
        QCOMPARE(m_session.AppDir, appDir());
        // Settings are loaded only when the Users folder exists.
        QCOMPARE(m_session.SettingsIni.has_value(), withUsers);
    }
    // Once the window is gone, the settings file exists exactly when Users does, and firstRun is
    // then off. This is what makes the greeting appear only once.
    QCOMPARE(QFile::exists(settingsPath), withUsers);
    if (withUsers)
        QVERIFY(!Settings(appDir()).firstRun());

    m_messages.clear();
    // A second start with the same Session and the updated settings must greet no more.
    TUser nextStart(m_session);
    nextStart.show();
    QCoreApplication::processEvents();
    QVERIFY(m_messages.isEmpty());
    // The greeting comes over the window already in its own compact size, centred on the screen,
    // exactly as every later start shows it.
    if (greeted) {
        QCOMPARE(greetedOver, nextStart.frameGeometry());
        const QPoint offCentre = greetedOver.center() - nextStart.screen()->availableGeometry().center();
        // Allows two pixels in total, because integer centring of the frame on the available area
        // can round either way.
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(u"%1, %2"_qs.arg(offCentre.x()).arg(offCentre.y())));
    }
}

// The password is typed twice, since it shows as stars: two different typings are said and asked
// again in the same dialog. The learner who chose it is then signed in.
void TUserTest::createsLearnerThroughDialogs()
{
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    pick(classes(user), u"7А"_qs);
    pick(surnames(user), u"Иванов"_qs);

    bool askedAgain = false;
    // The name dialog comes first, then the password dialog. The second answer types a mismatch,
    // checks that the same dialog stayed open with its first field cleared and no file written,
    // then types a match.
    m_answers = {newLearner(u"Сидоров"_qs, u"8В"_qs), [&](QDialog &dialog) {
                     typeNewPassword(u"секрет"_qs, u"секрте"_qs)(dialog);
                     askedAgain = dialog.isVisible() && dialog.findChild<QLineEdit *>(u"Password"_qs)->text().isEmpty()
                                  && !QFile::exists(m_dir.filePath(u"Users/8В/Сидоров.ini"_qs));
                     typeNewPassword(u"секрет"_qs, u"секрет"_qs)(dialog);
                 }};
    button(user, u"RxSpeedButton2"_qs)->click();
    // The mismatch reuses the open password dialog, so only two captions are recorded.
    QCOMPARE(m_dialogsShown, (QStringList{u"Введите имя"_qs, u"Password"_qs}));
    QCOMPARE(m_messages, QStringList{u"Пароли не совпадают. Введите пароль ещё раз."_qs});
    QVERIFY(askedAgain);

    const Session &state = m_session;
    QCOMPARE(user.result(), int(QDialog::Accepted));
    QVERIFY(!user.isVisible());
    // The learner picked before Создать is replaced in the Session by the newly created one.
    QCOMPARE(state.UserName, u"Сидоров"_qs);
    QVERIFY(state.UserIni);
    QCOMPARE(state.UserIni->path(), m_dir.path() + u"/Users/8В/Сидоров.ini"_qs);
    QVERIFY(UserStore::CheckPassword(*state.UserIni, u"секрет"_qs));
    QVERIFY(!UserStore::CheckPassword(*state.UserIni, u"секрте"_qs));
}

void TUserTest::refusesNamesAndCreatesNothing_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    // Expected texts come from UserStore itself, so the rows follow its wording; the window must
    // report exactly that problem.
    QTest::newRow("empty surname") << QString() << u"8В"_qs << UserStore::surnameProblem(QString());
    QTest::newRow("dot-dot surname") << u".."_qs << u"8В"_qs << UserStore::surnameProblem(u".."_qs);
    QTest::newRow("path in surname") << u"../Петров"_qs << u"8В"_qs << UserStore::surnameProblem(u"../Петров"_qs);
    QTest::newRow("empty class") << u"Сидоров"_qs << QString() << UserStore::classNameProblem(QString());
    QTest::newRow("path in class") << u"Сидоров"_qs << u"8\\В"_qs << UserStore::classNameProblem(u"8\\В"_qs);
    // Leading or trailing blanks and the zero-width space each count as a problem, not as part of
    // the name.
    QTest::newRow("blank after the surname") << u"Сидоров "_qs << u"8В"_qs << UserStore::surnameProblem(u"Сидоров "_qs);
    QTest::newRow("invisible in the surname") << u"Сидо\u200Bров"_qs << u"8В"_qs
                                              << UserStore::surnameProblem(u"Сидо\u200Bров"_qs);
    QTest::newRow("blank before the class") << u"Сидоров"_qs << u" 8В"_qs << UserStore::classNameProblem(u" 8В"_qs);
}

void TUserTest::refusesNamesAndCreatesNothing()
{
    QFETCH(QString, surname);
    QFETCH(QString, className);
    QFETCH(QString, message);
    // Guards against a problem function returning empty for a row, which would leave that row
    // checking nothing.
    QVERIFY(!message.isEmpty());
    const QStringList before = installedFiles();
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();

    bool stayedOpen = false;
    m_answers = {[&](QDialog &dialog) {
        newLearner(surname, className)(dialog);
        // Recorded before Cancel, so it shows whether the refusal kept the dialog open for
        // correction.
        stayedOpen = dialog.isVisible();
        cancel()(dialog);
    }};
    button(user, u"RxSpeedButton2"_qs)->click();
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(stayedOpen);
    QCOMPARE(m_dialogsShown, QStringList{u"Введите имя"_qs});
    // Nothing new on disk, not even a class folder.
    QCOMPARE(installedFiles(), before);
}

void TUserTest::cancelledNewLearnerSignsInOnlyThePick_data()
{
    QTest::addColumn<bool>("cancelPassword");
    QTest::addColumn<bool>("classFolderMade");
    // With cancelPassword the name dialog is accepted and the password dialog cancelled; otherwise
    // the name dialog is cancelled outright.
    QTest::newRow("cancel in the new-user dialog") << false << false;
    QTest::newRow("cancel in the password dialog") << true << true;
}

// Whatever surname was typed in a cancelled branch, OK signs in the surname the list shows picked.
void TUserTest::cancelledNewLearnerSignsInOnlyThePick()
{
    QFETCH(bool, cancelPassword);
    QFETCH(bool, classFolderMade);
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    pick(classes(user), u"7А"_qs);
    pick(surnames(user), u"Иванов"_qs);

    if (cancelPassword)
        m_answers = {newLearner(u"Сидоров"_qs, u"8В"_qs), cancel()};
    else
        m_answers = {[](QDialog &dialog) {
            // Fields are filled but Cancel is clicked, so the names are never checked or used.
            dialog.findChild<QLineEdit *>(u"Edit1"_qs)->setText(u"Сидоров"_qs);
            dialog.findChild<QLineEdit *>(u"Edit2"_qs)->setText(u"8В"_qs);
            cancel()(dialog);
        }};
    button(user, u"RxSpeedButton2"_qs)->click();
    QVERIFY(m_messages.isEmpty());
    // Cancelling at the password stage leaves the class folder made by the accepted name dialog,
    // but never the learner file.
    QCOMPARE(QDir(m_dir.filePath(u"Users/8В"_qs)).exists(), classFolderMade);
    QVERIFY(!QFile::exists(m_dir.filePath(u"Users/8В/Сидоров.ini"_qs)));
    // The lists are as they were.
    QCOMPARE(entries(classes(user)), (QStringList{u"7А"_qs, u"7Б"_qs}));
    QCOMPARE(surnames(user)->currentText(), u"Иванов"_qs);

    m_answers = {typePassword(u"Пароль1"_qs)};
    button(user, u"RxSpeedButton1"_qs)->click();
    QCOMPARE(user.result(), int(QDialog::Accepted));
    QCOMPARE(m_session.UserName, u"Иванов"_qs);
    QCOMPARE(m_session.UserIni->path(), m_dir.path() + u"/Users/7А/Иванов.ini"_qs);
}

// As on a Windows share: "7а" is the class "7А" that is there; no second folder is made.
void TUserTest::classInOtherLetterCaseIsTheSameClass()
{
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    // No pick is needed before Создать; the two answers cover the name and password dialogs in
    // order.
    m_answers = {newLearner(u"Сидоров"_qs, u"7а"_qs), typeNewPassword(u"секрет"_qs, u"секрет"_qs)};
    button(user, u"RxSpeedButton2"_qs)->click();
    QVERIFY(m_messages.isEmpty());
    const Session &state = m_session;
    QCOMPARE(state.UserName, u"Сидоров"_qs);
    QCOMPARE(state.UserIni->path(), m_dir.path() + u"/Users/7А/Сидоров.ini"_qs);
    QVERIFY(UserStore::CheckPassword(*state.UserIni, u"секрет"_qs));
    // The folder listing stays at the fixture's two classes, so "7а" reused "7А" instead of adding
    // a folder.
    QCOMPARE(QDir(m_dir.filePath(u"Users"_qs)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{u"7А"_qs, u"7Б"_qs}));
}

// "Создать" with the names of a learner who is there, in any letter case, would give whoever typed
// them that learner's results: only the teacher's password allows it, and without one nobody may.
void TUserTest::replacingALearnerNeedsTheTeacher_data()
{
    QTest::addColumn<QString>("teacherPassword");   // empty: none is set
    QTest::addColumn<QString>("typedByTeacher");    // empty: the prompt is cancelled
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("replaced");
    const QString nameDialog = u"Введите имя"_qs;
    const QString teacherDialog = u"Пароль учителя"_qs;
    // Without a teacher password, only the name dialog appears, with the explanation, and the
    // learner is left untouched.
    QTest::newRow("no teacher password") << QString() << QString() << QStringList{nameDialog}
                                         << QStringList{u"Ученик иванов в классе 7а уже есть. Новый пароль ему может задать "
                                                        "только учитель, а пароль учителя не задан (orbikan-tool teacher "
                                                        "password)."_qs}
                                         << false;
    QTest::newRow("teacher prompt cancelled") << u"учитель"_qs << QString() << QStringList{nameDialog, teacherDialog}
                                              << QStringList() << false;
    // A wrong password keeps the teacher prompt open with the wrong-password message, and the
    // answer then cancels it.
    QTest::newRow("wrong, then cancelled") << u"учитель"_qs << u"ученик"_qs << QStringList{nameDialog, teacherDialog}
                                           << QStringList{u"Неверный пароль"_qs} << false;
    // Only the right teacher password leads on to the new-password dialog.
    QTest::newRow("teacher allows it") << u"учитель"_qs << u"учитель"_qs
                                       << QStringList{nameDialog, teacherDialog, u"Password"_qs} << QStringList() << true;
}

void TUserTest::replacingALearnerNeedsTheTeacher()
{
    QFETCH(QString, teacherPassword);
    QFETCH(QString, typedByTeacher);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, messages);
    QFETCH(bool, replaced);
    if (!teacherPassword.isEmpty())
        TeacherPassword(appDir()).set(teacherPassword);
    const QString learnerFile = m_dir.filePath(u"Users/7А/Иванов.ini"_qs);
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();

    const Answer teacherAnswer = [typedByTeacher](QDialog &dialog) {
        if (!typedByTeacher.isEmpty()) {
            dialog.findChild<QLineEdit *>(u"teacherPassword"_qs)->setText(typedByTeacher);
            button(dialog, u"okButton"_qs)->click();
        }
        // Cancel only if the prompt is still open: a right password has closed it, while a wrong
        // one leaves it for Cancel.
        if (dialog.isVisible())
            button(dialog, u"cancelButton"_qs)->click();
    };
    bool nameDialogStayedOpen = false;
    // The teacher and password dialogs open from inside the name dialog's OK click. The name
    // dialog is still open afterwards unless the replacement went through, so this answer cancels
    // it then.
    m_answers = {[&](QDialog &dialog) {
        newLearner(u"иванов"_qs, u"7а"_qs)(dialog);
        nameDialogStayedOpen = dialog.isVisible();
        if (nameDialogStayedOpen)
            cancel()(dialog);
    }};
    // The queue is built from the row's expected captions, so cleanup catches a dialog the row did
    // not expect.
    if (dialogs.contains(u"Пароль учителя"_qs))
        m_answers.append(teacherAnswer);
    if (replaced)
        m_answers.append(typeNewPassword(u"секрет"_qs, u"секрет"_qs));
    button(user, u"RxSpeedButton2"_qs)->click();

    QCOMPARE(m_dialogsShown, dialogs);
    QCOMPARE(m_messages, messages);
    QCOMPARE(nameDialogStayedOpen, !replaced);
    // Reread from disk, so the check sees what was written rather than anything in memory.
    const ProfileFile learner(learnerFile);
    QCOMPARE(UserStore::CheckPassword(learner, u"секрет"_qs), replaced);
    QCOMPARE(UserStore::CheckPassword(learner, u"Пароль1"_qs), !replaced);
    // A single file remains in the class: a replacement rewrites Иванов.ini in place instead of
    // adding a file in other letter case.
    QCOMPARE(QDir(m_dir.filePath(u"Users/7А"_qs)).entryList(QDir::Files), QStringList{u"Иванов.ini"_qs});
    const Session &state = m_session;
    QCOMPARE(state.UserIni.has_value(), replaced);
    if (replaced)
        QCOMPARE(state.UserName, u"Иванов"_qs);
}

void TUserTest::missingUsersFolderReportsWriteError()
{
    QVERIFY(QDir(m_dir.filePath(u"Users"_qs)).removeRecursively());
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    // With no Users folder, the class list is empty.
    QVERIFY(entries(classes(user)).isEmpty());

    // Both answers must be consumed, so the write error comes only after the password dialog.
    m_answers = {newLearner(u"Сидоров"_qs, u"8В"_qs), typeNewPassword(u"секрет"_qs, u"секрет"_qs)};
    button(user, u"RxSpeedButton2"_qs)->click();
    QCOMPARE(m_messages.size(), 1);
    // Only the start of the message is checked, since the rest names a path under the temporary
    // directory.
    QVERIFY2(m_messages.first().startsWith(u"Unable to write to "_qs), qPrintable(m_messages.first()));
    // The failed write does not recreate Users, and the window stays open for another try.
    QVERIFY(!QDir(m_dir.filePath(u"Users"_qs)).exists());
    QVERIFY(user.isVisible());
}

void TUserTest::closesOnlySignedInOrByExit()
{
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();
    pick(classes(user), u"7А"_qs);
    pick(surnames(user), u"Иванов"_qs);

    // Neither Escape nor close() dismisses the window; close() returns false because the close is
    // refused.
    QTest::keyClick(&user, Qt::Key_Escape);
    QVERIFY(user.isVisible());
    QVERIFY(!user.close());
    QVERIFY(user.isVisible());

    button(user, u"exitButton"_qs)->click();
    QVERIFY(!user.isVisible());
    // Exit rejects the window and leaves the Session as init made it.
    QCOMPARE(user.result(), int(QDialog::Rejected));
    QVERIFY(m_session.UserName.isEmpty());
    QVERIFY(!m_session.UserIni);
    QVERIFY(m_dialogsShown.isEmpty());
}

void TUserTest::newLearnerDialogKeys()
{
    TUser user(m_session);
    user.setDialogRunner(answeringRunner());
    user.show();

    m_answers = {[](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(u"Edit1"_qs)->setText(u"Сидоров"_qs);
        // Escape in the name dialog rejects it, so no class folder is made.
        QTest::keyClick(dialog.findChild<QLineEdit *>(u"Edit2"_qs), Qt::Key_Escape);
    }};
    button(user, u"RxSpeedButton2"_qs)->click();
    QVERIFY(!QDir(m_dir.filePath(u"Users/8В"_qs)).exists());

    m_answers = {[](QDialog &dialog) {
                     dialog.findChild<QLineEdit *>(u"Edit1"_qs)->setText(u"Сидоров"_qs);
                     dialog.findChild<QLineEdit *>(u"Edit2"_qs)->setText(u"8В"_qs);
                     // Return in the class field accepts the name dialog.
                     QTest::keyClick(dialog.findChild<QLineEdit *>(u"Edit2"_qs), Qt::Key_Return);
                 },
                 [](QDialog &dialog) {
                     // Enter in the first field leads to the second; Enter there is OK.
                     QLineEdit *password = dialog.findChild<QLineEdit *>(u"Password"_qs);
                     QLineEdit *repeated = dialog.findChild<QLineEdit *>(u"PasswordRepeat"_qs);
                     // Focus is set first, so the check that Return moves it to the second field
                     // starts from a known field.
                     password->setFocus();
                     QTest::keyClicks(password, u"secret"_qs);
                     // Typed text shows only as stars in both password fields.
                     QCOMPARE(password->displayText(), u"******"_qs);
                     QTest::keyClick(password, Qt::Key_Return);
                     QVERIFY(dialog.isVisible());
                     QVERIFY(dialog.focusWidget() == repeated);
                     QTest::keyClicks(repeated, u"secret"_qs);
                     QCOMPARE(repeated->displayText(), u"******"_qs);
                     QTest::keyClick(repeated, Qt::Key_Return);
                 }};
    button(user, u"RxSpeedButton2"_qs)->click();
    // The name dialog appears once per Создать click, and the password dialog only after the
    // accepted one.
    QCOMPARE(m_dialogsShown, (QStringList{u"Введите имя"_qs, u"Введите имя"_qs, u"Password"_qs}));
    QVERIFY(QFile::exists(m_dir.filePath(u"Users/8В/Сидоров.ini"_qs)));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(user.result(), int(QDialog::Accepted));
}

// The window as the main window runs it: exec(), the greeting in a real message box, and the
// password dialog shown modally. A timer answers whatever modal window is up.
void TUserTest::realDialogsRunModally()
{
    // No observer, so the greeting comes up as a real QMessageBox.
    Messages::setObserver({});
    // Without a settings file the program greets as on a first run, which supplies the message
    // box.
    QFile::remove(Settings::filePath(appDir()));
    TUser user(m_session);
    QStringList seen;
    QTimer answerer;
    // Every 10 ms the timer looks at whichever modal window is active and answers it according to
    // its kind.
    connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(u"message"_qs);
            box->button(QMessageBox::Ok)->click();
        } else if (modal == &user && surnames(user)->currentIndex() < 0) {
            seen.append(u"sign-in"_qs);
            pick(classes(user), u"7А"_qs);
            pick(surnames(user), u"Иванов"_qs);
            // Later, so that this timer keeps answering while the password dialog is up.
            QTimer::singleShot(0, button(user, u"RxSpeedButton1"_qs), &QPushButton::click);
        } else if (modal && modal->windowTitle() == u"Password") {
            seen.append(u"password"_qs);
            modal->findChild<QLineEdit *>(u"Password"_qs)->setText(u"Пароль1"_qs);
            button(*modal, u"OKBtn"_qs)->click();
        }
    });
    answerer.start(10);
    // exec() returns only after the password dialog's OK signs the learner in.
    QCOMPARE(user.exec(), int(QDialog::Accepted));
    QCOMPARE(seen, (QStringList{u"message"_qs, u"sign-in"_qs, u"password"_qs}));
    QCOMPARE(m_session.UserName, u"Иванов"_qs);
}

// QTEST_MAIN supplies the QApplication that the widgets and modal loops need.
QTEST_MAIN(TUserTest)
#include "tst_tuser.moc"
