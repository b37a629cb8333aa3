/*
 * Exercises the user store inside a temporary folder. Before each test or data row, init leaves an
 * empty Users directory. Each test then builds class folders and profiles, either through the
 * store or with touch. It checks listings, password checks and refusals against what ends up on
 * disk. Learners are created by passing MakeClassFolder's result to SetPassword, then read back
 * with OpenUser and CheckPassword. Raw stored values are inspected through ProfileFile.
 */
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
    // Made once for the whole test object, so its path is the same in every test; init empties and
    // refills it instead of making a new directory.
    QTemporaryDir m_dir;
    // Store root with a trailing slash; the store constructor is given this form, as is the
    // nowhere/ root in listsClassesAndUsers.
    QString appDir() const { return m_dir.path() + u'/'; }
    // Makes an empty file at a path relative to the temporary folder, creating missing parent
    // folders first; a failing QVERIFY here returns only from this helper, not from the calling
    // test.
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
    void oldScrambledPasswordsStillVerify_data();
    void oldScrambledPasswordsStillVerify();
    void missingFileNeverSignsIn();
    void refusesUnsafeNames_data();
    void refusesUnsafeNames();
    void refusesNamesThatLookLikeOthers_data();
    void refusesNamesThatLookLikeOthers();
    void namesThatLookAlikeAreOneLearner_data();
    void namesThatLookAlikeAreOneLearner();
    void missingUsersFolderStoresNothing();
};

void UserStoreTest::init()
{
    // Runs before every test function and every data row; removeRecursively deletes the temporary
    // folder itself, so mkpath recreates it along with Users, which stays its only entry.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users")));
}

void UserStoreTest::listsClassesAndUsers()
{
    // The expectations below pin down what counts: Иванов.ini.bak is listed as Иванов.ini,
    // notes.txt and the .lock file are dropped, and the hidden .ini in 7А is still a learner.
    touch(QStringLiteral("Users/7Б/Петров.ini"));
    touch(QStringLiteral("Users/7Б/Иванов.ini.bak"));
    touch(QStringLiteral("Users/7Б/notes.txt"));
    touch(QStringLiteral("Users/7Б/.Петров_ini.lock"));
    touch(QStringLiteral("Users/7А/.hidden.ini"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users/5В")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users/.hidden class")));
    touch(QStringLiteral("Users/readme"));

    const UserStore store(appDir());
    // Classes come back in sorted order, the empty 5В included, while the hidden class folder and
    // the plain file readme are left out.
    QCOMPARE(store.ListClasses(), (QStringList{u"5В"_qs, u"7А"_qs, u"7Б"_qs}));
    QCOMPARE(store.ListUsers(u"7Б"_qs), (QStringList{u"Иванов.ini"_qs, u"Петров"_qs}));
    QCOMPARE(store.ListUsers(u"7А"_qs), QStringList{u".hidden"_qs});
    QVERIFY(store.ListUsers(u"5В"_qs).isEmpty());
    QVERIFY(store.ListUsers(u"readme"_qs).isEmpty());
    // A root that does not exist gives an empty list rather than an error.
    QVERIFY(UserStore(m_dir.filePath(QStringLiteral("nowhere/"))).ListClasses().isEmpty());
}

