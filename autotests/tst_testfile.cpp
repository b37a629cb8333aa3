/*
 * Qt Test cases for the test-file layer: values written and read through ProfileFile with
 * WriteTestValue, ReadTestValue and ReadTestInteger, the scrambled form values take on disk, the
 * numbered key names of TestKeys, and the problem list TestChecker builds. Cases that touch files
 * share one QTemporaryDir held for the whole object, so a file written by one case or data row may
 * still be there for the next; cases that need a fresh file remove it first.
 */
#include "apperror.h"
#include "cp1251.h"
#include "testchecker.h"
#include "testfixtures.h"

#include <QTemporaryDir>
#include <QTest>

class TestFileTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void everyValueIsStoredScrambled();
    void integers_data();
    void integers();
    void numberedNames();
    void checkerFindsEveryProblem();
};

void TestFileTest::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // Empty text must read back as empty, the same result an unwritten key gives at the end of the
    // case.
    QTest::newRow("empty") << QString();
    QTest::newRow("Russian with ы at even places") << u"Вы выбрали ответы: пять"_qs;
    // Per the row names, scrambling turns the percent sign into a blank at the start or end of the
    // stored value; these rows check such edge blanks are not lost between write and read.
    QTest::newRow("leading percent scrambles to a blank") << u"%% и %"_qs;
    QTest::newRow("scrambled, it ends in a blank only") << u"50%"_qs;
    QTest::newRow("scrambled, it starts with a blank only") << u"%5"_qs;
    QTest::newRow("letters outside the code page") << u"Ωμέγα ≠ ω"_qs;
    QTest::newRow("equals and brackets") << u"a=b [c] ;d"_qs;
}

void TestFileTest::valuesRoundTrip()
{
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.ini"));
    // Clears what the previous data row wrote, so each row starts from no file.
    QFile::remove(path);
    ProfileFile file(path);
    WriteTestValue(file, TestKeys::General, TestKeys::Title, text);
    WriteTestValue(file, TestKeys::question(1), TestKeys::Text, u"сосед"_qs);
    // Each read goes through a new ProfileFile on the path rather than the object that wrote.
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::General, TestKeys::Title), text);
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::question(1), TestKeys::Text), u"сосед"_qs);
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::General, TestKeys::Description), QString());
}

void TestFileTest::everyValueIsStoredScrambled()
{
    const QString path = m_dir.filePath(QStringLiteral("scrambled.ini"));
    writeTestFile(path, workedExample());
    const ProfileFile file(path);
    // Literal bytes, not the scrambler's own output: odd places go down by 5, even ones up.
    QCOMPARE(file.ReadString(Cp1251::encode(TestKeys::General), Cp1251::encode(TestKeys::QuestionCount), ""),
             QByteArray("."));
    QCOMPARE(file.ReadString(Cp1251::encode(TestKeys::General), Cp1251::encode(TestKeys::TimeLimit), ""),
             QByteArray(",7+"));
    QCOMPARE(file.ReadString(Cp1251::encode(TestKeys::question(1)), Cp1251::encode(TestKeys::variant(1)), ""),
             QByteArray(".4/"));
    // The default x must not come back: the worked example's Media value of question 1 reads as
    // empty bytes.
    QCOMPARE(file.ReadString(Cp1251::encode(TestKeys::question(1)), Cp1251::encode(TestKeys::Media), "x"), QByteArray());
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Section names stay readable in Windows-1251, while a value such as the title must not appear
    // in plain form anywhere in the file.
    QVERIFY(bytes.contains(Cp1251::encode(u"[Вопрос 3]"_qs)));
    QVERIFY(!bytes.contains(Cp1251::encode(u"Сложение"_qs)));
}

void TestFileTest::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("number") << u"120"_qs << QString();
    QTest::newRow("negative") << u"-1"_qs << QString();
    QTest::newRow("empty") << QString() << u"'' is not a valid integer value"_qs;
    QTest::newRow("words") << u"две минуты"_qs << u"'две минуты' is not a valid integer value"_qs;
    QTest::newRow("decimal point") << u"1.5"_qs << u"'1.5' is not a valid integer value"_qs;
}

