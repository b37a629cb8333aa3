// Files and names made to cost or to mislead, given to the real tool as a careless colleague or a
// hostile learner would: each ends at once with the message a teacher can act on (the file, and
// the section and key where there is one), and nothing is taken for what it is not.

#include "testfixtures.h"
#include "toolrunner.h"
#include "userstore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Setup = std::function<void(const QString &home, const QString &test)>;

// Writes the worked example with one value replaced, so that value is the test file's only fault.
void writeTest(const QString &path, const QString &section, const QString &key, const QString &value)
{
    writeTestFile(path, with(workedExample(), section, key, value));
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file of that size that takes no room: its size alone must refuse it.
void writeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.resize(size));
}

// Each data row names its setup by a key here, and each setup gets the home folder and the test
// file path. const QMap::operator[] gives an empty std::function for an unknown key, and calling
// that throws std::bad_function_call.
const QMap<QString, Setup> &setups()
{
    static const QMap<QString, Setup> all = {
        {u"worked example"_qs, [](const QString &, const QString &test) { writeTestFile(test, workedExample()); }},
        {u"99999999 variants"_qs,
         [](const QString &, const QString &test) { writeTest(test, TestKeys::question(1), TestKeys::VariantCount, u"99999999"_qs); }},
        {u"2147483647 variants"_qs,
         [](const QString &, const QString &test) { writeTest(test, TestKeys::question(1), TestKeys::VariantCount, u"2147483647"_qs); }},
        {u"$7FFFFFFF variants"_qs,
         [](const QString &, const QString &test) { writeTest(test, TestKeys::question(1), TestKeys::VariantCount, u"$7FFFFFFF"_qs); }},
        {u"no file"_qs, [](const QString &, const QString &) {}},
        {u"test of 65 MB"_qs, [](const QString &, const QString &test) { writeSparse(test, 65 * 1024 * 1024); }},
        {u"byte order mark and repeats"_qs,
         [](const QString &, const QString &test) {
             // The values 1, 2 and 3 scrambled.
             writeRaw(test, "\xEF\xBB\xBF[S]\r\nk=,\r\nk=-\r\n[s]\r\nk=.\r\n");
         }},
        {u"line breaks in a value"_qs,
         [](const QString &, const QString &test) {
             // The title holds a CR LF and text shaped like a section header, which show must
             // print escaped rather than as a new section.
             writeTestFile(test, {{TestKeys::General, TestKeys::Title, u"Дроби\r\n[Вопрос 9]"_qs}});
         }},
        {u"no Users folder"_qs, [](const QString &home, const QString &) { QDir(home + u"/Users"_qs).removeRecursively(); }},
        {u"Иванов in 7А"_qs,
         [](const QString &home, const QString &) {
             // Sets up an existing learner in class 7А, so the user add rows meet a learner who is
             // already there.
             const UserStore store(home + u'/');
             store.SetPassword(store.MakeClassFolder(u"7А"_qs), u"Иванов"_qs, u"его"_qs);
         }},
        {u"lesson of 129 MB"_qs, [](const QString &home, const QString &) { writeSparse(home + u"/lesson.rtf"_qs, 129 * 1024 * 1024); }},
    };
    return all;
}

}

class HostileInputsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAtOnceWithItsMessage_data();
    void endsAtOnceWithItsMessage();
    void aQuestionEditedDownToNoVariantsIsRefused();
    void lessonPageLinksNowhereElse();
};

