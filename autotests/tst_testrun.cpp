/*
 * Drives TTestRun, the run of one test, the way its window would: Open, then Confirm, Select, Tick
 * and TimeOut calls, each step checked against the TestView it exposes. A FixedClock and a
 * ScriptedRandom are handed in, so a case sets the draws through a script and the seconds shown
 * follow its Tick calls, while a recorder lambda collects each result the run stores. init empties
 * the recordings and the script before every case.
 */
#include "testclock.h"
#include "testfixtures.h"
#include "testrun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct Recorded
{
    QString title;
    QString text;
};

}

class TestRunTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    FixedClock m_clock;
    // Returns the values in its script to the run's draws; a case fills it before the draws it
    // wants to steer.
    ScriptedRandom m_random;
    QList<Recorded> m_recorded;

    // Always the same file in a Tests folder, created first; the views' picture and media paths
    // point into this folder.
    QString write(const TestValues &values)
    {
        const QString path = m_dir.filePath(QStringLiteral("Tests/test.ini"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("Tests")));
        writeTestFile(path, values);
        return path;
    }
    // A new run per call, sharing the case's clock and random source, with the recorder set before
    // Open.
    std::unique_ptr<TTestRun> open(const TestValues &values)
    {
        auto run = std::make_unique<TTestRun>(m_clock, m_random);
        run->setRecorder([this](const QString &title, const QString &text) { m_recorded.append({title, text}); });
        run->Open(write(values));
        return run;
    }
    // QVERIFY here returns from this helper only, so after a failure the calling case goes on with
    // its next step.
    static void answer(TTestRun &run, int variant)
    {
        run.Select(variant);
        QVERIFY(run.view().okEnabled);
        run.Confirm();
    }

private Q_SLOTS:
    void init();
    void workedExampleFromStartToRecord();
    void grading_data();
    void grading();
    void totalWrapsAtThirtyTwoBits();
    void pluralForm_data();
    void pluralForm();
    void progressRounding_data();
    void progressRounding();
    void timeOutIgnoresUnconfirmedChoice();
    void questionWithoutVariantsEndsOnlyByTime();
    void zeroLimit();
    void brokenFilesCanAlwaysBeLeft_data();
    void brokenFilesCanAlwaysBeLeft();
    void questionFilesMustStayInTheTestsFolder();
    void mediaOutlivesTheRun();
    void selectionOnlyOfShownVariants();
};

void TestRunTest::init()
{
    m_recorded.clear();
    m_random.script.clear();
}

