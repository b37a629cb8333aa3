// What the test run refuses, row by row, and test check refusing each row beforehand: a file the
// check passes can be taken to its end, and one it refuses stops the run where the check said.

#include "creatorfixtures.h"
#include "testchecker.h"
#include "testclock.h"
#include "testrun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The run's word for a question it shows with no variant to choose, so that OK never enables.
const QString noVariantToChoose = u"(no variant to choose)"_qs;

// What stops a learner who takes the test, answering variant 1 every time: the first message the
// run shows, or that no variant can be chosen; empty when the run reaches its result.
QString runRefusal(const QString &path)
{
    // The test's own clock and scripted random source are used, so each row's run takes the same
    // path every time it is run.
    FixedClock clock;
    ScriptedRandom random; // counting upward, it reaches every question left
    TTestRun run(clock, random);
    // A file refused at opening, such as one with no questions, leaves its message in view().error
    // before any question shows, so the function returns before Confirm.
    run.Open(path);
    if (!run.view().error.isEmpty())
        return run.view().error;
    // Confirm from the opening view starts the test; until then no question is being answered.
    run.Confirm();
    // The loop ends on the first message or once the state leaves Answering; for a file the check
    // passes, that is the result, and the function returns empty.
    while (run.view().error.isEmpty() && run.view().state == RunState::Answering) {
        run.Select(1);
        // With no variants, Select(1) leaves OK disabled, and the state stays Answering with no
        // error. Without this return the loop would never end.
        if (!run.view().okEnabled)
            return noVariantToChoose;
        run.Confirm();
    }
    // Empty when the result was reached; otherwise the message that stopped the loop.
    return run.view().error;
}

// Only problems marked stopsRun are kept, so warnings that let the run go on do not count. Each
// line() has the "[section] key: message" form the rows expect.
QStringList checkRefusals(const QString &path)
{
    QStringList lines;
    for (const TestProblem &problem : TestChecker::check(path)) {
        if (problem.stopsRun)
            lines << problem.line();
    }
    return lines;
}

using Change = QList<TestValue>;

}

// Puts a run and the check side by side on the same file, so the two can be compared row by row.
class RunRefusalsTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole class; every row writes its test to the same path inside it.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void checkRefusesWhatTheRunRefuses_data();
    void checkRefusesWhatTheRunRefuses();
    void missingFileIsRefusedByBoth();
};