void TestFileTest::integers()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    // Rows share this file without removing it; each row overwrites the same key before reading
    // it.
    const QString path = m_dir.filePath(QStringLiteral("integers.ini"));
    ProfileFile file(path);
    WriteTestValue(file, TestKeys::General, TestKeys::TimeLimit, text);
    try {
        const qint32 value = ReadTestInteger(file, TestKeys::General, TestKeys::TimeLimit);
        QVERIFY2(error.isEmpty(), "no error was raised");
        // Printing the number back must give the input text, so 120 and -1 come back unchanged.
        QCOMPARE(QString::number(value), text);
    } catch (const AppError &raised) {
        // An unexpected throw in a row that expects success fails too, since that row's expected
        // message is empty.
        QCOMPARE(raised.message(), error);
    }
}

void TestFileTest::numberedNames()
{
    QCOMPARE(TestKeys::question(12), u"Вопрос 12"_qs);
    QCOMPARE(TestKeys::variantPoints(3), u"Баллы за вариант 3"_qs);
    QCOMPARE(TestKeys::levelPoints(1), u"Баллы для уровня 1"_qs);
    QCOMPARE(TestKeys::level(255), u"Уровень 255"_qs);
    QCOMPARE(TestKeys::variant(1), u"Вариант 1"_qs);
}

void TestFileTest::checkerFindsEveryProblem()
{
    const QString folder = m_dir.filePath(QStringLiteral("Tests"));
    // Empty picture and sound files with the names the worked example refers to, so the good file
    // points at nothing missing.
    QDir().mkpath(folder);
    QFile(folder + u"/круг.jpg"_qs).open(QIODevice::WriteOnly);
    QFile(folder + u"/задача3.wav"_qs).open(QIODevice::WriteOnly);
    const QString good = folder + u"/good.ini"_qs;
    writeTestFile(good, workedExample());
    QCOMPARE(TestChecker::check(good), QList<TestProblem>());

    // Each with() call sets one key, building a file with five faults.
    TestValues values = with(workedExample(), TestKeys::question(2), TestKeys::VariantCount, u"4"_qs);
    values = with(values, TestKeys::question(3), TestKeys::Media, u"нет.wav"_qs);
    values = with(values, TestKeys::question(1), TestKeys::Picture, u"..\\..\\x.jpg"_qs);
    values = with(values, TestKeys::Levels, TestKeys::levelPoints(2), u"два"_qs);
    // A count of 4 makes the checker read a question the file lacks, whose empty variant count is
    // then reported as not an integer.
    values = with(values, TestKeys::General, TestKeys::QuestionCount, u"4"_qs);
    const QString bad = folder + u"/bad.ini"_qs;
    writeTestFile(bad, values);
    QStringList lines;
    // Problems that let the run go on are tagged, so the expectation also shows which fault alone
    // does not stop the run.
    for (const TestProblem &problem : TestChecker::check(bad))
        lines << problem.line() + (problem.stopsRun ? QString() : u" (the run goes on)"_qs);
    // In the order the run reads them; a count beyond its limit is not looped over.
    QCOMPARE(lines, (QStringList{
                        u"[Уровни оценки] Баллы для уровня 2: «два» — не целое число"_qs,
                        u"[Вопрос 1] Иллюстрация: Файл «..\\..\\x.jpg» не открыт: файлы вопросов должны лежать в папке теста"_qs,
                        u"[Вопрос 2] Кол-во вариантов: В вопросе 2 указано 4 вариантов ответа, а в тесте их не больше 3"_qs,
                        u"[Вопрос 3] Медиа-файл: файл «нет.wav» не найден (the run goes on)"_qs,
                        u"[Вопрос 4] Кол-во вариантов: «» — не целое число"_qs,
                    }));
}

QTEST_GUILESS_MAIN(TestFileTest)
#include "tst_testfile.moc"