void TestRunTest::workedExampleFromStartToRecord()
{
    auto run = open(workedExample());
    const TestView &view = run->view();
    QCOMPARE(view.windowTitle, u"Test - Сложение дробей"_qs);
    QCOMPARE(view.text, u"Три вопроса, две минуты. Выберите один ответ."_qs);
    QCOMPARE(view.countdown, u"120"_qs);
    QCOMPARE(view.variants.size(), 3);
    QCOMPARE(view.state, RunState::Ready);
    QVERIFY(view.okEnabled);
    QVERIFY(!view.timersRunning);
    // The time-out is the limit plus one second: 120 s gives 121000 ms.
    QCOMPARE(view.timeOutMs, 121000);
    QVERIFY(view.error.isEmpty());

    m_random.script = {0, 2}; // question 1 is shown: the draw then tries 1 (shown) and picks 3
    run->Confirm();
    QCOMPARE(view.state, RunState::Answering);
    QCOMPARE(view.text, u"Вопрос №1/3:\nСколько будет 1/2 + 1/4?"_qs);
    QCOMPARE(view.variants[0].text, u"3/4"_qs);
    QVERIFY(view.variants[2].visible);
    QVERIFY(view.pictureVisible);
    QVERIFY(view.picturePath.endsWith(u"/Tests/круг.jpg"_qs));
    QVERIFY(!view.mediaEnabled);
    QVERIFY(!view.okEnabled);
    QVERIFY(view.timersRunning);

    answer(*run, 1);
    // Progress is answered questions as a rounded percent: 1 of 3 gives 33, then 2 of 3, 66.7,
    // gives 67.
    QCOMPARE(view.progress, 33);
    QCOMPARE(view.text, u"Вопрос №2/3:\nПрослушайте задачу. Сколько пирога осталось?"_qs);
    QVERIFY(!view.pictureVisible);
    QVERIFY(view.mediaEnabled);
    QVERIFY(view.mediaPath.endsWith(u"/Tests/задача3.wav"_qs));
    QCOMPARE(view.selected, 0);

    answer(*run, 2);
    QCOMPARE(view.progress, 67);
    QCOMPARE(view.text, u"Вопрос №3/3:\nКакая дробь больше?"_qs);
    QVERIFY(!view.variants[2].visible);

    for (int second = 0; second < 45; ++second)
        run->Tick();
    QCOMPARE(view.countdown, u"75"_qs);
    // 45 of 120 seconds is 37.5 %, expected as 38, with 62 remaining; halves go to the even
    // neighbour, as in the progress rows.
    QCOMPARE(view.elapsedPercent, 38);
    QCOMPARE(view.remainingPercent, 62);

    answer(*run, 1);
    QCOMPARE(view.state, RunState::Finished);
    QCOMPARE(view.progress, 100);
    // The line joins the total with the word agreeing with it, the elapsed seconds and the reached
    // level's name.
    QCOMPARE(view.text, u"Результаты тестирования: Всего 2 балла Время 45 секунд Хорошо"_qs);
    QVERIFY(view.okEnabled);
    QVERIFY(!view.timersRunning);
    QVERIFY(!view.mediaEnabled);
    QCOMPARE(m_recorded.size(), 1);
    QCOMPARE(m_recorded[0].title, u"Сложение дробей"_qs);
    QCOMPARE(m_recorded[0].text, view.text);

    QVERIFY(!run->MayClose());
    // Ticks and a late time-out after the finish record no second result.
    run->Tick();
    run->TimeOut();
    QCOMPARE(m_recorded.size(), 1);
    // Confirming the result ends the run: the view is marked closing, the state goes back to Ready
    // and the title loses the test name.
    run->Confirm();
    QVERIFY(view.closing);
    QVERIFY(run->MayClose());
    QCOMPARE(view.state, RunState::Ready);
    QCOMPARE(view.windowTitle, u"Test"_qs);
}

void TestRunTest::grading_data()
{
    // Levels are named by their 1-based number, so the result line ends with the number of the
    // level reached.
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("minimums");
    QTest::addColumn<QString>("grade");
    QTest::newRow("equal to a minimum") << 2 << QList<int>{3, 2, 0} << u"2"_qs;
    QTest::newRow("above the best") << 9 << QList<int>{3, 2, 0} << u"1"_qs;
    QTest::newRow("below every minimum: last level") << -1 << QList<int>{3, 2, 0} << u"3"_qs;
    // Levels 2 and 3 both need 2, so a total of 2 reaches both and level 2 is chosen.
    QTest::newRow("same minimum: lower number wins") << 2 << QList<int>{5, 2, 2} << u"2"_qs;
    // A total of 7 reaches both 0 and 5, and the first listed level wins over the one with the
    // higher minimum.
    QTest::newRow("ascending minimums: first reachable") << 7 << QList<int>{0, 5} << u"1"_qs;
    // A single level is given even to a total below its minimum, -5 under 10.
    QTest::newRow("one level") << -5 << QList<int>{10} << u"1"_qs;
}

void TestRunTest::grading()
{
    QFETCH(int, total);
    QFETCH(QList<int>, minimums);
    QFETCH(QString, grade);
    QList<QPair<QString, int>> levels;
    for (int l = 0; l < minimums.size(); ++l)
        levels.append({QString::number(l + 1), minimums[l]});
    // The one variant is worth the row's total, so confirming it gives exactly that total.
    auto run = open(oneQuestion(total, levels));
    run->Confirm();
    answer(*run, 1);
    QVERIFY2(run->view().text.endsWith(u' ' + grade), qPrintable(run->view().text));
}

