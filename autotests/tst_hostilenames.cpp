// Names typed by users or written in files that others made: class names, surnames, new test
// names, and the picture and media names of a test. A name that would lead out of its folder, or
// that no file name can be, is refused with a message, and nothing is made or opened outside the
// installation folder.

#include "apperror.h"
#include "messages.h"
#include "tdialog.h"
#include "testclock.h"
#include "testfixtures.h"
#include "testrun.h"
#include "userstore.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

void addHostileNames()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dot") << u"."_qs;
    QTest::newRow("dot dot") << u".."_qs;
    QTest::newRow("up and over") << u"../../Чужой"_qs;
    QTest::newRow("slash") << u"7А/Петров"_qs;
    QTest::newRow("backslash") << u"..\\Петров"_qs;
    QTest::newRow("absolute") << u"/tmp/Петров"_qs;
    QTest::newRow("drive") << u"C:\\Петров"_qs;
    QTest::newRow("control character") << u"Пет\u0001ров"_qs;
    QTest::newRow("line break") << u"Петров\nИванов"_qs;
    QTest::newRow("very long") << QString(200, u'ж');
}

// Every entry under the folder, hidden ones included.
QStringList everything(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

}

class HostileNamesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;           // the installation and what lies beside it
    QString m_appDir;
    QString m_tests;
    QStringList m_messages;
    QStringList m_before;

    void expectNothingMade() { QCOMPARE(everything(m_root.path()), m_before); }

private Q_SLOTS:
    void init();
    void cleanup();
    void classNameIsRefused_data() { addHostileNames(); }
    void classNameIsRefused();
    void surnameIsRefused_data() { addHostileNames(); }
    void surnameIsRefused();
    void newTestNameIsRefused_data() { addHostileNames(); }
    void newTestNameIsRefused();
    void pictureAndMediaStayInTheTestsFolder_data() { addHostileNames(); }
    void pictureAndMediaStayInTheTestsFolder();
};

void HostileNamesTest::init()
{
    QVERIFY(QDir(m_root.path()).removeRecursively() && QDir().mkpath(m_root.path()));
    m_appDir = m_root.filePath(u"ORBIKAN"_qs);
    m_tests = m_appDir + u"/Modules/Математика/Tests"_qs;
    QVERIFY(QDir().mkpath(m_appDir + u"/Users/7А"_qs) && QDir().mkpath(m_tests));
    m_messages.clear();
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return false;
    });
    m_before = everything(m_root.path());
}

void HostileNamesTest::cleanup()
{
    Messages::setObserver({});
}

void HostileNamesTest::classNameIsRefused()
{
    QFETCH(QString, name);
    const UserStore users(m_appDir);
    const QString problem = UserStore::classNameProblem(name);
    QVERIFY(!problem.isEmpty());
    QVERIFY(users.ListUsers(name).isEmpty());
    try {
        users.SetPassword(users.MakeClassFolder(name), u"Петров"_qs, u"12345"_qs);
        QFAIL("the class was made");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), problem);
    }
    expectNothingMade();
}

void HostileNamesTest::surnameIsRefused()
{
    QFETCH(QString, name);
    const UserStore users(m_appDir);
    const QString problem = UserStore::surnameProblem(name);
    QVERIFY(!problem.isEmpty());
    for (const auto &attempt : std::initializer_list<std::function<void()>>{
             [&] { users.SetPassword(users.MakeClassFolder(u"7А"_qs), name, u"12345"_qs); },
             [&] { users.OpenUser(u"7А"_qs, name); }}) {
        try {
            attempt();
            QFAIL("the learner was made or opened");
        } catch (const AppError &error) {
            QCOMPARE(error.message(), problem);
        }
    }
    expectNothingMade();
}

void HostileNamesTest::newTestNameIsRefused()
{
    QFETCH(QString, name);
    QStringList created;
    TDialog dialog([&](const QString &path) { created.append(path); });
    dialog.setFolderChooser([this](QWidget *) { return m_tests; });
    dialog.show();
    dialog.Edit1->setText(name);
    dialog.RzButton1->click();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(created.isEmpty());
    QVERIFY(dialog.isVisible());
    expectNothingMade();
}

// The test run opens only files in its Tests folder: a name that leads out of it is refused with
// a message when its question is shown; any other name stays inside, where the window reports
// a file it cannot open.
void HostileNamesTest::pictureAndMediaStayInTheTestsFolder()
{
    QFETCH(QString, name);
    const QString path = m_tests + u"/Дроби.ini"_qs;
    TestValues test = with(oneQuestion(1, {{u"Зачёт"_qs, 1}, {u"Незачёт"_qs, 0}}), TestKeys::question(1), TestKeys::Picture, name);
    writeTestFile(path, with(test, TestKeys::question(1), TestKeys::Media, name));
    m_before = everything(m_root.path());

    FixedClock clock;
    ScriptedRandom random;
    TTestRun run(clock, random);
    run.Open(path);
    run.Confirm();
    const TestView &view = run.view();
    QCOMPARE(view.state, RunState::Answering);
    const QString tests = QDir(m_tests).canonicalPath() + u'/';
    if (view.pictureVisible)
        QVERIFY2((QDir::cleanPath(view.picturePath) + u'/').startsWith(tests), qPrintable(view.picturePath));
    if (view.mediaEnabled)
        QVERIFY2((QDir::cleanPath(view.mediaPath) + u'/').startsWith(tests), qPrintable(view.mediaPath));
    if (!view.pictureVisible || !view.mediaEnabled)
        QVERIFY(!view.error.isEmpty());
    expectNothingMade();
}

QTEST_MAIN(HostileNamesTest)
#include "tst_hostilenames.moc"
