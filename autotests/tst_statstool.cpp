/*
 * Drives the command-line tool through runTool and checks the exit status, standard output and
 * error text it returns. The tool gets m_dir as its home folder unless a test passes its own with
 * --home. The cases cover saving the teacher password from input and exporting the fixture's
 * result entries as CSV, with and without filters. They also cover a per-question table built from
 * answer journals written into a temporary home, and a paper run entered for a learner. Status 0
 * is success and 1 a refused or failed run. Status 2 comes from the export call that has no folder
 * argument.
 */
#include "answerjournal.h"
#include "resultsstore.h"
#include "userstore.h"
#include "teacherpassword.h"
#include "testfixtures.h"
#include "toolrunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class StatsToolTest : public QObject
{
    Q_OBJECT

private:
    // The tool's default home for every test here; teacherPasswordFromStandardInput saves its
    // password into it.
    QTemporaryDir m_dir;

    using Result = ToolResult;
    // Runs the tool in m_dir with the given arguments; the input is empty unless a test gives one.
    Result tool(const QStringList &arguments, const QByteArray &input = {})
    {
        return runTool(m_dir.path(), arguments, input);
    }

private Q_SLOTS:
    void teacherPasswordFromStandardInput();
    void emptyTeacherPasswordRefused();
    void exportAllAttempts();
    void exportFiltered_data();
    void exportFiltered();
    void exportWithoutUsersFolder();
    void exportForSpreadsheetsByDefault();
    void questionsOfATest_data();
    void questionsOfATest();
    void paperRunIsRecordedForTheLearner_data();
    void paperRunIsRecordedForTheLearner();
};

void StatsToolTest::teacherPasswordFromStandardInput()
{
    // The trailing newline ends the typed line; the check below expects the password without it.
    const Result result = tool({u"teacher"_qs, u"password"_qs}, "Учитель-1\n");
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.startsWith(u"Пароль учителя сохранён в "_qs));
    // The password is read back from the folder the tool used, with the trailing slash the other
    // homes here also get.
    QVERIFY(TeacherPassword(m_dir.path() + u'/').verify(u"Учитель-1"_qs));
}

void StatsToolTest::emptyTeacherPasswordRefused()
{
    // A separate home, so this check does not depend on anything another test saved in m_dir.
    QTemporaryDir other;
    const Result result = tool({u"--home"_qs, other.path(), u"teacher"_qs, u"password"_qs}, "\n");
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, u"Пароль учителя не может быть пустым\n"_qs);
    // A refused password leaves no settings file behind.
    QVERIFY(!QFile::exists(other.filePath(u"Settings.ini"_qs)));
}

void StatsToolTest::exportAllAttempts()
{
    // --comma puts "," between columns instead of the default ";" seen in
    // exportForSpreadsheetsByDefault.
    const Result result = tool({u"results"_qs, u"export"_qs, QStringLiteral(ORBIKAN_TEST_DATA "/stats"), u"--comma"_qs});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // Rows end with "\r\n", so splitting leaves an empty piece after the last row.
    const QStringList lines = result.out.split(u"\r\n"_qs);
    QCOMPARE(lines.size(), 13);  // the header, eleven entries and the end of the last line
    QCOMPARE(lines.first(), u"Класс,Ученик,Модуль,Тест,Дата и время,Баллы,Секунды,Оценка,Запись"_qs);
    QCOMPARE(lines[1], u"7А,Иванов,Алгебра 7,Дроби,06.12.2026 14:05:09,7,95,Хорошо,"_qs);
    QCOMPARE(lines[5], u"7А,Петрова,Алгебра 7,Дроби,01.10.2026 08:00:00,11,30,Хорошо,"_qs);
    // An entry whose text was not read into columns: points, seconds and grade stay empty, and the
    // raw text goes to "Запись", quoted because it holds a comma.
    QCOMPARE(lines[7], u"7А,Петрова,Алгебра 7,Дроби,02.10.2026 09:00:00,,,,\"(Дроби 09:00:00 02.10.2026)=отлично, проверено учителем\""_qs);
    // Here the test and date are empty, while points, seconds and grade were still taken from the
    // text after "=".
    QCOMPARE(lines[8], u"7А,Петрова,Алгебра 7,,,4,50,Удовлетворительно,Дроби вчера=Результаты тестирования: Всего 4 балла Время 50 секунд Удовлетворительно"_qs);
    QCOMPARE(lines.last(), QString());
}