// Points near the 32-bit limits, as a damaged or hostile test may hold: the total wraps as a
// 32-bit number does, instead of overflowing.
void TestRunTest::totalWrapsAtThirtyTwoBits()
{
    const QString q2 = TestKeys::question(2);
    TestValues values = with(oneQuestion(2000000000, {{u"Все"_qs, 0}}), TestKeys::General, TestKeys::QuestionCount, u"2"_qs);
    values = with(values, q2, TestKeys::Text, u"Вопрос"_qs);
    values = with(values, q2, TestKeys::VariantCount, u"1"_qs);
    values = with(values, q2, TestKeys::variant(1), u"Ответ"_qs);
    values = with(values, q2, TestKeys::variantPoints(1), u"2000000000"_qs);
    auto run = open(values);
    run->Confirm();
    answer(*run, 1);
    answer(*run, 1);
    // 2000000000 twice is 4000000000; less 2^32, 4294967296, that is -294967296, which takes the
    // form баллов.
    QCOMPARE(run->view().text, u"Результаты тестирования: Всего -294967296 баллов Время 0 секунд Все"_qs);
}

void TestRunTest::pluralForm_data()
{
    // Last digit 1 takes the first form, 2 to 4 the second and the rest the third, except that
    // endings 11 to 14 always take the third: 21 балл, 104 балла, 111 баллов.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    QTest::newRow("0") << 0 << u"баллов"_qs;
    QTest::newRow("1") << 1 << u"балл"_qs;
    QTest::newRow("2") << 2 << u"балла"_qs;
    QTest::newRow("5") << 5 << u"баллов"_qs;
    QTest::newRow("11") << 11 << u"баллов"_qs;
    QTest::newRow("12") << 12 << u"баллов"_qs;
    QTest::newRow("14") << 14 << u"баллов"_qs;
    QTest::newRow("20") << 20 << u"баллов"_qs;
    QTest::newRow("21") << 21 << u"балл"_qs;
    QTest::newRow("104") << 104 << u"балла"_qs;
    QTest::newRow("111") << 111 << u"баллов"_qs;
    QTest::newRow("-2") << -2 << u"балла"_qs;
    QTest::newRow("-11") << -11 << u"баллов"_qs;
    // -2147483648 has no positive int counterpart; its last digit 8 gives the third form.
    QTest::newRow("smallest int") << int(-2147483647 - 1) << u"баллов"_qs;
}

void TestRunTest::pluralForm()
{
    QFETCH(int, n);
    QFETCH(QString, word);
    QCOMPARE(TTestRun::PluralForm(n, u"балл"_qs, u"балла"_qs, u"баллов"_qs), word);
}

void TestRunTest::progressRounding_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<QList<int>>("progressAfterEach");
    // Halves go to the even neighbour: 12.5 to 12, 37.5 to 38, 62.5 to 62, 87.5 to 88.
    QTest::newRow("eight") << 8 << QList<int>{12, 25, 38, 50, 62, 75, 88, 100};
    QTest::newRow("three") << 3 << QList<int>{33, 67, 100};
}

void TestRunTest::progressRounding()
{
    QFETCH(int, questions);
    QFETCH(QList<int>, progressAfterEach);
    // Question 1 is worth one point; questions 2 onward are added with one variant worth one point
    // each, so the final total equals the question count.
    TestValues values = oneQuestion(1, {{u"Все"_qs, 0}});
    values = with(values, TestKeys::General, TestKeys::QuestionCount, QString::number(questions));
    for (int q = 2; q <= questions; ++q) {
        values.append({TestKeys::question(q), TestKeys::VariantCount, u"1"_qs});
        values.append({TestKeys::question(q), TestKeys::variantPoints(1), u"1"_qs});
    }
    auto run = open(values);
    run->Confirm();
    for (const int expected : progressAfterEach) {
        answer(*run, 1);
        QCOMPARE(run->view().progress, expected);
    }
    QVERIFY(run->view().text.startsWith(QStringLiteral("Результаты тестирования: Всего %1 ").arg(questions)));
}