void UserStoreTest::createsAndChecksPasswords_data()
{
    // The columns hold the password set, the text typed at sign-in, and whether CheckPassword must
    // accept it; the empty rows show that an empty password matches only empty input.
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
    // MakeClassFolder's result goes straight into SetPassword, the order every test here uses to
    // create a learner.
    store.SetPassword(store.MakeClassFolder(u"7А"_qs), u"Иванов"_qs, password);
    QCOMPARE(store.ListUsers(u"7А"_qs), QStringList{u"Иванов"_qs});

    const ProfileFile user = store.OpenUser(u"7А"_qs, u"Иванов"_qs);
    QCOMPARE(UserStore::CheckPassword(user, typed), accepted);
    // The secret itself is never written down.
    const QByteArray stored = user.ReadString("Options", "Password", "");
    // Only checked for a real password: an empty byte array is contained in any string, so the
    // contains checks would fail for the wrong reason.
    if (!password.isEmpty()) {
        // An argon2id encoded hash is expected; the two contains checks make sure neither the
        // UTF-8 text nor the old scrambled CP1251 form appears inside it.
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
    // The same ProfileFile is used before and after the second SetPassword, so the checks show it
    // sees the new password and keeps the results section written in between.
    ProfileFile user = store.OpenUser(u"7А"_qs, u"Иванов"_qs);
    user.WriteString(Cp1251::encode(u"Алгебра 7"_qs), "(Дроби)", "Всего 7");
    store.SetPassword(store.MakeClassFolder(u"7А"_qs), u"Иванов"_qs, u"new"_qs);
    QVERIFY(UserStore::CheckPassword(user, u"new"_qs));
    QVERIFY(!UserStore::CheckPassword(user, u"old"_qs));
    // Recreating the password must neither drop nor reorder sections: Options first, then the
    // results section.
    QCOMPARE(user.ReadSections(), (QList<QByteArray>{"Options", Cp1251::encode(u"Алгебра 7"_qs)}));
}

// Files written before passwords were hashed hold them scrambled: odd places down by 5, even
// places up by 5, as the bytes below were worked out by hand.
void UserStoreTest::oldScrambledPasswordsStillVerify_data()
{
    // Each row pairs a password with its stored bytes from before hashing and a near miss that
    // must be refused; stored values with blanks at either end must be read whole.
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("Russian, last byte wraps to 1") << u"Пароль"_qs << QByteArray("\xCA\xE5\xEB\xF3\xE6\x01") << u"пароль"_qs;
    QTest::newRow("digits") << u"12345"_qs << QByteArray(",7.90") << u"12346"_qs;
    QTest::newRow("ends in a blank when stored") << u"50%"_qs << QByteArray("05 ") << u"50"_qs;
    QTest::newRow("starts with a blank when stored") << u"%5"_qs << QByteArray(" :") << u"5"_qs;
}

void UserStoreTest::oldScrambledPasswordsStillVerify()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, stored);
    QFETCH(QString, wrong);
    const UserStore store(appDir());
    // The profile is written directly instead of through SetPassword, to plant a value in the old
    // format.
    ProfileFile user(store.MakeClassFolder(u"7А"_qs) + u"/Сидоров.ini"_qs);
    user.WriteString("Options", "Password", stored);
    QVERIFY(UserStore::CheckPassword(user, password));
    QVERIFY(!UserStore::CheckPassword(user, wrong));
    // Reopening from disk shows that a successful check leaves the old value unchanged rather than
    // rewriting it as a hash.
    QCOMPARE(ProfileFile(user.path()).ReadString("Options", "Password", ""), stored);
}