void StatsToolTest::exportFiltered_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("rows");
    // --latest-best gives one row per learner and test: the attempt count, then date, points,
    // seconds and grade of the latest attempt and then of the best. Сидоров's two attempts give
    // 04.11 with 8 points as both latest and best; ПЕТРОВ has one attempt, so both halves repeat
    // it.
    QTest::newRow("one class, latest and best")
        << QStringList{u"--class"_qs, u"8Б"_qs, u"--latest-best"_qs}
        << QStringList{u"8Б,ПЕТРОВ,Физика,Сила,1,05.11.2026 11:11:11,-1,200,Повторите тему,05.11.2026 11:11:11,-1,200,Повторите тему,"_qs,
                       u"8Б,Сидоров,Физика,Сила,2,04.11.2026 15:00:00,8,65,Отлично,04.11.2026 15:00:00,8,65,Отлично,"_qs};
    QTest::newRow("one test")
        << QStringList{u"--module"_qs, u"Алгебра 7"_qs, u"--test"_qs, u"Уравнения"_qs}
        << QStringList{u"7А,Иванов,Алгебра 7,Уравнения,07.12.2026 10:00:00,3,120,Повторите тему,"_qs};
    // No entry of class 11В: only the header is printed, and it is removed below.
    QTest::newRow("nothing matches") << QStringList{u"--class"_qs, u"11В"_qs} << QStringList{};
}

void StatsToolTest::exportFiltered()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, rows);
    const Result result = tool(
        QStringList{u"results"_qs, u"export"_qs, QStringLiteral(ORBIKAN_TEST_DATA "/stats"), u"--comma"_qs} + options);
    QCOMPARE(result.status, 0);
    QStringList lines = result.out.split(u"\r\n"_qs);
    // The piece after the final "\r\n" must be empty; then the header is dropped so only data rows
    // are compared.
    QCOMPARE(lines.takeLast(), QString());
    lines.removeFirst();
    QCOMPARE(lines, rows);
}

void StatsToolTest::exportWithoutUsersFolder()
{
    QTemporaryDir empty;
    // A folder with no Users folder inside it.
    const Result result = tool({u"results"_qs, u"export"_qs, empty.path()});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith(u"Папка пользователей не найдена: "_qs), qPrintable(result.err));
    // Nothing is printed, not even the header, when the folder fails.
    QCOMPARE(result.out, QString());

    // Adding --grade does not change the failure status.
    QCOMPARE(tool({u"results"_qs, u"export"_qs, empty.path(), u"--grade"_qs}).status, 1);
    // With no folder argument at all the status is 2, set apart from the 1 of a folder that fails.
    QCOMPARE(tool({u"results"_qs, u"export"_qs}).status, 2);
}


// Russian spreadsheets open UTF-8 with a byte order mark and ";" in columns.
void StatsToolTest::exportForSpreadsheetsByDefault()
{
    const Result result = tool({u"results"_qs, u"export"_qs, QStringLiteral(ORBIKAN_TEST_DATA "/stats")});
    QCOMPARE(result.status, 0);
    const QStringList lines = result.out.split(u"\r\n"_qs);
    // The byte order mark comes once, as the first character of the header; the data row below has
    // none.
    QCOMPARE(lines.first(), u"\uFEFFКласс;Ученик;Модуль;Тест;Дата и время;Баллы;Секунды;Оценка;Запись"_qs);
    QCOMPARE(lines[1], u"7А;Иванов;Алгебра 7;Дроби;06.12.2026 14:05:09;7;95;Хорошо;"_qs);
}