void TestRunTest::timeOutIgnoresUnconfirmedChoice()
{
    auto run = open(workedExample());
    run->Confirm();
    answer(*run, 1);
    run->Select(1);
    for (int second = 0; second < 121; ++second)
        run->Tick();
    // 121 ticks pass the 120-second limit by one: the countdown shows -1 and the remaining percent
    // goes below zero.
    QCOMPARE(run->view().countdown, u"-1"_qs);
    QCOMPARE(run->view().remainingPercent, -1);
    run->TimeOut();
    const TestView &view = run->view();
    QCOMPARE(view.state, RunState::Finished);
    // Only the confirmed first answer counts: 1 point, and 121 takes the form секунда.
    QCOMPARE(view.text, u"Результаты тестирования: Всего 1 балл Время 121 секунда Повторите тему"_qs);
    QCOMPARE(view.progress, 33);
    QVERIFY(view.okEnabled);
    QVERIFY(!view.timersRunning);
    QVERIFY(std::none_of(view.variants.cbegin(), view.variants.cend(), [](const VariantRow &row) { return row.visible; }));
    QCOMPARE(m_recorded.size(), 1);
}

void TestRunTest::questionWithoutVariantsEndsOnlyByTime()
{
    // A variant count of 0 leaves nothing to select, so Select and Confirm change nothing and only
    // TimeOut can end the run.
    auto run = open(with(oneQuestion(1, {{u"Все"_qs, 0}}), TestKeys::question(1), TestKeys::VariantCount, u"0"_qs));
    run->Confirm();
    run->Select(1);
    QVERIFY(!run->view().okEnabled);
    run->Confirm();
    QCOMPARE(run->view().state, RunState::Answering);
    run->TimeOut();
    QCOMPARE(run->view().text, u"Результаты тестирования: Всего 0 баллов Время 0 секунд Все"_qs);
}

void TestRunTest::zeroLimit()
{
    auto run = open(oneQuestion(1, {{u"Все"_qs, 0}}, 0));
    // A zero limit still gets a 1000 ms time-out, the limit plus one second.
    QCOMPARE(run->view().timeOutMs, 1000);
    QCOMPARE(run->view().countdown, u"0"_qs);
    run->Confirm();
    run->Tick();
    QCOMPARE(run->view().countdown, u"-1"_qs);
    // After one tick elapsed is expected as 100 and remaining as 0, not beyond.
    QCOMPARE(run->view().elapsedPercent, 100);
    QCOMPARE(run->view().remainingPercent, 0);
    run->TimeOut();
    QCOMPARE(run->view().state, RunState::Finished);
}

void TestRunTest::brokenFilesCanAlwaysBeLeft_data()
{
    QTest::addColumn<TestValues>("values");
    // True when the error shows once Open returns; false when it shows only once Confirm loads the
    // first question.
    QTest::addColumn<bool>("failsAtOpen");
    QTest::addColumn<QString>("message");
    const TestValues example = workedExample();
    const QString g = TestKeys::General;
    // With no file every value reads as empty, so the first integer read fails on ''.
    QTest::newRow("missing file") << TestValues() << true << u"'' is not a valid integer value"_qs;
    QTest::newRow("text for a count") << with(example, g, TestKeys::QuestionCount, u"три"_qs) << true
                                      << u"'три' is not a valid integer value"_qs;
    QTest::newRow("no questions") << with(example, g, TestKeys::QuestionCount, u"0"_qs) << true
                                  << u"В тесте должно быть от 1 до 255 вопросов, а указано 0"_qs;
    QTest::newRow("256 questions") << with(example, g, TestKeys::QuestionCount, u"256"_qs) << true
                                   << u"В тесте должно быть от 1 до 255 вопросов, а указано 256"_qs;
    QTest::newRow("255 variants") << with(example, g, TestKeys::VariantMaximum, u"255"_qs) << true
                                  << u"Наибольшее число вариантов ответа должно быть от 0 до 254, а указано 255"_qs;
    QTest::newRow("no level") << with(example, TestKeys::Levels, TestKeys::LevelCount, u"0"_qs) << true
                              << u"В тесте должно быть от 1 до 255 уровней оценки, а указано 0"_qs;
    QTest::newRow("negative time") << with(example, g, TestKeys::TimeLimit, u"-5"_qs) << true
                                   << u"Время теста не может быть отрицательным, а указано -5"_qs;
    QTest::newRow("level points text") << with(example, TestKeys::Levels, TestKeys::levelPoints(3), u"ноль"_qs) << true
                                       << u"'ноль' is not a valid integer value"_qs;
    QTest::newRow("more variants than the maximum")
        << with(example, TestKeys::question(1), TestKeys::VariantCount, u"4"_qs) << false
        << u"В вопросе 1 указано 4 вариантов ответа, а в тесте их не больше 3"_qs;
    QTest::newRow("empty points") << with(example, TestKeys::question(1), TestKeys::variantPoints(2), QString()) << false
                                  << u"'' is not a valid integer value"_qs;
}

