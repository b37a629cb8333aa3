/*
 * Qt Test suite that drives the TTest test-taking window from the outside. It finds the window's
 * controls by object name, then clicks them, types keys, and calls its timer handlers directly.
 * The window is given a fixed clock, a scripted random source, a recording media player and a
 * shared session, and the suite watches every message it raises. init builds a fresh temporary
 * module folder with an empty Tests folder, a learner file and a picture, then makes a new window.
 * Each test writes a test file, shows the window and steps through a run. It checks the text
 * shown, the gauges, the timers, the results store and the answer journal. CoolBtn1's tag marks
 * the phase: 0 before the start, 1 while answering, 2 once the result is shown.
 */
#include "accountdata.h"
#include "answerjournal.h"
#include "bargauge.h"
#include "findcontrol.h"
#include "imagepanel.h"
#include "leddisplay.h"
#include "mediapanel.h"
#include "messages.h"
#include "recordingmediaplayer.h"
#include "resultsstore.h"
#include "session.h"
#include "taskbar.h"
#include "testclock.h"
#include "testfixtures.h"
#include "ttest.h"
#include "variantrows.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Used as the session's module name and as the key under which recorded results are read back.
const QString moduleName = QStringLiteral("Математика");
// The sample tests that come with the data, found relative to the test data folder;
// sampleTestsFromStartToRecord runs copies of them.
const QString sampleTests = QStringLiteral(ORBIKAN_TEST_DATA "/../../data/Modules/Пример/Tests");
// Every test writes its test under this one name, which init hands to the window with setTest.
const QString testFileName = QStringLiteral("Дроби.ini");

// The worked example with a sound on question 1 instead of question 3.
TestValues soundOnFirstQuestion()
{
    return with(workedExample(), TestKeys::question(1), TestKeys::Media, QStringLiteral("задача1.wav"));
}

// The two pairs give the verdicts that end the result line: the tests below expect 1 point to end
// in Зачёт and 0 points in Незачёт. `limit` is the time allowed in seconds.
TestValues passOrFail(int limit = 60)
{
    return oneQuestion(1, {{QStringLiteral("Зачёт"), 1}, {QStringLiteral("Незачёт"), 0}}, limit);
}

// A test of one question with `variants` variants, where `maximum` are allowed.
TestValues variantsOfMaximum(int variants, int maximum)
{
    // VariantMaximum sets how many rows the window builds and VariantCount how many question 1
    // fills; every variant is worth 0, because only the layout is checked.
    TestValues values = with(passOrFail(), TestKeys::General, TestKeys::VariantMaximum, QString::number(maximum));
    values = with(values, TestKeys::question(1), TestKeys::VariantCount, QString::number(variants));
    for (int v = 1; v <= variants; ++v) {
        values = with(values, TestKeys::question(1), TestKeys::variant(v), QStringLiteral("Ответ %1").arg(v));
        values = with(values, TestKeys::question(1), TestKeys::variantPoints(v), QStringLiteral("0"));
    }
    return values;
}

}

// Lets a data-driven test carry test values in a QTest column, as brokenTestCanBeLeft_data does.
Q_DECLARE_METATYPE(TestValue)

class TestWindowTest : public QObject
{
    Q_OBJECT

private:
    // Shared with the window; init points its UserIni at a fresh learner file before each test.
    Session m_session;
    AccountData m_accountData;
    QTemporaryDir m_module;
    // A clock that does not move, so a result key built from title and now() matches the one the
    // window wrote.
    FixedClock m_clock;
    // Its script lists which of the remaining questions comes next; init empties it.
    ScriptedRandom m_random;
    // Records each open, play, pause, stop and close as text, and refuses to open with `refusal`
    // when that is set.
    RecordingMediaPlayer m_media;
    // The text of each message the window raised, in order, filled by the observer set in init.
    QStringList m_messages;
    // Rebuilt in every init, so no state carries between tests; tests needing carry-over reuse one
    // window.
    std::unique_ptr<TTest> m_window;

    // The window's controls, found by the object names it gave them.
    QPushButton *CoolBtn1() const { return findControl<QPushButton>(*m_window, u"CoolBtn1"_qs); }
    QPushButton *CoolBtn2() const { return findControl<QPushButton>(*m_window, u"CoolBtn2"_qs); }
    QLabel *Image2() const { return findControl<QLabel>(*m_window, u"Image2"_qs); }
    ImagePanel *ImageLayer1() const { return findControl<ImagePanel>(*m_window, u"ImageLayer1"_qs); }
    ImagePanel *ImageLayer2() const { return findControl<ImagePanel>(*m_window, u"ImageLayer2"_qs); }
    ImagePanel *ImageLayer3() const { return findControl<ImagePanel>(*m_window, u"ImageLayer3"_qs); }
    ImagePanel *ImageLayer4() const { return findControl<ImagePanel>(*m_window, u"ImageLayer4"_qs); }
    ImagePanel *ImageLayer5() const { return findControl<ImagePanel>(*m_window, u"ImageLayer5"_qs); }
    // Unlike the other ImageLayer panels, this one is the media panel with its own buttons.
    MediaPanel *ImageLayer6() const { return findControl<MediaPanel>(*m_window, u"ImageLayer6"_qs); }
    QTextEdit *RxRichEdit1() const { return findControl<QTextEdit>(*m_window, u"RxRichEdit1"_qs); }
    LedDisplay *RzLEDDisplay1() const { return findControl<LedDisplay>(*m_window, u"RzLEDDisplay1"_qs); }
    QTimer *Timer1() const { return findControl<QTimer>(*m_window, u"Timer1"_qs); }
    QTimer *Timer2() const { return findControl<QTimer>(*m_window, u"Timer2"_qs); }
    BarGauge *VrGauge1() const { return findControl<BarGauge>(*m_window, u"VrGauge1"_qs); }
    BarGauge *VrGauge2() const { return findControl<BarGauge>(*m_window, u"VrGauge2"_qs); }
    BarGauge *VrGauge3() const { return findControl<BarGauge>(*m_window, u"VrGauge3"_qs); }
    QPushButton *VrMediaButton1() const { return findControl<QPushButton>(*m_window, u"VrMediaButton1"_qs); }
    QPushButton *VrMediaButton2() const { return findControl<QPushButton>(*m_window, u"VrMediaButton2"_qs); }
    QPushButton *VrMediaButton3() const { return findControl<QPushButton>(*m_window, u"VrMediaButton3"_qs); }
    VariantRows *variantRows() const { return findControl<VariantRows>(*m_window, u"variantRows"_qs); }