void StatsToolTest::questionsOfATest_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    const QString module = u"Алгебра 7"_qs;
    // From the runs written below: both learners answered question 1, Петров with variant 1 for 1
    // point in 2 s and Сидоров with variant 2 for 0 points in 6 s. That gives 50 % of points, "2.
    // 2/6" as the frequent wrong answer at 50 %, and (2 + 6) / 2 = 4 s. Header cells holding a
    // comma are quoted.
    QTest::newRow("every class") << module << QStringList{u"Дроби"_qs, u"--comma"_qs} << 0
                                 << u"Вопрос,Текст,Ответили,\"Доля баллов, %\",Частый неверный ответ,\"Его доля, %\","
                                    u"\"Среднее время, с\"\r\n1,Сколько будет 1/2 + 1/4?,2,50,2. 2/6,50,4\r\n"
                                    u"2,Какая дробь больше?,1,100,,,3\r\n"
                                    u"3,Прослушайте задачу. Сколько пирога осталось?,0,,,,\r\n"_qs;
    // Only Сидоров is in 7Б: question 1 has one answer worth 0 points, and all of it is "2. 2/6".
    // The test is named with its ".ini" ending, and without --comma the output uses ";" and a byte
    // order mark.
    QTest::newRow("one class, for spreadsheets") << module << QStringList{u"Дроби.ini"_qs, u"--class"_qs, u"7Б"_qs} << 0
                                                 << u"\uFEFFВопрос;Текст;Ответили;Доля баллов, %;Частый неверный ответ;"
                                                    u"Его доля, %;Среднее время, с\r\n1;Сколько будет 1/2 + 1/4?;1;0;"
                                                    u"2. 2/6;100;6\r\n2;Какая дробь больше?;0;;;;\r\n"
                                                    u"3;Прослушайте задачу. Сколько пирога осталось?;0;;;;\r\n"_qs;
    QTest::newRow("no such test") << module << QStringList{u"Нет"_qs} << 1 << QString();
    // A module name that climbs out of the Modules folder is refused.
    QTest::newRow("module out of its folder") << u"../Алгебра 7"_qs << QStringList{u"Дроби"_qs} << 1 << QString();
    // 31.02.2026 is not a calendar date, so the --from value is refused.
    QTest::newRow("bad date") << module << QStringList{u"Дроби"_qs, u"--from"_qs, u"31.02.2026"_qs} << 1 << QString();
}

// Two learners' answers, written as a run leaves them; the table is the statistics program's.
void StatsToolTest::questionsOfATest()
{
    QFETCH(QString, module);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, out);
    QTemporaryDir home;
    const QString tests = home.filePath(u"Modules/Алгебра 7/Tests"_qs);
    QVERIFY(QDir().mkpath(tests) && QDir().mkpath(home.filePath(u"Users/7А"_qs)) && QDir().mkpath(home.filePath(u"Users/7Б"_qs)));
    writeTestFile(tests + u"/Дроби.ini"_qs, workedExample());
    // Writes one run into the journal of the learner's file under Users, with the same run key,
    // module, test file and test title for both learners. Each answer is {question, variant,
    // points, seconds}, as the paper run test below also shows.
    const auto takes = [&](const QString &learner, const RunAnswers &answers) {
        AnswerJournal(home.filePath(u"Users/"_qs + learner + u".ini"_qs))
            .record({u"(Сложение дробей 09:00:00 06.12.2026)"_qs, u"Алгебра 7"_qs, u"Дроби.ini"_qs,
                     u"Сложение дробей"_qs, AnswerJournal::printOf(tests + u"/Дроби.ini"_qs), answers});
    };
    // Петров skipped question 3 (variant 0), and Сидоров skipped questions 2 and 3. The table
    // counts a question only for learners with a nonzero variant, so question 2's time is Петров's
    // 3 s alone.
    takes(u"7А/Петров"_qs, {{1, 1, 1, 2}, {2, 1, 1, 3}, {3, 0, 0, 0}});
    takes(u"7Б/Сидоров"_qs, {{1, 2, 0, 6}, {2, 0, 0, 1}, {3, 0, 0, 0}});

    const Result result = tool(QStringList{u"--home"_qs, home.path(), u"results"_qs, u"questions"_qs, module} + options);
    QCOMPARE(result.status, status);
    QCOMPARE(result.out, out);
    // Error text appears exactly on the rows that fail.
    QCOMPARE(result.err.isEmpty(), status == 0);
}