void HostileInputsTest::endsAtOnceWithItsMessage_data()
{
    // "%1" stands for the test file, "%2" for the installation folder.
    QTest::addColumn<QString>("setup");
    // status is the exit code; out and err are the whole expected standard output and standard
    // error, compared exactly.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QStringList check{u"test"_qs, u"check"_qs, u"%1"_qs};
    const QStringList run{u"test"_qs, u"run"_qs, u"%1"_qs, u"--answers"_qs, u"1=1,2=1,3=1"_qs};
    const QStringList show{u"test"_qs, u"show"_qs, u"%1"_qs};
    // The template keeps its own %1 and %2: arg(u"%1", count) fills both in one pass, putting back
    // a literal %1 for the test path and the count in place of %2, without rescanning the inserted
    // text.
    const QString tooMany = u"%1: [Вопрос 1] Кол-во вариантов: В вопросе 1 указано %2 вариантов ответа, а в тесте их не больше 3\n"_qs;

    // check reports the fault on standard output with status 1, while the run row below gives the
    // same text on standard error.
    QTest::newRow("check: 99999999 variants") << u"99999999 variants"_qs << check << QByteArray() << 1
                                              << tooMany.arg(u"%1"_qs, u"99999999"_qs) << QString();
    QTest::newRow("check: 2147483647 variants") << u"2147483647 variants"_qs << check << QByteArray() << 1
                                                << tooMany.arg(u"%1"_qs, u"2147483647"_qs) << QString();
    // The value written as $7FFFFFFF is reported as 2147483647, so it is read as the same number
    // as the decimal row.
    QTest::newRow("check: $7FFFFFFF variants") << u"$7FFFFFFF variants"_qs << check << QByteArray() << 1
                                               << tooMany.arg(u"%1"_qs, u"2147483647"_qs) << QString();
    QTest::newRow("run: 99999999 variants") << u"99999999 variants"_qs << run << QByteArray() << 1 << QString()
                                            << tooMany.arg(u"%1"_qs, u"99999999"_qs);
    QTest::newRow("run: no file") << u"no file"_qs << run << QByteArray() << 1 << QString()
                                  << u"%1: файл теста не найден\n"_qs;
    QTest::newRow("show: no file") << u"no file"_qs << show << QByteArray() << 1 << QString()
                                   << u"%1: файл теста не найден\n"_qs;
    // %1 appears twice, before the colon and inside the quotes; both become the test path.
    const QString tooLarge = u"%1: Файл теста «%1» слишком велик: 65 МБ, а допустимо не больше 64 МБ. Файл не прочитан.\n"_qs;
    QTest::newRow("check: a test of 65 MB") << u"test of 65 MB"_qs << check << QByteArray() << 1 << tooLarge << QString();
    QTest::newRow("run: a test of 65 MB") << u"test of 65 MB"_qs << run << QByteArray() << 1 << QString() << tooLarge;
    // show prints the message without its leading "path: ": section(": ", 1) keeps everything
    // after the first ": ", later ones included.
    QTest::newRow("show: a test of 65 MB") << u"test of 65 MB"_qs << show << QByteArray() << 1 << QString()
                                           << tooLarge.section(u": "_qs, 1);
    // A --seconds value at the int limit does not overflow: the reported time is 121 seconds, the
    // same as for 125 in the next row, and all three answers still score.
    QTest::newRow("run: seconds far past the limit are a time-out")
        << u"worked example"_qs << QStringList{run} + QStringList{u"--seconds"_qs, u"2147483647"_qs} << QByteArray() << 0
        << u"Результаты тестирования: Всего 3 балла Время 121 секунда Отлично\n"_qs << QString();
    // With only the first question answered when time runs out, the run scores 1 point and still
    // exits 0.
    QTest::newRow("run: seconds past the limit end unanswered questions")
        << u"worked example"_qs
        << QStringList{u"test"_qs, u"run"_qs, u"%1"_qs, u"--answers"_qs, u"1=1"_qs, u"--seconds"_qs, u"125"_qs}
        << QByteArray() << 0 << u"Результаты тестирования: Всего 1 балл Время 121 секунда Повторите тему\n"_qs << QString();
    // The byte order mark prints as nothing, and the first section and key are read. [s] differs
    // from [S] only in letter case, yet it counts as a repeated section whose key is not read.
    QTest::newRow("show: byte order mark, repeated section and key")
        << u"byte order mark and repeats"_qs << show << QByteArray() << 0
        << u"[S]\nk=1\nk=2   ; повторный ключ: читается только первый ключ с этим именем\n"
           u"[s]   ; повторный раздел: читается только первый раздел с этим именем\n"
           u"k=3   ; не читается: ключ вне раздела или в повторном разделе\n"_qs
        << QString();
    QTest::newRow("show: line breaks in a value are escaped")
        << u"line breaks in a value"_qs << show << QByteArray() << 0
        << u"[Общая информация]\nНазвание=Дроби\\r\\n[Вопрос 9]\n"_qs << QString();
    // The setup removes Users, and the password comes on standard input. The refusal names the
    // missing folder under the home path.
    QTest::newRow("user add: no Users folder") << u"no Users folder"_qs
                                               << QStringList{u"user"_qs, u"add"_qs, u"7А"_qs, u"Иванов"_qs}
                                               << QByteArray("тайна\n") << 1 << QString()
                                               << u"%2/Users: папка пользователей не найдена\n"_qs;
    // A class and surname that differ only in letter case match the stored learner, and the
    // message names the file with its stored spelling.
    QTest::newRow("user add: the same learner in other letter case")
        << u"Иванов in 7А"_qs << QStringList{u"user"_qs, u"add"_qs, u"7а"_qs, u"иванов"_qs} << QByteArray("чужой\n") << 1
        << QString()
        << u"%2/Users/7А/Иванов.ini: такой ученик уже есть; чтобы заменить его пароль, добавьте --replace\n"_qs;
    // With --replace the same request succeeds with status 0, and its confirmation comes on
    // standard error, not standard output.
    QTest::newRow("user add --replace: the same learner, replaced")
        << u"Иванов in 7А"_qs << QStringList{u"user"_qs, u"add"_qs, u"7а"_qs, u"иванов"_qs, u"--replace"_qs}
        << QByteArray("новый\n") << 0 << QString() << u"Пароль заменён, результаты сохранены: %2/Users/7А/Иванов.ini\n"_qs;
    QTest::newRow("user add: a blank at the end")
        << u"Иванов in 7А"_qs << QStringList{u"user"_qs, u"add"_qs, u"7А"_qs, u"Иванов "_qs} << QByteArray("x\n") << 1
        << QString() << u"Фамилия не может начинаться или кончаться пробелом\n"_qs;
    // A leading U+FEFF counts as one of the invisible characters the tool refuses in a surname.
    QTest::newRow("user add: a byte order mark before the name")
        << u"Иванов in 7А"_qs << QStringList{u"user"_qs, u"add"_qs, u"7А"_qs, u"\uFEFFИванов"_qs} << QByteArray("x\n") << 1
        << QString()
        << u"В фамилии есть невидимые символы (нулевой ширины, смены направления или разрыва строки): наберите её заново\n"_qs;
    // The lesson limit is 128 MB, so 129 MB is refused, with the size in MB in the message.
    QTest::newRow("lesson text: 129 MB") << u"lesson of 129 MB"_qs
                                         << QStringList{u"lesson"_qs, u"text"_qs, u"%2/lesson.rtf"_qs} << QByteArray() << 1
                                         << QString()
                                         << u"Файл урока «%2/lesson.rtf» слишком велик: 129 МБ, а допустимо не больше 128 МБ. "
                                            u"Файл не прочитан.\n"_qs;
}