    // Test files and pictures live in the module's Tests folder, which init empties.
    QString testsFile(const QString &name) const { return m_module.filePath(QStringLiteral("Tests/") + name); }
    void showTest(const TestValues &values)
    {
        // The file is written before showing, because the window reads the test when it is shown;
        // variantRowsFollowTheMaximum relies on this by rereading with FormShow.
        writeTestFile(testsFile(testFileName), values);
        m_window->show();
        // A failing QVERIFY here returns from this helper only, so the calling test goes on and
        // fails at its next check.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void writePicture(const QString &name, QSize size)
    {
        // A solid picture of the given size saved as JPG beside the test; the test fails if saving
        // fails.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(testsFile(name), "JPG"));
    }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Rows are counted from 1, as in the test file.
    void choose(int variant) { click(variantRows()->selector(variant)); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    }
    // The phase kept in the button's tag property: 0, 1 or 2.
    int tag() const { return CoolBtn1()->property("tag").toInt(); }
    QString shownText() const { return RxRichEdit1()->toPlainText(); }
    QStringList visibleVariants() const
    {
        // A row showing only its selector or only its label is listed as a marker rather than
        // dropped, so any comparison with real texts fails.
        QStringList texts;
        const VariantRows &rows = *variantRows();
        for (int row = 1; row <= rows.count(); ++row) {
            if (rows.selector(row)->isVisible() != rows.label(row)->isVisible())
                texts.append(QStringLiteral("(row %1 half shown)").arg(row));
            else if (rows.label(row)->isVisible())
                texts.append(rows.label(row)->text());
        }
        return texts;
    }
    QList<int> gauges() const
    {
        // In the worked example these are: share of questions confirmed, share of time used, share
        // of time left, each as a whole percentage.
        return {VrGauge1()->value(), VrGauge2()->value(), VrGauge3()->value()};
    }
    // Read afresh from the learner file each time, so it sees whatever the window has written so
    // far.
    QList<ResultEntry> recorded() { return ResultsStore(*m_session.UserIni).entries(moduleName); }
    QList<JournalRun> journal() const
    {
        const AnswerJournal::Reading reading = AnswerJournal(m_session.UserIni->path()).read();
        // A journal with any unreadable line gives an empty list, so it cannot match an expected
        // run by accident.
        return reading.skippedLines == 0 ? reading.runs : QList<JournalRun>();
    }
    JournalRun journalRun(const QString &title, const RunAnswers &answers) const
    {
        // Each answer is {question, variant chosen, points, seconds}, as
        // journalHoldsTheAnswersAsGiven lays out.
        return {ResultsStore::entryKey(title, m_clock.now()), moduleName, testFileName, title,
                AnswerJournal::printOf(testsFile(testFileName)), answers};
    }
    void ticks(int count)
    {
        // Calls the one-second handler directly, without waiting on the real timer.
        for (int second = 0; second < count; ++second)
            m_window->Timer2Timer();
    }
    ResultEntry entry(const QString &title, const QString &line) const
    {
        // The key comes from the fixed clock, so it equals the one the window used when recording.
        return {ResultsStore::entryKey(title, m_clock.now()), line};
    }
    // Every close request but OK: the window manager's close, Escape, reject and accept.
    bool anyCloseRequestSucceeds()
    {
        // All four are tried in turn; the result is true only if the window is hidden after the
        // last.
        m_window->close();
        key(Qt::Key_Escape);
        m_window->reject();
        m_window->accept();
        return !m_window->isVisible();
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void workedExampleWithTheMouse();
    void workedExampleWithTheKeyboard();
    void timeOutDoesNotCountAnUnconfirmedChoice();
    void journalHoldsTheAnswersAsGiven();
    void journalMarksWhatTheTimeOutLeft();
    void timersDriveTheRun();
    void questionWithoutVariantsEndsOnlyByTime();
    void variantRowsFollowTheMaximum_data();
    void variantRowsFollowTheMaximum();
    void closeIsRefusedUntilTheFinalOk();
    void finalOkReturnsToTheOpener_data();
    void finalOkReturnsToTheOpener();
    void brokenTestCanBeLeft_data();
    void brokenTestCanBeLeft();
    void brokenTestAfterAResultShowsOnlyItsMessage();
    void halfReadQuestionReportsOnce();
    void resultThatCannotBeRecordedIsReported_data();
    void resultThatCannotBeRecordedIsReported();
    void pictureIsFittedIntoItsPanel_data();
    void pictureIsFittedIntoItsPanel();
    void pictureThatCannotBeShownIsReported_data();
    void pictureThatCannotBeShownIsReported();
    void mediaPanelStaysAcrossQuestions();
    void mediaThatCannotBeOpenedIsReported();
    void timedOutRunLeavesItsMediaForTheNextTest();
    void regionsShareTheScreen();
    void sampleTestsFromStartToRecord_data();
    void sampleTestsFromStartToRecord();
};

void TestWindowTest::init()
{
    // Removing and recreating the folder drops files written by the previous test, such as other
    // pictures or samples.
    QDir tests(m_module.filePath(QStringLiteral("Tests")));
    tests.removeRecursively();
    QVERIFY(tests.mkpath(QStringLiteral(".")));
    const QString userFile = m_module.filePath(QStringLiteral("user.ini"));
    // Without the old learner file and its journal, recorded() and journal() see only this test's
    // run.
    QFile::remove(userFile);
    QFile::remove(AnswerJournal::pathFor(userFile));
    writePicture(QStringLiteral("круг.jpg"), QSize(40, 30));  // the picture of question 1

    // The fakes outlive each test, so their scripts and logs are emptied here.
    m_messages.clear();
    m_media.calls.clear();
    m_media.refusal.clear();
    m_random.script.clear();
    // The observer records only the text and returns true for every message.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
    Session &state = m_session;
    state.ModulePath = m_module.path();
    state.ModuleName = moduleName;
    // emplace replaces any learner file left by a test that pointed elsewhere, such as
    // resultThatCannotBeRecordedIsReported.
    state.UserIni.emplace(userFile);
    // The taskbar starts shown, so tests can see the window hide it and bring it back.
    Taskbar::show();
    m_window = std::make_unique<TTest>(m_clock, m_random, m_media, m_session);
    // false: opened from the main window; finalOkReturnsToTheOpener checks the workspace case.
    m_window->setTest(testsFile(testFileName), false);
}

void TestWindowTest::cleanup()
{
    // The window goes first, while the session and learner file it was given still exist; then the
    // observer is removed.
    m_window.reset();
    Messages::setObserver({});
    m_session.UserIni.reset();
}

void TestWindowTest::workedExampleWithTheMouse()
{
    TTest &window = *m_window;
    QSignalSpy mainWindowWanted(&window, &TTest::mainWindowWanted);
    showTest(workedExample());
    QCOMPARE(window.windowTitle(), u"Test - Сложение дробей"_qs);
    QCOMPARE(shownText(), u"Три вопроса, две минуты. Выберите один ответ."_qs);
    QCOMPARE(RzLEDDisplay1()->text(), u"120"_qs);
    // Before the start nothing is confirmed, no time is used and all of it is left.
    QCOMPARE(gauges(), (QList<int>{0, 0, 100}));
    QVERIFY(CoolBtn1()->isEnabled());
    QCOMPARE(tag(), 0);
    QVERIFY(visibleVariants().isEmpty());
    QVERIFY(!Image2()->isVisible());
    QVERIFY(!Timer1()->isActive() && !Timer2()->isActive());
    // Showing the test hides the taskbar.
    QVERIFY(Taskbar::isHidden());

    m_random.script = {1, 0, 2};  // after question 1: question 2, then question 3
    click(CoolBtn1());
    QCOMPARE(shownText(), u"Вопрос №1/3:\nСколько будет 1/2 + 1/4?"_qs);
    QCOMPARE(visibleVariants(), (QStringList{u"3/4"_qs, u"2/6"_qs, u"1/8"_qs}));
    QVERIFY(Image2()->isVisible());
    QVERIFY(!CoolBtn2()->isEnabled());
    QVERIFY(!CoolBtn1()->isEnabled());
    QCOMPARE(tag(), 1);
    QVERIFY(Timer1()->isActive());
    // The time-out timer is set to the 120-second limit plus one second; the other timer ticks
    // each second.
    QCOMPARE(Timer1()->interval(), 121000);
    QVERIFY(Timer2()->isActive());
    QCOMPARE(Timer2()->interval(), 1000);

    choose(1);
    // OK is enabled only once a variant is chosen.
    QVERIFY(CoolBtn1()->isEnabled());
    click(CoolBtn1());
    // 1 of 3 questions confirmed: 33 percent after rounding.
    QCOMPARE(VrGauge1()->value(), 33);
    QCOMPARE(shownText(), u"Вопрос №2/3:\nКакая дробь больше?"_qs);
    QCOMPARE(visibleVariants(), (QStringList{u"2/3"_qs, u"3/5"_qs}));
    QVERIFY(!CoolBtn1()->isEnabled());
    QVERIFY(!variantRows()->selector(1)->isChecked());  // the choice does not carry over
    QVERIFY(!Image2()->isVisible());

    click(variantRows()->label(2));  // a label chooses its row too
    QVERIFY(variantRows()->selector(2)->isChecked());
    click(CoolBtn1());
    QCOMPARE(VrGauge1()->value(), 67);
    QVERIFY(shownText().startsWith(u"Вопрос №3/3:\n"_qs));
    QVERIFY(CoolBtn2()->isEnabled());

    // 45 ticks of the 120 seconds: 75 are left on the display, and the time gauges show 45/120 and
    // 75/120.
    for (int second = 1; second <= 45; ++second)
        window.Timer2Timer();
    QCOMPARE(RzLEDDisplay1()->text(), u"75"_qs);
    QCOMPARE(gauges(), (QList<int>{67, 38, 62}));  // 37.5 and 62.5 to the even
    choose(1);
    click(CoolBtn1());
    // The result line sums the points, gives the seconds counted by ticks and ends with the
    // verdict.
    const QString result = u"Результаты тестирования: Всего 2 балла Время 45 секунд Хорошо"_qs;
    QCOMPARE(shownText(), result);
    QCOMPARE(VrGauge1()->value(), 100);
    QVERIFY(visibleVariants().isEmpty());
    QVERIFY(!Timer1()->isActive() && !Timer2()->isActive());
    QVERIFY(!CoolBtn2()->isEnabled());
    QVERIFY(CoolBtn1()->isEnabled());
    QCOMPARE(tag(), 2);
    // Exactly one entry, under the title and fixed-clock key.
    QCOMPARE(recorded(), (QList<ResultEntry>{entry(u"Сложение дробей"_qs, result)}));
    QVERIFY(window.isVisible());

    // The final OK hides the window, resets its title and phase, shows the taskbar and asks once
    // for the main window.
    click(CoolBtn1());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.windowTitle(), u"Test"_qs);
    QCOMPARE(tag(), 0);
    QVERIFY(!Taskbar::isHidden());
    QCOMPARE(mainWindowWanted.size(), 1);
    QCOMPARE(recorded().size(), 1);
    QVERIFY(m_messages.isEmpty());
}

void TestWindowTest::workedExampleWithTheKeyboard()
{
    TTest &window = *m_window;
    showTest(workedExample());
    m_random.script = {1, 0, 2};
    // Return starts the run as OK does.
    key(Qt::Key_Return);
    QCOMPARE(tag(), 1);
    key(Qt::Key_Return);  // nothing chosen yet: OK is disabled
    QVERIFY(shownText().startsWith(u"Вопрос №1/3:"_qs));

    // A digit chooses the row of that number.
    key(Qt::Key_1);
    QVERIFY(CoolBtn1()->isEnabled());
    // Enter reaches OK from whatever has the focus.
    QTest::keyClick(variantRows()->selector(1), Qt::Key_Enter);
    QVERIFY(shownText().startsWith(u"Вопрос №2/3:"_qs));

    key(Qt::Key_3);  // question 2 has two variants: row 3 is hidden
    key(Qt::Key_9);  // beyond the test's three rows
    QVERIFY(!CoolBtn1()->isEnabled());
    // A keypad digit chooses a row as well.
    key(Qt::Key_2, Qt::KeypadModifier);
    QVERIFY(variantRows()->selector(2)->isChecked());
    QTest::keyClick(CoolBtn1(), Qt::Key_Return);
    QVERIFY(shownText().startsWith(u"Вопрос №3/3:"_qs));

    key(Qt::Key_1);
    key(Qt::Key_Enter);
    // No ticks were given and the clock is fixed, so the run took 0 seconds.
    const QString result = u"Результаты тестирования: Всего 2 балла Время 0 секунд Хорошо"_qs;
    QCOMPARE(shownText(), result);
    key(Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(recorded(), (QList<ResultEntry>{entry(u"Сложение дробей"_qs, result)}));
}

void TestWindowTest::timeOutDoesNotCountAnUnconfirmedChoice()
{
    TTest &window = *m_window;
    // A limit of 2 seconds.
    showTest(passOrFail(2));
    click(CoolBtn1());
    choose(1);
    QVERIFY(CoolBtn1()->isEnabled());
    // After two ticks nothing is left: 0 on the display, the time-used gauge full and the
    // time-left gauge empty.
    window.Timer2Timer();
    window.Timer2Timer();
    QCOMPARE(RzLEDDisplay1()->text(), u"0"_qs);
    QCOMPARE(gauges(), (QList<int>{0, 100, 0}));

    // The time-out handler called directly, as if the limit had passed.
    window.Timer1Timer();
    // Variant 1 was chosen but never confirmed, so it earns nothing: 0 points and Незачёт.
    const QString result = u"Результаты тестирования: Всего 0 баллов Время 2 секунды Незачёт"_qs;
    QCOMPARE(shownText(), result);
    QVERIFY(visibleVariants().isEmpty());
    QVERIFY(CoolBtn1()->isEnabled());
    QCOMPARE(tag(), 2);
    QVERIFY(!Timer1()->isActive() && !Timer2()->isActive());
    QCOMPARE(recorded(), (QList<ResultEntry>{entry(u"Один вопрос"_qs, result)}));
}

// Each question in the order shown, with the variant chosen by its number in the file, its points
// and the seconds spent on it, beside the result entry.
void TestWindowTest::journalHoldsTheAnswersAsGiven()
{
    showTest(workedExample());
    m_random.script = {2, 0};  // after question 1: question 3, then question 2
    click(CoolBtn1());
    // Each tick count before a confirmation becomes that question's seconds: 3, 5 and 7.
    ticks(3);
    choose(2);
    click(CoolBtn1());
    ticks(5);
    choose(1);
    click(CoolBtn1());
    ticks(7);
    choose(2);
    click(CoolBtn1());
    QCOMPARE(recorded().size(), 1);
    // Question 3 with variant 1 earns 1 point; the other two answers earn 0.
    QCOMPARE(journal(), QList<JournalRun>{journalRun(u"Сложение дробей"_qs, {{1, 2, 0, 3}, {3, 1, 1, 5}, {2, 2, 0, 7}})});
    // Guards against both prints being empty and matching by chance.
    QVERIFY(!AnswerJournal::printOf(testsFile(testFileName)).isEmpty());
    click(CoolBtn1());
    QVERIFY(m_messages.isEmpty());
}

// The question on screen at the time-out is unanswered, its choice unconfirmed; so are those
// never shown, after it in file order.
void TestWindowTest::journalMarksWhatTheTimeOutLeft()
{
    TTest &window = *m_window;
    showTest(workedExample());
    m_random.script = {1, 0, 2};
    click(CoolBtn1());
    ticks(2);
    choose(1);
    click(CoolBtn1());
    ticks(4);
    choose(1);
    window.Timer1Timer();
    // Only question 1's point counts, and the time is the 2 and 4 seconds ticked.
    QCOMPARE(shownText(), u"Результаты тестирования: Всего 1 балл Время 6 секунд Повторите тему"_qs);
    // Question 2 was on screen with variant 1 chosen and is journaled as variant 0; question 3 was
    // never shown and has 0 seconds.
    QCOMPARE(journal(), QList<JournalRun>{journalRun(u"Сложение дробей"_qs, {{1, 1, 1, 2}, {2, 0, 0, 4}, {3, 0, 0, 0}})});
}

void TestWindowTest::timersDriveTheRun()
{
    // A limit of 0: the time-out comes one second after the start, from the window's own timers.
    showTest(passOrFail(0));
    click(CoolBtn1());
    // Waits up to 5 seconds of real time, running events, for the window's own timers to reach the
    // result.
    QTRY_COMPARE_WITH_TIMEOUT(tag(), 2, 5000);
    QVERIFY(shownText().startsWith(u"Результаты тестирования: Всего 0 баллов"_qs));
    QCOMPARE(recorded().size(), 1);
}

void TestWindowTest::questionWithoutVariantsEndsOnlyByTime()
{
    TTest &window = *m_window;
    // A question with no variants: no rows, so nothing can enable OK.
    showTest(with(passOrFail(), TestKeys::question(1), TestKeys::VariantCount, QStringLiteral("0")));
    click(CoolBtn1());
    QVERIFY(visibleVariants().isEmpty());
    QVERIFY(!CoolBtn1()->isEnabled());
    // Neither a digit nor Return moves past the question.
    key(Qt::Key_1);
    key(Qt::Key_Return);
    QCOMPARE(tag(), 1);

    // Only the time-out ends the run, and its result is still recorded.
    window.Timer1Timer();
    QCOMPARE(tag(), 2);
    QVERIFY(CoolBtn1()->isEnabled());
    QCOMPARE(recorded().size(), 1);
}

void TestWindowTest::variantRowsFollowTheMaximum_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("variants");
    // Columns are maximum then variants: "two of five" builds 5 rows and fills 2.
    QTest::newRow("three of three") << 3 << 3;
    QTest::newRow("two of five") << 5 << 2;
    QTest::newRow("one of one") << 1 << 1;
}

void TestWindowTest::variantRowsFollowTheMaximum()
{
    QFETCH(int, maximum);
    QFETCH(int, variants);
    TTest &window = *m_window;
    // An earlier test with more rows leaves none behind.
    showTest(variantsOfMaximum(4, 7));
    // The file is rewritten and reread on the same window, so the rows of the 7-row test must be
    // removed.
    writeTestFile(testsFile(testFileName), variantsOfMaximum(variants, maximum));
    window.FormShow();
    // One selector more than there are labels; the extra one, row maximum + 1, is never shown.
    QCOMPARE(ImageLayer3()->findChildren<QRadioButton *>().size(), maximum + 1);
    QCOMPARE(ImageLayer3()->findChildren<QLabel *>().size(), maximum);

    click(CoolBtn1());
    QCOMPARE(visibleVariants().size(), variants);
    const VariantRows &rows = *variantRows();
    QVERIFY(!rows.selector(maximum + 1)->isVisible());
    for (int row = 1; row <= maximum; ++row) {
        // Rows are 30 pixels apart from y 15: row 1 at 15, row 3 at 75; the selector sits at x 10
        // and is 15 wide.
        QCOMPARE(rows.selector(row)->geometry().topLeft(), QPoint(10, 30 * row - 15));
        QCOMPARE(rows.selector(row)->width(), 15);
        // The label starts at x 35, is 25 high and leaves 55 pixels of the panel's width: a
        // 600-wide panel gives 545.
        QCOMPARE(rows.label(row)->geometry(), QRect(35, 30 * row - 15, ImageLayer3()->width() - 55, 25));
    }
}

void TestWindowTest::closeIsRefusedUntilTheFinalOk()
{
    TTest &window = *m_window;
    showTest(passOrFail());
    QVERIFY(!anyCloseRequestSucceeds());  // before the start
    click(CoolBtn1());
    QVERIFY(!anyCloseRequestSucceeds());  // while answering
    choose(1);
    click(CoolBtn1());
    QCOMPARE(tag(), 2);
    QVERIFY(!anyCloseRequestSucceeds());  // the result is shown but not yet confirmed
    // Refusing to close raises no message.
    QVERIFY(m_messages.isEmpty());

    click(CoolBtn1());
    QVERIFY(!window.isVisible());
}

void TestWindowTest::finalOkReturnsToTheOpener_data()
{
    QTest::addColumn<bool>("fromWorkspace");
    QTest::addColumn<bool>("taskbarHiddenAfter");
    QTest::addColumn<int>("mainWindowShown");
    // From the main window the taskbar comes back and the main window is asked for once; from the
    // workspace the taskbar stays hidden and no signal is sent.
    QTest::newRow("main window") << false << false << 1;
    QTest::newRow("workspace") << true << true << 0;
}

void TestWindowTest::finalOkReturnsToTheOpener()
{
    QFETCH(bool, fromWorkspace);
    QFETCH(bool, taskbarHiddenAfter);
    QFETCH(int, mainWindowShown);
    TTest &window = *m_window;
    // Overrides the false given by init.
    window.setTest(testsFile(testFileName), fromWorkspace);
    if (fromWorkspace)
        Taskbar::hide();  // as the workspace left it
    QSignalSpy mainWindowWanted(&window, &TTest::mainWindowWanted);

    showTest(passOrFail());
    QVERIFY(Taskbar::isHidden());
    // The window fills the screen whichever way it was opened.
    QVERIFY(window.windowState() & Qt::WindowFullScreen);
    click(CoolBtn1());
    choose(1);
    click(CoolBtn1());
    // Start, choose, confirm, then the final OK.
    click(CoolBtn1());
    QVERIFY(!window.isVisible());
    QCOMPARE(Taskbar::isHidden(), taskbarHiddenAfter);
    QCOMPARE(mainWindowWanted.size(), mainWindowShown);
}

void TestWindowTest::brokenTestCanBeLeft_data()
{
    QTest::addColumn<TestValues>("values");
    QTest::addColumn<bool>("failsWhenStarting");
    QTest::addColumn<QString>("message");
    // With no values the file is empty and the message shows the empty value that failed to
    // convert.
    QTest::newRow("no test file") << TestValues() << false << u"'' is not a valid integer value"_qs;
    QTest::newRow("question count not a number")
        << with(workedExample(), TestKeys::General, TestKeys::QuestionCount, u"три"_qs) << false
        << u"'три' is not a valid integer value"_qs;
    // Only this case gets past showing: question 1's variant count is read at the start.
    QTest::newRow("variant count of question 1 not a number")
        << with(workedExample(), TestKeys::question(1), TestKeys::VariantCount, u"x"_qs) << true
        << u"'x' is not a valid integer value"_qs;
}

void TestWindowTest::brokenTestCanBeLeft()
{
    QFETCH(TestValues, values);
    QFETCH(bool, failsWhenStarting);
    QFETCH(QString, message);
    TTest &window = *m_window;
    QSignalSpy mainWindowWanted(&window, &TTest::mainWindowWanted);
    showTest(values);
    if (failsWhenStarting) {
        QVERIFY(m_messages.isEmpty());
        click(CoolBtn1());
    }
    // Exactly one message, whether raised on showing or on starting.
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(CoolBtn1()->isEnabled());
    QVERIFY(!Timer1()->isActive() && !Timer2()->isActive());

    // A single OK leaves a broken test; nothing is recorded and the window returns to the main
    // window.
    click(CoolBtn1());
    QVERIFY(!window.isVisible());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(recorded().isEmpty());
    QVERIFY(!Taskbar::isHidden());
    QCOMPARE(mainWindowWanted.size(), 1);
}

// The window is cleared before the next test is read, so a broken test's message stands over an
// empty window, not over the last result.
void TestWindowTest::brokenTestAfterAResultShowsOnlyItsMessage()
{
    TTest &window = *m_window;
    showTest(passOrFail());
    click(CoolBtn1());
    choose(1);
    window.Timer2Timer();
    click(CoolBtn1());
    QVERIFY(shownText().startsWith(u"Результаты тестирования"_qs));
    click(CoolBtn1());
    QVERIFY(!window.isVisible());

    QStringList seen;  // what the window showed while the message was up
    // Replaces init's observer, also recording what the window shows at the moment the message
    // appears.
    Messages::setObserver([&](const Messages::Message &message) {
        m_messages.append(message.text);
        seen << window.windowTitle() << shownText() << RzLEDDisplay1()->text() << QString::number(VrGauge1()->value())
             << QString::number(VrGauge2()->value()) << QString::number(VrGauge3()->value())
             << visibleVariants().join(u'|') << (Image2()->isVisible() ? u"picture"_qs : QString())
             << (CoolBtn1()->isEnabled() ? u"OK"_qs : QString());
        return true;
    });
    showTest(with(workedExample(), TestKeys::General, TestKeys::QuestionCount, u"три"_qs));
    // Polls, so a message raised from the event loop after showing still counts.
    QTRY_COMPARE(m_messages, QStringList{u"'три' is not a valid integer value"_qs});
    // An empty window: no text, no display, gauges at their starting values, no rows or picture,
    // and OK enabled to leave.
    QCOMPARE(seen, (QStringList{u"TEST"_qs, QString(), QString(), u"0"_qs, u"0"_qs, u"100"_qs, QString(), QString(), u"OK"_qs}));
    click(CoolBtn1());
    QVERIFY(!window.isVisible());
}

// Question 1 breaks at its second variant's points, after its first rows were shown: the learner
// is told once, however often the rows left on screen are clicked or the clock ticks.
void TestWindowTest::halfReadQuestionReportsOnce()
{
    TTest &window = *m_window;
    // Variant 2 of question 1 has points that are not a number.
    showTest(with(workedExample(), TestKeys::question(1), TestKeys::variantPoints(2), u"два"_qs));
    click(CoolBtn1());
    QCOMPARE(m_messages, QStringList{u"'два' is not a valid integer value"_qs});
    // The rows read before the failure stay on screen.
    QVERIFY(!visibleVariants().isEmpty());
    // Clicking a row, a digit key and both timer handlers must not raise the message again.
    choose(1);
    choose(1);
    key(Qt::Key_2);
    window.Timer2Timer();
    window.Timer1Timer();
    QCOMPARE(m_messages.size(), 1);
    click(CoolBtn1());
    QVERIFY(!window.isVisible());
    QCOMPARE(m_messages.size(), 1);
}

void TestWindowTest::resultThatCannotBeRecordedIsReported_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::newRow("learner's file read-only") << false;
    QTest::newRow("learner's folder gone") << true;
}

