/*
 * Runs the command-line tool through runTool against a temporary application folder and checks its
 * exit status, standard output and standard error. initTestCase writes one worked-example test
 * file into Tests, and the test functions share it. checkReportsProblems creates the picture and
 * sound that file refers to, and they stay in place for the rest of the run. Status 0 means
 * success, 1 a reported problem, and 2 a usage error.
 */
#include "testfixtures.h"
#include "toolrunner.h"
#include "userstore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class ToolTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    using Result = ToolResult;
    // Runs the tool with m_dir as its application folder and feeds input to standard input, as
    // userAdd does for the password.
    Result tool(const QStringList &arguments, const QByteArray &input = {})
    {
        return runTool(m_dir.path(), arguments, input);
    }
    QString testPath() const { return m_dir.filePath(QStringLiteral("Tests/Дроби.ini")); }

private Q_SLOTS:
    void initTestCase();
    void showDecodesInFileOrder();
    void checkReportsProblems();
    void run_data();
    void run();
    void userAdd();
    void newAndEditedTestIsTakeable();
    void errorsGoToStandardError();
};

// Creates the Tests and Users folders once. The example file refers to a picture and a sound that
// are not created here.
void ToolTest::initTestCase()
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("Tests")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("Users")));
    writeTestFile(testPath(), workedExample());
}

void ToolTest::showDecodesInFileOrder()
{
    // Sections and keys come out in file order as decoded text.
    const Result result = tool({u"test"_qs, u"show"_qs, testPath()});
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.startsWith(u"[Общая информация]\nНазвание=Сложение дробей\nКол-во вопросов=3\n"_qs));
    QVERIFY(result.out.contains(u"[Вопрос 3]\nТекст=Прослушайте задачу. Сколько пирога осталось?\n"_qs));
}

void ToolTest::checkReportsProblems()
{
    Result result = tool({u"test"_qs, u"check"_qs, testPath()});
    QCOMPARE(result.status, 1); // the picture and the sound are not there
    QVERIFY(result.out.contains(u"круг.jpg"_qs));
    QVERIFY(result.out.contains(u"задача3.wav"_qs));

    // Empty files are enough for the check to pass.
    QFile(m_dir.filePath(QStringLiteral("Tests/круг.jpg"))).open(QIODevice::WriteOnly);
    QFile(m_dir.filePath(QStringLiteral("Tests/задача3.wav"))).open(QIODevice::WriteOnly);
    result = tool({u"test"_qs, u"check"_qs, testPath()});
    QCOMPARE(result.status, 0);
}

// Answers are question=variant pairs. Each expected line gives the score, the seconds with the
// noun agreeing with the number, and a grade word. The timeout row answers only question 1.
void ToolTest::run_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("line");
    QTest::newRow("all right") << QStringList{u"--answers"_qs, u"1=1,2=1,3=1"_qs, u"--seconds"_qs, u"61"_qs}
                               << u"Результаты тестирования: Всего 3 балла Время 61 секунда Отлично"_qs;
    QTest::newRow("worked example") << QStringList{u"--answers"_qs, u"1=1,2=2,3=1"_qs, u"--seconds"_qs, u"45"_qs}
                                    << u"Результаты тестирования: Всего 2 балла Время 45 секунд Хорошо"_qs;
    QTest::newRow("time out after the first") << QStringList{u"--answers"_qs, u"1=1"_qs, u"--seconds"_qs, u"121"_qs, u"--timeout"_qs}
                                              << u"Результаты тестирования: Всего 1 балл Время 121 секунда Повторите тему"_qs;
}

void ToolTest::run()
{
    QFETCH(QStringList, options);
    QFETCH(QString, line);
    const Result result = tool(QStringList{u"test"_qs, u"run"_qs, testPath()} + options);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // The result is exactly one line ending in a newline, with nothing on standard error.
    QCOMPARE(result.out, line + u'\n');
}

void ToolTest::userAdd()
{
    // The password is supplied through standard input with a trailing newline, and CheckPassword
    // then confirms it against the stored user.
    QCOMPARE(tool({u"user"_qs, u"add"_qs, u"7А"_qs, u"Иванов"_qs}, "тайна\n").status, 0);
    const UserStore store(m_dir.path() + u'/');
    QCOMPARE(store.ListUsers(u"7А"_qs), QStringList{u"Иванов"_qs});
    QVERIFY(UserStore::CheckPassword(store.OpenUser(u"7А"_qs, u"Иванов"_qs), u"тайна"_qs));

    // A surname containing a path part is refused, and the user list stays as it was.
    const Result refused = tool({u"user"_qs, u"add"_qs, u"7А"_qs, u"../Петров"_qs}, "x\n");
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.err.contains(u"Недопустимая фамилия"_qs));
    QCOMPARE(store.ListUsers(u"7А"_qs), QStringList{u"Иванов"_qs});
}

// A freshly created file, edited with several set commands and an add-variant in one call, must
// pass check and run.
void ToolTest::newAndEditedTestIsTakeable()
{
    const QString path = m_dir.filePath(QStringLiteral("Tests/Новый.ini"));
    QCOMPARE(tool({u"test"_qs, u"new"_qs, path}).status, 0);
    const Result edited = tool({u"test"_qs, u"edit"_qs, path,
                                u"set"_qs, u"Общая информация"_qs, u"Название"_qs, u"Проба"_qs,
                                u"set"_qs, u"Общая информация"_qs, u"Время"_qs, u"60"_qs,
                                u"set"_qs, u"Вопрос 1"_qs, u"Баллы за вариант 1"_qs, u"1"_qs,
                                u"add-variant"_qs, u"1"_qs, u"1"_qs});
    QCOMPARE(edited.err, QString());
    QCOMPARE(edited.status, 0);
    QCOMPARE(tool({u"test"_qs, u"check"_qs, path}).status, 0);
    const Result run = tool({u"test"_qs, u"run"_qs, path, u"--answers"_qs, u"1=2"_qs, u"--seconds"_qs, u"3"_qs});
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(u"Результаты тестирования: Всего 1 балл Время 3 секунды"_qs), qPrintable(run.out));

    // Question 7 does not exist, so removing it fails with status 1 and a message on standard
    // error.
    const Result refused = tool({u"test"_qs, u"edit"_qs, path, u"remove-question"_qs, u"7"_qs});
    QCOMPARE(refused.status, 1);
    QVERIFY(!refused.err.isEmpty());
}

// Each failure writes only to standard error: a missing file gives its path and a message, an
// unknown variant is named, and an unknown command gives status 2 with usage text.
void ToolTest::errorsGoToStandardError()
{
    const QString missing = m_dir.filePath(QStringLiteral("Tests/нет.ini"));
    Result result = tool({u"test"_qs, u"run"_qs, missing, u"--answers"_qs, u"1=1"_qs});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, missing + u": файл теста не найден\n"_qs);
    QCOMPARE(result.out, QString());

    result = tool({u"test"_qs, u"run"_qs, testPath(), u"--answers"_qs, u"1=9"_qs});
    QCOMPARE(result.status, 1);
    QVERIFY(result.err.contains(u"нет варианта 9"_qs));

    result = tool({u"nonsense"_qs});
    QCOMPARE(result.status, 2);
    QVERIFY(result.err.contains(u"Использование"_qs));
}

QTEST_GUILESS_MAIN(ToolTest)
#include "tst_tool.moc"