void HostileInputsTest::endsAtOnceWithItsMessage()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir home;
    const QString tests = home.filePath(QStringLiteral("Tests"));
    QVERIFY(QDir().mkpath(tests) && QDir().mkpath(home.filePath(QStringLiteral("Users"))));
    // The worked example's picture and sound are there, so that only the row's fault is reported.
    QFile(tests + u"/круг.jpg"_qs).open(QIODevice::WriteOnly);
    QFile(tests + u"/задача3.wav"_qs).open(QIODevice::WriteOnly);
    const QString test = tests + u"/Дроби.ini"_qs;
    // The setup runs after the folders exist, so it can remove them or write into them.
    setups()[setup](home.path(), test);
    // Every argument has %1 replaced by the test path, then %2 by the home path.
    for (QString &argument : arguments)
        argument.replace(u"%1"_qs, test).replace(u"%2"_qs, home.path());

    const ToolResult result = runTool(home.path(), arguments, input);
    QCOMPARE(result.err, QString(err).replace(u"%1"_qs, test).replace(u"%2"_qs, home.path()));
    QCOMPARE(result.out, QString(out).replace(u"%1"_qs, test).replace(u"%2"_qs, home.path()));
    QCOMPARE(result.status, status);
}

// Two remove-variant edits leave a question nobody can answer; test check says so.
void HostileInputsTest::aQuestionEditedDownToNoVariantsIsRefused()
{
    QTemporaryDir home;
    const QString test = home.filePath(QStringLiteral("Дроби.ini"));
    // With no picture or sound file in this home, question 1's picture and question 3's media are
    // emptied so that check reports only the emptied question.
    writeTestFile(test, with(with(workedExample(), TestKeys::question(1), TestKeys::Picture, QString()),
                             TestKeys::question(3), TestKeys::Media, QString()));
    // Question 2 loses variant 2, then variant 1; removing the higher number first keeps the lower
    // one's number unchanged.
    const ToolResult edited = runTool(home.path(), {u"test"_qs, u"edit"_qs, test, u"remove-variant"_qs, u"2"_qs, u"2"_qs,
                                                    u"remove-variant"_qs, u"2"_qs, u"1"_qs});
    QCOMPARE(edited.err, QString());
    const ToolResult checked = runTool(home.path(), {u"test"_qs, u"check"_qs, test});
    QCOMPARE(checked.out, test + u": [Вопрос 2] Кол-во вариантов: В вопросе 2 нет вариантов ответа: на него нельзя "
                                 u"ответить, тест закончится только по времени\n"_qs);
    QCOMPARE(checked.status, 1);
}

// A script or a file named as a link target never reaches the page; bookmarks stay places in it.
void HostileInputsTest::lessonPageLinksNowhereElse()
{
    // An empty home is passed; the lesson file comes from the ORBIKAN_TEST_DATA folder, joined as
    // a string literal at compile time.
    const ToolResult page = runTool(QString(), {u"lesson"_qs, u"html"_qs, QStringLiteral(ORBIKAN_TEST_DATA "/rtf/lesson_links.rtf")});
    QCOMPARE(page.status, 0);
    // Web and mail links and the in-page #answers bookmark with its named target are kept.
    QVERIFY(page.out.contains(u"href=\"https://school.example/fractions\""_qs));
    QVERIFY(page.out.contains(u"href=\"mailto:teacher@school.example\""_qs));
    QVERIFY(page.out.contains(u"href=\"#answers\""_qs));
    QVERIFY(page.out.contains(u"name=\"answers\""_qs));
    // None of these may appear anywhere in the page, in any letter case, so they are dropped from
    // link targets and text alike.
    for (const QString &refused : {u"javascript"_qs, u"file:"_qs, u"calc.exe"_qs})
        QVERIFY2(!page.out.contains(refused, Qt::CaseInsensitive), qPrintable(refused));
}

QTEST_GUILESS_MAIN(HostileInputsTest)
#include "tst_hostileinputs.moc"