// The learner sees the result, the reason it was not written and that it waits on this computer,
// leaves the window as usual, and the file holds what it held.
void TestWindowTest::resultThatCannotBeRecordedIsReported()
{
    QFETCH(bool, folderGone);
    // A class folder of its own, rebuilt empty, so the learner file can be cut off without
    // touching the module folder.
    QDir classFolder(m_module.filePath(QStringLiteral("7А")));
    QVERIFY(classFolder.removeRecursively() && classFolder.mkpath(QStringLiteral(".")));
    const QString userFile = classFolder.filePath(QStringLiteral("Иванов.ini"));
    m_session.UserIni.emplace(userFile);
    // Gives the learner file content to compare before and after.
    m_session.UserIni->WriteString("Options", "Password", "secret");
    // Either the whole folder is removed or the file is made read-only, so writing it fails.
    if (folderGone)
        QVERIFY(classFolder.removeRecursively());
    else
        QVERIFY(QFile::setPermissions(userFile, QFile::ReadOwner | QFile::ReadGroup));
    QFile file(userFile);
    // An empty array when the file cannot be opened, as after the folder is removed.
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();

    TTest &window = *m_window;
    showTest(passOrFail());
    click(CoolBtn1());
    choose(1);
    click(CoolBtn1());
    QCOMPARE(shownText(), u"Результаты тестирования: Всего 1 балл Время 0 секунд Зачёт"_qs);
    // The answers are written beside the file when its folder is there, and reported with it when not.
    QString message = u"Unable to write to %1\n%2"_qs.arg(userFile, PendingResults::keptMessage);
    // With no folder the journal beside the file cannot be written either, and that is added to
    // the one message.
    if (folderGone)
        message += u"\nUnable to write to "_qs + AnswerJournal::pathFor(userFile);
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(CoolBtn1()->isEnabled());
    click(CoolBtn1());
    QVERIFY(!window.isVisible());
    // Leaving the window does not recreate a removed folder.
    QCOMPARE(QFileInfo::exists(classFolder.path()), !folderGone);
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QCOMPARE(after, before);
}

