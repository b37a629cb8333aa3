#include "apperror.h"
#include "cp1251.h"
#include "shiftchars.h"
#include "userstore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class UserStoreTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString appDir() const { return m_dir.path() + u'/'; }
    void touch(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void init();
    void listsClassesAndUsers();
    void createsAndChecksPasswords_data();
    void createsAndChecksPasswords();
    void recreatingKeepsResults();
    void oldScrambledPasswordsStillVerify();
    void missingFileNeverSignsIn();
    void refusesUnsafeNames_data();
    void refusesUnsafeNames();
    void missingUsersFolderStoresNothing();
};

void UserStoreTest::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users")));
}

void UserStoreTest::listsClassesAndUsers()
{
    touch(QStringLiteral("Users/7Б/Петров.ini"));
    touch(QStringLiteral("Users/7Б/Иванов.ini.bak"));
    touch(QStringLiteral("Users/7Б/notes.txt"));
    touch(QStringLiteral("Users/7Б/.Петров_ini.lock"));
    touch(QStringLiteral("Users/7А/.hidden.ini"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users/5В")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users/.hidden class")));
    touch(QStringLiteral("Users/readme"));

    const UserStore store(appDir());
    QCOMPARE(store.ListClasses(), (QStringList{u"5В"_qs, u"7А"_qs, u"7Б"_qs}));
    QCOMPARE(store.ListUsers(u"7Б"_qs), (QStringList{u"Иванов.ini"_qs, u"Петров"_qs}));
    QCOMPARE(store.ListUsers(u"7А"_qs), QStringList{u".hidden"_qs});
    QVERIFY(store.ListUsers(u"5В"_qs).isEmpty());
    QVERIFY(store.ListUsers(u"readme"_qs).isEmpty());
    QVERIFY(UserStore(m_dir.filePath(QStringLiteral("nowhere/"))).ListClasses().isEmpty());
}

void UserStoreTest::createsAndChecksPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same") << u"Секрет12"_qs << u"Секрет12"_qs << true;
    QTest::newRow("other case") << u"Секрет12"_qs << u"секрет12"_qs << false;
    QTest::newRow("empty typed") << u"Секрет12"_qs << QString() << false;
    QTest::newRow("empty password, empty typed") << QString() << QString() << true;
    QTest::newRow("empty password, something typed") << QString() << u"x"_qs << false;
}

void UserStoreTest::createsAndChecksPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const UserStore store(appDir());
    store.SetPassword(store.MakeClassFolder(u"7А"_qs), u"Иванов"_qs, password);
    QCOMPARE(store.ListUsers(u"7А"_qs), QStringList{u"Иванов"_qs});

    const ProfileFile user = store.OpenUser(u"7А"_qs, u"Иванов"_qs);
    QCOMPARE(UserStore::CheckPassword(user, typed), accepted);
    // The secret itself is never written down.
    const QByteArray stored = user.ReadString("Options", "Password", "");
    if (!password.isEmpty()) {
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(!stored.contains(password.toUtf8()));
        QVERIFY(!stored.contains(ShiftChars(Cp1251::encode(password), Shift::Password)));
    }
}

void UserStoreTest::recreatingKeepsResults()
{
    const UserStore store(appDir());
    const QString folder = store.MakeClassFolder(u"7А"_qs);
    store.SetPassword(folder, u"Иванов"_qs, u"old"_qs);
    ProfileFile user = store.OpenUser(u"7А"_qs, u"Иванов"_qs);
    user.WriteString(Cp1251::encode(u"Алгебра 7"_qs), "(Дроби)", "Всего 7");
    store.SetPassword(store.MakeClassFolder(u"7А"_qs), u"Иванов"_qs, u"new"_qs);
    QVERIFY(UserStore::CheckPassword(user, u"new"_qs));
    QVERIFY(!UserStore::CheckPassword(user, u"old"_qs));
    QCOMPARE(user.ReadSections(), (QList<QByteArray>{"Options", Cp1251::encode(u"Алгебра 7"_qs)}));
}

void UserStoreTest::oldScrambledPasswordsStillVerify()
{
    const UserStore store(appDir());
    ProfileFile user(store.MakeClassFolder(u"7А"_qs) + u"/Сидоров.ini"_qs);
    const QByteArray scrambled = ShiftChars(Cp1251::encode(u"Пароль"_qs), Shift::Password);
    user.WriteString("Options", "Password", scrambled);
    QVERIFY(UserStore::CheckPassword(user, u"Пароль"_qs));
    QVERIFY(!UserStore::CheckPassword(user, u"пароль"_qs));
    QCOMPARE(user.ReadString("Options", "Password", ""), scrambled);
}

void UserStoreTest::missingFileNeverSignsIn()
{
    const UserStore store(appDir());
    store.MakeClassFolder(u"7А"_qs);
    QVERIFY(!UserStore::CheckPassword(store.OpenUser(u"7А"_qs, u"Никто"_qs), QString()));

    ProfileFile noPassword(store.classFolder(u"7А"_qs) + u"/Пустой.ini"_qs);
    noPassword.WriteString("Other", "x", "1");
    QVERIFY(UserStore::CheckPassword(noPassword, QString()));
    QVERIFY(!UserStore::CheckPassword(noPassword, u"x"_qs));
}

void UserStoreTest::refusesUnsafeNames_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("surname");
    QTest::newRow("empty class") << QString() << u"Иванов"_qs;
    QTest::newRow("dot-dot class") << u".."_qs << u"Иванов"_qs;
    QTest::newRow("slash in class") << u"7/../../etc"_qs << u"Иванов"_qs;
    QTest::newRow("empty surname") << u"7А"_qs << QString();
    QTest::newRow("dot surname") << u"7А"_qs << u"."_qs;
    QTest::newRow("backslash in surname") << u"7А"_qs << u"..\\Петров"_qs;
    QTest::newRow("control character") << u"7А"_qs << u"Ива\nнов"_qs;
}

void UserStoreTest::refusesUnsafeNames()
{
    QFETCH(QString, className);
    QFETCH(QString, surname);
    const UserStore store(appDir());
    QVERIFY(!UserStore::classNameProblem(className).isEmpty() || !UserStore::surnameProblem(surname).isEmpty());
    QVERIFY_THROWS_EXCEPTION(AppError, store.SetPassword(store.MakeClassFolder(className), surname, u"p"_qs));
    QVERIFY_THROWS_EXCEPTION(AppError, store.OpenUser(className, surname));
    // Nothing outside the Users folder, and no file anywhere.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"Users"_qs});
    QDirIterator files(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
}

void UserStoreTest::missingUsersFolderStoresNothing()
{
    QDir(m_dir.filePath(QStringLiteral("Users"))).removeRecursively();
    const UserStore store(appDir());
    const QString folder = store.MakeClassFolder(u"7А"_qs);
    QVERIFY(!QFileInfo::exists(folder));
    try {
        store.SetPassword(folder, u"Иванов"_qs, u"p"_qs);
        QFAIL("the password was stored");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(folder + u"/Иванов.ini"_qs));
    }
}

QTEST_GUILESS_MAIN(UserStoreTest)
#include "tst_userstore.moc"