void TestRunTest::brokenFilesCanAlwaysBeLeft()
{
    QFETCH(TestValues, values);
    QFETCH(bool, failsAtOpen);
    QFETCH(QString, message);
    auto run = open(values);
    // Faults inside a question leave Open without error; Confirm starts the run and meets them.
    if (!failsAtOpen) {
        QVERIFY(run->view().error.isEmpty());
        run->Confirm();
    }
    QCOMPARE(run->view().error, message);
    // An error keeps OK on and the timers stopped, and the run does not close until that error is
    // confirmed.
    QVERIFY(run->view().okEnabled);
    QVERIFY(!run->view().timersRunning);
    QVERIFY(!run->MayClose());
    // Tick and Select do nothing here; Confirm ends the run without recording a result.
    run->Tick();
    run->Select(1);
    run->Confirm();
    QVERIFY(run->view().closing);
    QVERIFY(run->MayClose());
    QVERIFY(m_recorded.isEmpty());

    // The next run of a good file starts afresh.
    run->Open(write(workedExample()));
    QVERIFY(run->view().error.isEmpty());
    QVERIFY(!run->MayClose());
    run->Confirm();
    QCOMPARE(run->view().state, RunState::Answering);
}

void TestRunTest::questionFilesMustStayInTheTestsFolder()
{
    // A relative name climbing out of the Tests folder and an absolute path are both refused, and
    // the error names each.
    TestValues values = with(workedExample(), TestKeys::question(1), TestKeys::Picture, u"../../Users/7А/Иванов.ini"_qs);
    values = with(values, TestKeys::question(1), TestKeys::Media, u"/etc/passwd"_qs);
    auto run = open(values);
    run->Confirm();
    const TestView &view = run->view();
    QVERIFY(view.error.contains(u"../../Users/7А/Иванов.ini"_qs));
    QVERIFY(view.error.contains(u"/etc/passwd"_qs));
    QVERIFY(!view.pictureVisible);
    QVERIFY(!view.mediaEnabled);
    // The error belongs to that question: answering it moves on, and the next view has no error.
    answer(*run, 1);
    QCOMPARE(view.state, RunState::Answering);
    QVERIFY(view.error.isEmpty());
}

void TestRunTest::mediaOutlivesTheRun()
{
    // An upper-case extension is still taken as media.
    TestValues values = with(oneQuestion(1, {{u"Все"_qs, 0}}), TestKeys::question(1), TestKeys::Media, u"Звук.WAV"_qs);
    auto run = open(values);
    run->Confirm();
    QVERIFY(run->view().mediaEnabled);
    run->TimeOut();
    QVERIFY(run->view().mediaEnabled);
    run->Confirm();
    run->Open(write(workedExample()));
    // Media stays enabled through the time-out, the close and the next Open, and the path still
    // names the earlier file.
    QVERIFY(run->view().mediaEnabled);
    QVERIFY(run->view().mediaPath.endsWith(u"/Tests/Звук.WAV"_qs));
}

void TestRunTest::selectionOnlyOfShownVariants()
{
    auto run = open(workedExample());
    run->Select(1);
    QCOMPARE(run->view().selected, 0);
    run->Confirm();
    // 0, 4 past the three shown rows, -1 and 255 are all ignored.
    for (const int hidden : {0, 4, -1, 255})
        run->Select(hidden);
    QCOMPARE(run->view().selected, 0);
    QVERIFY(!run->view().okEnabled);
    run->Select(3);
    run->Select(2);
    QCOMPARE(run->view().selected, 2);
}

QTEST_GUILESS_MAIN(TestRunTest)
#include "tst_testrun.moc"