void TestWindowTest::pictureIsFittedIntoItsPanel_data()
{
    QTest::addColumn<QSizeF>("sizeOfPanel");  // the picture's size as a part of the panel's
    QTest::addColumn<double>("scale");
    // Each part of the panel's size gives the picture's; scale is the smaller of 1, panel width
    // over picture width and panel height over picture height. For a 500x300 panel, (2, 1) gives a
    // 1000x300 picture shown at 500x150.
    QTest::newRow("smaller both ways: its own size") << QSizeF(0.5, 0.5) << 1.0;
    QTest::newRow("twice as wide, as high: half size") << QSizeF(2.0, 1.0) << 0.5;
    QTest::newRow("as wide, three times as high: a third") << QSizeF(1.0, 3.0) << 1.0 / 3.0;
}

void TestWindowTest::pictureIsFittedIntoItsPanel()
{
    QFETCH(QSizeF, sizeOfPanel);
    QFETCH(double, scale);
    showTest(workedExample());
    const QSize panel = ImageLayer4()->size();
    const QSize picture = QSizeF(panel.width() * sizeOfPanel.width(), panel.height() * sizeOfPanel.height()).toSize();
    writePicture(u"круг.jpg"_qs, picture);
    click(CoolBtn1());

    QVERIFY(Image2()->isVisible());
    const QRect shown = Image2()->geometry();
    // Allows one pixel for rounding the scaled size.
    QVERIFY2(qAbs(shown.width() - picture.width() * scale) <= 1, qPrintable(QString::number(shown.width())));
    QVERIFY2(qAbs(shown.height() - picture.height() * scale) <= 1, qPrintable(QString::number(shown.height())));
    // Centred: equal margins, give or take the rounding.
    QVERIFY(qAbs(2 * shown.left() + shown.width() - panel.width()) <= 1);
    QVERIFY(qAbs(2 * shown.top() + shown.height() - panel.height()) <= 1);
}