void UserStoreTest::missingFileNeverSignsIn()
{
    const UserStore store(appDir());
    store.MakeClassFolder(u"7А"_qs);
    // A learner with no file is refused even for an empty password, unlike a file that exists
    // without a Password key, which accepts only empty input.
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
    // Each row has at least one bad part: an empty name, dot names, path separators of either
    // kind, or a control character.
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
    // Guards the table itself, since a row whose names both pass would make the throw checks below
    // meaningless.
    QVERIFY(!UserStore::classNameProblem(className).isEmpty() || !UserStore::surnameProblem(surname).isEmpty());
    // The throw may come from MakeClassFolder or from SetPassword; either way the checks below
    // expect nothing made on disk.
    QVERIFY_THROWS_EXCEPTION(AppError, store.SetPassword(store.MakeClassFolder(className), surname, u"p"_qs));
    QVERIFY_THROWS_EXCEPTION(AppError, store.OpenUser(className, surname));
    // Nothing outside the Users folder, and no file anywhere.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"Users"_qs});
    // Searches every depth, hidden files included; on failure the message names the first stray
    // file found.
    QDirIterator files(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
}

// A new name must not pass for another: blanks at either end and characters that show nothing
// are refused with a message, and nothing is made.
void UserStoreTest::refusesNamesThatLookLikeOthers_data()
{
    // Messages are compared exactly, so any change to the store's wording must be copied here.
    const QString classBlanks = u"Название класса не может начинаться или кончаться пробелом"_qs;
    const QString surnameBlanks = u"Фамилия не может начинаться или кончаться пробелом"_qs;
    const QString surnameInvisible = u"В фамилии есть невидимые символы (нулевой ширины, смены направления или "
                                     u"разрыва строки): наберите её заново"_qs;
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("message");
    // Rows cover blanks or a tab at either end, a name of blanks only, and invisible characters
    // (zero-width, direction override, line and paragraph separators, byte order mark); faults in
    // the class have their own messages.
    QTest::newRow("blank at the end only") << u"7А"_qs << u"Иванов "_qs << surnameBlanks;
    QTest::newRow("blank at the start only") << u"7А"_qs << u" Иванов"_qs << surnameBlanks;
    QTest::newRow("tab at the end") << u"7А"_qs << u"Иванов\t"_qs << surnameBlanks;
    QTest::newRow("only blanks") << u"7А"_qs << u"   "_qs << surnameBlanks;
    QTest::newRow("class with a blank at the end") << u"7А "_qs << u"Иванов"_qs << classBlanks;
    QTest::newRow("zero-width space") << u"7А"_qs << u"Ива\u200Bнов"_qs << surnameInvisible;
    QTest::newRow("right-to-left override") << u"7А"_qs << u"\u202EвонавИ"_qs << surnameInvisible;
    QTest::newRow("line separator") << u"7А"_qs << u"Иванов\u2028"_qs << surnameInvisible;
    QTest::newRow("paragraph separator") << u"7А"_qs << u"Ива\u2029нов"_qs << surnameInvisible;
    QTest::newRow("byte order mark before") << u"7А"_qs << u"\uFEFFИванов"_qs << surnameInvisible;
    QTest::newRow("invisible in the class") << u"7\u200DА"_qs << u"Иванов"_qs
                                            << u"В названии класса есть невидимые символы (нулевой ширины, смены "
                                               u"направления или разрыва строки): наберите его заново"_qs;
}

void UserStoreTest::refusesNamesThatLookLikeOthers()
{
    QFETCH(QString, className);
    QFETCH(QString, surname);
    QFETCH(QString, message);
    const UserStore store(appDir());
    // An existing learner is made first, to show that a refused attempt leaves that learner's
    // folder listing and password untouched.
    store.SetPassword(store.MakeClassFolder(u"7А"_qs), u"Иванов"_qs, u"его пароль"_qs);
    // Hidden entries are listed too, so a leftover lock or temporary file would show up as a
    // difference.
    const QStringList before = QDir(m_dir.filePath(u"Users/7А"_qs)).entryList(QDir::AllEntries | QDir::Hidden);
    try {
        store.SetPassword(store.MakeClassFolder(className), surname, u"чужой"_qs);
        // Reached only if no AppError is thrown.
        QFAIL("the name was taken");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
    // The refused class must not have been created.
    QCOMPARE(store.ListClasses(), QStringList{u"7А"_qs});
    QCOMPARE(QDir(m_dir.filePath(u"Users/7А"_qs)).entryList(QDir::AllEntries | QDir::Hidden), before);
    QVERIFY(UserStore::CheckPassword(store.OpenUser(u"7А"_qs, u"Иванов"_qs), u"его пароль"_qs));
}

// As a Windows share sees them: one learner, found by either spelling, never a second file.
void UserStoreTest::namesThatLookAlikeAreOneLearner_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("otherClass");
    QTest::addColumn<QString>("otherSurname");
    // Each row gives a name and a second spelling that differs only in letter case or Unicode
    // form; the Ё row compares one code point with Е plus a combining diaeresis.
    QTest::newRow("surname in other case") << u"7А"_qs << u"Иванов"_qs << u"7А"_qs << u"иванов"_qs;
    QTest::newRow("class in other case") << u"7А"_qs << u"Иванов"_qs << u"7а"_qs << u"Иванов"_qs;
    QTest::newRow("both in capitals") << u"7а"_qs << u"Петров"_qs << u"7А"_qs << u"ПЕТРОВ"_qs;
    QTest::newRow("decomposed Ё") << u"7А"_qs << u"\u0401лкин"_qs << u"7А"_qs << u"\u0415\u0308лкин"_qs;
}

void UserStoreTest::namesThatLookAlikeAreOneLearner()
{
    QFETCH(QString, className);
    QFETCH(QString, surname);
    QFETCH(QString, otherClass);
    QFETCH(QString, otherSurname);
    const UserStore store(appDir());
    store.SetPassword(store.MakeClassFolder(className), surname, u"первый"_qs);
    // The learner must be found under the other spelling by both hasUser and OpenUser.
    QVERIFY(store.hasUser(otherClass, otherSurname));
    QVERIFY(UserStore::CheckPassword(store.OpenUser(otherClass, otherSurname), u"первый"_qs));

    // Setting a password under the other spelling must replace the first password, not add a class
    // or a file.
    store.SetPassword(store.MakeClassFolder(otherClass), otherSurname, u"второй"_qs);
    QCOMPARE(store.ListClasses(), QStringList{className});
    // The listing keeps the first spelling, in NFC form.
    QCOMPARE(store.ListUsers(otherClass), QStringList{surname.normalized(QString::NormalizationForm_C)});
    QVERIFY(UserStore::CheckPassword(store.OpenUser(className, surname), u"второй"_qs));
}

void UserStoreTest::missingUsersFolderStoresNothing()
{
    // Removes the Users folder that init made, so the store has no folder to write under.
    QDir(m_dir.filePath(QStringLiteral("Users"))).removeRecursively();
    const UserStore store(appDir());
    const QString folder = store.MakeClassFolder(u"7А"_qs);
    // MakeClassFolder still returns a path, but the test expects it not to have created that
    // folder.
    QVERIFY(!QFileInfo::exists(folder));
    try {
        store.SetPassword(folder, u"Иванов"_qs, u"p"_qs);
        QFAIL("the password was stored");
    } catch (const AppError &error) {
        // The English message names the .ini path the store tried to write: the folder plus the
        // surname.
        QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(folder + u"/Иванов.ini"_qs));
    }
}

QTEST_GUILESS_MAIN(UserStoreTest)
#include "tst_userstore.moc"