// Each row is a list of changes to the worked example, then the run's message, then the check's
// line. Both are empty when nothing stops the run.
void RunRefusalsTest::checkRefusesWhatTheRunRefuses_data()
{
    const QString g = TestKeys::General;
    const QString l = TestKeys::Levels;
    const QString q1 = TestKeys::question(1), q2 = TestKeys::question(2), q3 = TestKeys::question(3);
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("check");
    // The unchanged worked example: the run reaches its result, and the check finds nothing that
    // stops it.
    QTest::newRow("the worked example") << Change{} << QString() << QString();
    // The run shows the profile reader's integer-conversion message as it is, while the check puts
    // its own wording under the section and key.
    QTest::newRow("question count in words")
        << Change{{g, TestKeys::QuestionCount, u"три"_qs}} << u"'три' is not a valid integer value"_qs
        << u"[Общая информация] Кол-во вопросов: «три» — не целое число"_qs;
    QTest::newRow("no questions")
        << Change{{g, TestKeys::QuestionCount, u"0"_qs}} << u"В тесте должно быть от 1 до 255 вопросов, а указано 0"_qs
        << u"[Общая информация] Кол-во вопросов: В тесте должно быть от 1 до 255 вопросов, а указано 0"_qs;
    // 0 and 256 sit just outside the allowed range of 1 to 255, one on each side.
    QTest::newRow("256 questions")
        << Change{{g, TestKeys::QuestionCount, u"256"_qs}} << u"В тесте должно быть от 1 до 255 вопросов, а указано 256"_qs
        << u"[Общая информация] Кол-во вопросов: В тесте должно быть от 1 до 255 вопросов, а указано 256"_qs;
    // The variant maximum is allowed from 0 to 254, so 255 is the first value refused.
    QTest::newRow("variant maximum 255")
        << Change{{g, TestKeys::VariantMaximum, u"255"_qs}}
        << u"Наибольшее число вариантов ответа должно быть от 0 до 254, а указано 255"_qs
        << u"[Общая информация] Макс. кол-во вар. ответов: Наибольшее число вариантов ответа должно быть от 0 до 254, а указано 255"_qs;
    QTest::newRow("no grading level")
        << Change{{l, TestKeys::LevelCount, u"0"_qs}} << u"В тесте должно быть от 1 до 255 уровней оценки, а указано 0"_qs
        << u"[Уровни оценки] Количество: В тесте должно быть от 1 до 255 уровней оценки, а указано 0"_qs;
    QTest::newRow("negative time")
        << Change{{g, TestKeys::TimeLimit, u"-1"_qs}} << u"Время теста не может быть отрицательным, а указано -1"_qs
        << u"[Общая информация] Время: Время теста не может быть отрицательным, а указано -1"_qs;
    // An empty value gets the same run message as a question the file lacks.
    QTest::newRow("no time") << Change{{g, TestKeys::TimeLimit, QString()}} << u"'' is not a valid integer value"_qs
                             << u"[Общая информация] Время: «» — не целое число"_qs;
    QTest::newRow("level points in words")
        << Change{{l, TestKeys::levelPoints(2), u"два"_qs}} << u"'два' is not a valid integer value"_qs
        << u"[Уровни оценки] Баллы для уровня 2: «два» — не целое число"_qs;
    QTest::newRow("99999999 variants")
        << Change{{q2, TestKeys::VariantCount, u"99999999"_qs}}
        << u"В вопросе 2 указано 99999999 вариантов ответа, а в тесте их не больше 3"_qs
        << u"[Вопрос 2] Кол-во вариантов: В вопросе 2 указано 99999999 вариантов ответа, а в тесте их не больше 3"_qs;
    // Written in $-hex, 2147483647 is the largest int, and both messages show it in decimal. The
    // worked example's maximum of 3 is the bound.
    QTest::newRow("$7FFFFFFF variants")
        << Change{{q2, TestKeys::VariantCount, u"$7FFFFFFF"_qs}}
        << u"В вопросе 2 указано 2147483647 вариантов ответа, а в тесте их не больше 3"_qs
        << u"[Вопрос 2] Кол-во вариантов: В вопросе 2 указано 2147483647 вариантов ответа, а в тесте их не больше 3"_qs;
    QTest::newRow("more variants than the maximum")
        << Change{{q2, TestKeys::VariantCount, u"4"_qs}} << u"В вопросе 2 указано 4 вариантов ответа, а в тесте их не больше 3"_qs
        << u"[Вопрос 2] Кол-во вариантов: В вопросе 2 указано 4 вариантов ответа, а в тесте их не больше 3"_qs;
    // A count of -1 gets the same message as one that is too large.
    QTest::newRow("negative variants")
        << Change{{q2, TestKeys::VariantCount, u"-1"_qs}} << u"В вопросе 2 указано -1 вариантов ответа, а в тесте их не больше 3"_qs
        << u"[Вопрос 2] Кол-во вариантов: В вопросе 2 указано -1 вариантов ответа, а в тесте их не больше 3"_qs;
    // The run raises no error here; it shows question 2 with OK disabled, which is why runRefusal
    // returns noVariantToChoose.
    QTest::newRow("a question without variants")
        << Change{{q2, TestKeys::VariantCount, u"0"_qs}} << noVariantToChoose
        << u"[Вопрос 2] Кол-во вариантов: В вопросе 2 нет вариантов ответа: на него нельзя ответить, тест закончится только по времени"_qs;
    QTest::newRow("variant points in words")
        << Change{{q3, TestKeys::variantPoints(1), u"x"_qs}} << u"'x' is not a valid integer value"_qs
        << u"[Вопрос 3] Баллы за вариант 1: «x» — не целое число"_qs;
    // The file has only three questions, so question 4's variant count reads as empty in the run,
    // and the check names question 4.
    QTest::newRow("a question the file lacks")
        << Change{{g, TestKeys::QuestionCount, u"4"_qs}} << u"'' is not a valid integer value"_qs
        << u"[Вопрос 4] Кол-во вариантов: «» — не целое число"_qs;
    QTest::newRow("a picture outside the test's folder")
        << Change{{q1, TestKeys::Picture, u"..\\..\\x.jpg"_qs}}
        << u"Файл «..\\..\\x.jpg» не открыт: файлы вопросов должны лежать в папке теста"_qs
        << u"[Вопрос 1] Иллюстрация: Файл «..\\..\\x.jpg» не открыт: файлы вопросов должны лежать в папке теста"_qs;
    QTest::newRow("a media file by absolute path")
        << Change{{q3, TestKeys::Media, u"/etc/passwd"_qs}}
        << u"Файл «/etc/passwd» не открыт: файлы вопросов должны лежать в папке теста"_qs
        << u"[Вопрос 3] Медиа-файл: Файл «/etc/passwd» не открыт: файлы вопросов должны лежать в папке теста"_qs;
}

void RunRefusalsTest::checkRefusesWhatTheRunRefuses()
{
    QFETCH(Change, change);
    QFETCH(QString, run);
    QFETCH(QString, check);
    TestValues test = workedExample();
    // Changes are applied in order onto a copy of the worked example, each through with().
    for (const TestValue &value : change)
        test = with(test, value.section, value.key, value.value);
    // The Cyrillic file name puts a non-ASCII path through both the run and the check.
    const QString path = m_dir.filePath(QStringLiteral("Дроби.ini"));
    writeTestFileAtOnce(path, test);
    QCOMPARE(runRefusal(path), run);
    // An empty check column means no lines at all; otherwise the check must give exactly that one
    // line.
    QCOMPARE(checkRefusals(path), check.isEmpty() ? QStringList() : QStringList{check});
}

// The window's run says what the platform's profile reader would say of an empty value; the
// check names the file.
void RunRefusalsTest::missingFileIsRefusedByBoth()
{
    const QString path = m_dir.filePath(QStringLiteral("нет.ini"));
    // No row writes this file name, so the file never exists in the folder.
    QCOMPARE(runRefusal(path), u"'' is not a valid integer value"_qs);
    QCOMPARE(checkRefusals(path), QStringList{u"файл теста не найден"_qs});
}

QTEST_GUILESS_MAIN(RunRefusalsTest)
#include "tst_runrefusals.moc"