void TestWindowTest::pictureThatCannotBeShownIsReported_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");  // none: the file is missing
    QTest::addColumn<QString>("message");      // the start of it; %1 stands for the picture's path
    // Each case gives the picture file's name, what to write into it, and the start of the
    // expected message.
    QTest::newRow("damaged") << u"круг.jpg"_qs << QByteArray("not a picture")
                             << u"Рисунок «%1» повреждён"_qs;
    QTest::newRow("unknown extension") << u"круг.xyz"_qs << QByteArray("not a picture")
                                       << u"Unknown picture file extension (.xyz)"_qs;
    QTest::newRow("missing") << u"нет.jpg"_qs << QByteArray() << u"Cannot open file %1"_qs;
}

void TestWindowTest::pictureThatCannotBeShownIsReported()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    TTest &window = *m_window;
    // Only the missing case uses a default, null array, so no file is written.
    if (!contents.isNull()) {
        QFile file(testsFile(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    showTest(with(workedExample(), TestKeys::question(1), TestKeys::Picture, fileName));
    click(CoolBtn1());

    QCOMPARE(m_messages.size(), 1);
    // The path is put where the message has %1.
    const QString expected = message.replace(u"%1"_qs, testsFile(fileName));
    QVERIFY2(m_messages.first().startsWith(expected), qPrintable(m_messages.first()));
    QVERIFY(!Image2()->isVisible());
    // The question goes on without its picture.
    QCOMPARE(visibleVariants().size(), 3);
    choose(1);
    QVERIFY(CoolBtn1()->isEnabled());
    // A tick does not repeat the message.
    window.Timer2Timer();
    QCOMPARE(m_messages.size(), 1);
}

void TestWindowTest::mediaPanelStaysAcrossQuestions()
{
    showTest(soundOnFirstQuestion());
    // Question 1 has the sound and question 2 has none.
    m_random.script = {1};  // question 2 next, which has no media
    click(CoolBtn1());
    // The media button is enabled for a question with media, but the panel stays hidden until it
    // is pressed.
    QVERIFY(CoolBtn2()->isEnabled());
    QVERIFY(!ImageLayer6()->isVisible());

    // Opening the panel opens the file; the panel buttons then play, pause, pause and stop, and
    // stop also closes the file and hides the panel.
    click(CoolBtn2());
    QVERIFY(ImageLayer6()->isVisible());
    click(VrMediaButton1());
    choose(1);
    click(CoolBtn1());
    // The panel and the opened sound stay on question 2, though its media button is disabled.
    QVERIFY(shownText().startsWith(u"Вопрос №2/3:"_qs));
    QVERIFY(!CoolBtn2()->isEnabled());
    QVERIFY(ImageLayer6()->isVisible());
    click(VrMediaButton2());
    click(VrMediaButton2());
    click(VrMediaButton3());
    QVERIFY(!ImageLayer6()->isVisible());
    const QStringList expected{u"open "_qs + testsFile(u"задача1.wav"_qs), u"play"_qs, u"pause"_qs, u"pause"_qs,
                               u"stop"_qs, u"close"_qs};
    QCOMPARE(m_media.calls, expected);
    QVERIFY(m_messages.isEmpty());
}

void TestWindowTest::mediaThatCannotBeOpenedIsReported()
{
    // The fake player refuses to open with this text, which the window passes on as its message.
    m_media.refusal = u"Медиафайл «задача1.wav» не открыт: формат файла не поддерживается."_qs;
    showTest(soundOnFirstQuestion());
    click(CoolBtn1());
    click(CoolBtn2());
    QCOMPARE(m_messages, QStringList{m_media.refusal});
    QVERIFY(!ImageLayer6()->isVisible());
    // The button stays enabled, so opening can be tried again.
    QVERIFY(CoolBtn2()->isEnabled());
}

void TestWindowTest::timedOutRunLeavesItsMediaForTheNextTest()
{
    TTest &window = *m_window;
    showTest(soundOnFirstQuestion());
    click(CoolBtn1());
    // Time-out on the question with the sound, its media never opened.
    window.Timer1Timer();
    QVERIFY(CoolBtn2()->isEnabled());
    click(CoolBtn1());
    QVERIFY(!window.isVisible());

    // A new test on the same window: before the start the media button is still enabled, and it
    // opens the previous test's sound.
    showTest(passOrFail());
    QCOMPARE(tag(), 0);
    QVERIFY(CoolBtn2()->isEnabled());
    click(CoolBtn2());
    QCOMPARE(m_media.calls, QStringList{u"open "_qs + testsFile(u"задача1.wav"_qs)});
}

void TestWindowTest::regionsShareTheScreen()
{
    TTest &window = *m_window;
    showTest(workedExample());
    const QSize screen = window.screen()->geometry().size();
    // Polls, since going full screen resizes the window later.
    QTRY_COMPARE(window.size(), screen);
    const int width = screen.width();
    const int height = screen.height();
    // A 321-high top strip: 385 pixels on the left, the rest on the right; a 65-high bottom strip;
    // the middle takes what is left, 694 on a 1080-high screen.
    QCOMPARE(ImageLayer5()->geometry(), QRect(0, 0, width, 321));
    QCOMPARE(ImageLayer2()->geometry(), QRect(0, 0, 385, 321));
    QCOMPARE(ImageLayer4()->geometry(), QRect(385, 0, width - 385, 321));
    QCOMPARE(ImageLayer3()->geometry(), QRect(0, 321, width, height - 321 - 65));
    QCOMPARE(ImageLayer1()->geometry(), QRect(0, height - 65, width, 65));
    // OK keeps a 16-pixel margin on each side.
    QCOMPARE(CoolBtn1()->geometry(), QRect(16, 16, width - 32, 33));

    // The media panel, once shown, lies over the media button.
    ImageLayer6()->show();
    // Whatever lies under the centre of the media button must be the media panel or one of its
    // children.
    QWidget *atMediaButton = ImageLayer2()->childAt(CoolBtn2()->geometry().center());
    QVERIFY(atMediaButton == ImageLayer6() || ImageLayer6()->isAncestorOf(atMediaButton));
}

void TestWindowTest::sampleTestsFromStartToRecord_data()
{
    QTest::addColumn<QString>("testFile");
    QTest::addColumn<bool>("keyboard");
    const QStringList names = QDir(sampleTests).entryList({u"*.ini"_qs}, QDir::Files);
    // A placeholder row with no name, so the test fails with the sample folder's path instead of
    // running no rows.
    if (names.isEmpty())
        QTest::newRow("no sample tests found") << QString() << false;
    for (const QString &name : names) {
        QTest::addRow("%s with the mouse", qPrintable(name)) << name << false;
        QTest::addRow("%s with the keyboard", qPrintable(name)) << name << true;
    }
}

void TestWindowTest::sampleTestsFromStartToRecord()
{
    QFETCH(QString, testFile);
    QFETCH(bool, keyboard);
    QVERIFY2(!testFile.isEmpty(), qPrintable(sampleTests));
    // A copy, so that the sample installation stays as it is.
    for (const QString &name : QDir(sampleTests).entryList(QDir::Files)) {
        // QFile::copy does not overwrite an existing file, so any old copy is removed first.
        QFile::remove(testsFile(name));
        QVERIFY(QFile::copy(QDir(sampleTests).filePath(name), testsFile(name)));
    }
    // Points the window at the chosen sample.
    m_window->setTest(testsFile(testFile), false);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Return or a click on OK, as the row asks.
    const auto confirm = [&] {
        if (keyboard)
            key(Qt::Key_Return);
        else
            click(CoolBtn1());
    };

    confirm();
    // Row 1 is chosen and confirmed until the result shows; the cap of 255 questions stops a run
    // that never ends.
    for (int question = 1; tag() == 1 && question <= 255; ++question) {
        if (keyboard)
            key(Qt::Key_1);
        else
            choose(1);
        confirm();
    }
    QCOMPARE(tag(), 2);
    QVERIFY(shownText().startsWith(u"Результаты тестирования: Всего "_qs));
    const QList<ResultEntry> entries = recorded();
    QCOMPARE(entries.size(), 1);
    // The recorded entry holds exactly the result line shown.
    QCOMPARE(entries.first().value, shownText());
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    // The final confirmation leaves the window.
    confirm();
    QVERIFY(!m_window->isVisible());
}

// Creates the application and runs every private slot; the moc file is included because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestWindowTest)
#include "tst_ttest.moc"