void StatsToolTest::paperRunIsRecordedForTheLearner_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("testsFolder");
    QTest::addColumn<int>("status");
    QTest::newRow("a learner of the class") << u"Петров"_qs << u"Tests"_qs << 0;
    // Сидоров has no profile in 7А; only Петров gets a password below.
    QTest::newRow("nobody of that name") << u"Сидоров"_qs << u"Tests"_qs << 1;
    // "../7А/Петров" would lead back to Петров's own file, yet a surname with a path in it is
    // refused.
    QTest::newRow("a surname out of its folder") << u"../7А/Петров"_qs << u"Tests"_qs << 1;
    // The test file lies in "Черновики" rather than in the module's Tests folder.
    QTest::newRow("a test outside a module") << u"Петров"_qs << u"Черновики"_qs << 1;
}

// A test taken on paper, entered by the teacher: the questions in file order, the result in the
// learner's file and the answers in the journal, without time per question.
void StatsToolTest::paperRunIsRecordedForTheLearner()
{
    QFETCH(QString, surname);
    QFETCH(QString, testsFolder);
    QFETCH(int, status);
    QTemporaryDir home;
    const QString classFolder = home.filePath(u"Users/7А"_qs);
    const QString test = home.filePath(u"Modules/Алгебра 7/"_qs + testsFolder + u"/Дроби.ini"_qs);
    QVERIFY(QDir().mkpath(classFolder) && QDir().mkpath(QFileInfo(test).path()));
    writeTestFile(test, workedExample());
    // Gives Петров a profile in 7А; the refusal for Сидоров relies on his having none.
    UserStore(home.path()).SetPassword(classFolder, u"Петров"_qs, u"п"_qs);

    // Answers are given as question=variant; with the worked example they score 1, 0 and 1, which
    // makes the 2 points in the expected line, and 50 seconds covers the whole run.
    const Result result = tool({u"--home"_qs, home.path(), u"test"_qs, u"run"_qs, test, u"--answers"_qs,
                                u"1=1,2=2,3=1"_qs, u"--seconds"_qs, u"50"_qs, u"--record"_qs, u"7А"_qs, surname});
    QCOMPARE(result.status, status);
    ProfileFile learner(classFolder + u"/Петров.ini"_qs);
    const QList<ResultEntry> entries = ResultsStore(learner).entries(u"Алгебра 7"_qs);
    const QList<JournalRun> runs = AnswerJournal(learner.path()).read().runs;
    // A refused run must say why and must write neither a result entry nor a journal run.
    if (status != 0) {
        QVERIFY(!result.err.isEmpty());
        QVERIFY(entries.isEmpty() && runs.isEmpty());
        return;
    }
    QCOMPARE(result.out, u"Результаты тестирования: Всего 2 балла Время 50 секунд Хорошо\n"_qs);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].value, u"Результаты тестирования: Всего 2 балла Время 50 секунд Хорошо"_qs);
    QCOMPARE(runs.size(), 1);
    // The journal run and the result entry share one key, which ties the answers to the result.
    QCOMPARE(runs[0].key, entries[0].key);
    QCOMPARE(runs[0].module, u"Алгебра 7"_qs);
    QCOMPARE(runs[0].testFile, u"Дроби.ini"_qs);
    // Each answer keeps the question number, the chosen variant and its points, with 0 seconds
    // because a paper run has no time per question.
    QCOMPARE(runs[0].answers, (RunAnswers{{1, 1, 1, 0}, {2, 2, 0, 0}, {3, 1, 1, 0}}));
}

QTEST_GUILESS_MAIN(StatsToolTest)
#include "tst_statstool.moc"
