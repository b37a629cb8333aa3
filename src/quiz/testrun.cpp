/*
 * Runs one sitting of a test as a state machine on m_view, driven by Open, Confirm, Select, Tick
 * or Ticks and TimeOut. Open reads the counts, the time and the levels. Each question is read from
 * the file only when it is drawn, and answers gather in m_answers until FinishTest grades the
 * total and hands it to the recorder. The state goes from Ready to Answering to Finished and back
 * to Ready through close. An AppError in any event marks the run failed, and the next Confirm then
 * only closes it.
 */
#include "testrun.h"

#include "apperror.h"
#include "numbers.h"
#include "paths.h"
#include "testfile.h"
#include "testrules.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

int percentOf(qint32 part, qint32 whole)
{
    // Rounds half to even: 1 of 3 gives 33, and 1 of 8, which is 12.5, gives 12. Every caller
    // keeps whole above 0.
    return Numbers::roundHalfEven(double(part) / double(whole) * 100.0);
}

void require(const QString &problem)
{
    // Turns a rule's message into the AppError that guarded reports.
    if (!problem.isEmpty())
        throw AppError(problem);
}

}

TTestRun::TTestRun(Clock &clock, Random &random)
    : m_clock(clock), m_random(random)
{
}

void TTestRun::setRecorder(Recorder recorder)
{
    m_recorder = std::move(recorder);
}

// Every event starts here: an error or a close belongs to the event that caused it, and is shown
// once, whatever the later events do.
void TTestRun::beginEvent()
{
    m_view.error.clear();
    m_view.closing = false;
}

void TTestRun::guarded(const std::function<void()> &step)
{
    beginEvent();
    // Only AppError is caught; any other exception leaves the event.
    try {
        step();
    } catch (const AppError &error) {
        fail(error.message());
    }
}

void TTestRun::fail(const QString &message)
{
    // The learner must always be able to leave: OK now closes the window, recording nothing.
    m_failed = true;
    m_view.error = message;
    m_view.okEnabled = true;
    stopTimers();
}

void TTestRun::stopTimers()
{
    m_view.timersRunning = false;
}

void TTestRun::Open(const QString &testPath)
{
    // Nothing of the test before is left on screen, whatever this one's reading finds; only the
    // media file the last question set stays for the media button.
    const TestView earlier = m_view;
    m_view = TestView();
    m_view.mediaEnabled = earlier.mediaEnabled;
    m_view.mediaPath = earlier.mediaPath;
    m_mayClose = false;
    m_failed = false;
    guarded([&] {
        m_file.emplace(testPath, InputLimits::FileKind::Test);
        const ProfileFile &file = *m_file;
        m_title = ReadTestValue(file, TestKeys::General, TestKeys::Title);

        m_questionCount = ReadTestInteger(file, TestKeys::General, TestKeys::QuestionCount);
        require(TestRules::questionCountProblem(m_questionCount));
        m_variantMaximum = ReadTestInteger(file, TestKeys::General, TestKeys::VariantMaximum);
        require(TestRules::variantMaximumProblem(m_variantMaximum));
        m_levelCount = ReadTestInteger(file, TestKeys::Levels, TestKeys::LevelCount);
        require(TestRules::levelCountProblem(m_levelCount));

        // The points and level lists are indexed from 1, so slot 0 of the points stands for "no
        // variant". The shown flags are indexed by question number minus 1.
        m_variantPoints = QList<qint32>(m_variantMaximum + 1, 0);
        m_levelNames = QList<QString>(m_levelCount + 1);
        m_levelMinimums = QList<qint32>(m_levelCount + 1, 0);
        m_shown = QList<bool>(m_questionCount, false);
        // There is one row for each possible variant, so any count up to the maximum fits.
        m_view.variants = QList<VariantRow>(m_variantMaximum);

        m_limit = ReadTestInteger(file, TestKeys::General, TestKeys::TimeLimit);
        require(TestRules::timeLimitProblem(m_limit));
        // The timeout is one second past the limit, computed in 64 bits so a large limit cannot
        // overflow: 60 seconds gives 61000 ms.
        m_view.timeOutMs = qint64(m_limit) * 1000 + 1000;
        m_elapsed = 0;
        m_view.countdown = QString::number(m_limit);
        m_view.progress = 0;
        m_ordinal = 1;
        m_total = 0;
        m_answers.clear();
        m_view.elapsedPercent = 0;
        m_view.remainingPercent = 100;

        // Level points that are not integers fail the opening here.
        ReadLevels();
        HideVariants();
        m_view.text = ReadTestValue(file, TestKeys::General, TestKeys::Description);
        m_view.windowTitle = QStringLiteral("Test - ") + m_title;  // once the test has been read
    });
}

void TTestRun::ReadLevels()
{
    for (int l = 1; l <= m_levelCount; ++l) {
        m_levelNames[l] = ReadTestValue(*m_file, TestKeys::Levels, TestKeys::level(l));
        m_levelMinimums[l] = ReadTestInteger(*m_file, TestKeys::Levels, TestKeys::levelPoints(l));
    }
}

void TTestRun::HideVariants()
{
    for (VariantRow &row : m_view.variants)
        row.visible = false;
}

void TTestRun::Confirm()
{
    beginEvent();
    // After a failure, OK closes the run, whatever the state.
    if (m_failed) {
        guarded([&] { close(); });
        return;
    }
    switch (m_view.state) {
    case RunState::Ready:
        guarded([&] { start(); });
        break;
    case RunState::Answering:
        // OK answers only once a visible variant has been selected.
        if (m_view.okEnabled && m_view.selected > 0)
            guarded([&] { answer(); });
        break;
    case RunState::Finished:
        guarded([&] { close(); });
        break;
    }
}

void TTestRun::start()
{
    HideVariants();
    m_view.selected = 0;
    ShowQuestion();
    m_view.state = RunState::Answering;
    // OK stays off until Select picks a variant.
    m_view.okEnabled = false;
    m_view.timersRunning = true;
}

void TTestRun::answer()
{
    // The total is a 32-bit number that wraps, as it always has: points near the limits in a
    // damaged or hostile test give a strange total, never undefined arithmetic.
    const qint32 points = m_variantPoints[m_view.selected];
    // The seconds on this question are the time elapsed now less the time elapsed when it was
    // shown.
    m_answers.append({m_question, m_view.selected, points, m_elapsed - m_shownAt});
    m_total = qint32(quint32(m_total) + quint32(points));
    m_view.selected = 0;
    HideVariants();
    // Progress is counted before the ordinal moves on, so answering the 2nd of 4 sets 50.
    m_view.progress = percentOf(m_ordinal, m_questionCount);
    if (m_ordinal != m_questionCount) {
        ++m_ordinal;
        ShowQuestion();
        m_view.okEnabled = false;
    } else {
        FinishTest();
        m_view.state = RunState::Finished;
        m_view.mediaEnabled = false;
        stopTimers();
    }
}

void TTestRun::close()
{
    m_mayClose = true;
    m_failed = false;
    // closing tells the view to close the window, and the next event's beginEvent clears it.
    m_view.closing = true;
    m_view.state = RunState::Ready;
    m_view.windowTitle = QStringLiteral("Test");
}

int TTestRun::DrawQuestion()
{
    // The generator is reseeded from the clock's milliseconds at every draw. The loop keeps index
    // 0 while question 1 is unshown; otherwise it draws indices until an unshown one comes up. One
    // always exists here, since ShowQuestion is reached only while some question is unshown.
    m_random.seed(static_cast<quint32>(m_clock.now().toMSecsSinceEpoch()));
    int i = 0;
    while (m_shown[i])
        i = m_random.bounded(m_questionCount);
    m_shown[i] = true;
    return i + 1;
}

std::optional<QString> TTestRun::questionFile(const QString &name, QStringList &refused) const
{
    if (name.isEmpty())
        return std::nullopt;
    if (!Paths::isContained(name)) {
        refused.append(TestRules::outsideFolderProblem(name));
        return std::nullopt;
    }
    // Names are resolved against the folder of the open test file, after the same containment rule
    // the checker uses.
    const QString folder = QFileInfo(m_file->path()).absolutePath();
    return Paths::resolve(Paths::join(folder, u'\\' + name));
}

void TTestRun::ShowQuestion()
{
    const int q = DrawQuestion();
    m_question = q;
    m_shownAt = m_elapsed;
    const QString section = TestKeys::question(q);
    const ProfileFile &file = *m_file;

    m_view.text = QStringLiteral("Вопрос №%1/%2:\n").arg(m_ordinal).arg(m_questionCount)
                  + ReadTestValue(file, section, TestKeys::Text);

    const qint32 count = ReadTestInteger(file, section, TestKeys::VariantCount);
    // A count above the maximum fails the run here, before any row or points slot is touched.
    require(TestRules::variantCountProblem(q, count, m_variantMaximum));
    // Rows past the count stay hidden from the HideVariants before, and their old points cannot be
    // reached, since Select refuses hidden rows.
    for (int v = 1; v <= count; ++v) {
        VariantRow &row = m_view.variants[v - 1];
        row.visible = true;
        row.text = ReadTestValue(file, section, TestKeys::variant(v));
        m_variantPoints[v] = ReadTestInteger(file, section, TestKeys::variantPoints(v));
    }

    // A picture or media name that cannot be used is reported, and the question goes on without it.
    QStringList refused;
    const std::optional<QString> picture = questionFile(ReadTestValue(file, section, TestKeys::Picture), refused);
    m_view.pictureVisible = picture.has_value();
    if (picture)
        m_view.picturePath = *picture;
    const std::optional<QString> media = questionFile(ReadTestValue(file, section, TestKeys::Media), refused);
    m_view.mediaEnabled = media.has_value();
    // Without a media file only the button is disabled; the path of the last file stays.
    if (media)
        m_view.mediaPath = *media;
    // The refusals show as this event's error without failing the run, and the next event clears
    // them.
    m_view.error = refused.join(u'\n');
}

void TTestRun::Select(int variant)
{
    beginEvent();
    // The call is ignored unless the run is answering and the number names a visible row.
    if (m_failed || m_view.state != RunState::Answering || variant < 1 || variant > m_view.variants.size()
        || !m_view.variants[variant - 1].visible)
        return;
    m_view.selected = variant;
    m_view.okEnabled = true;
}

void TTestRun::Tick()
{
    Ticks(1);
}

void TTestRun::Ticks(qint32 count)
{
    beginEvent();
    if (m_view.state != RunState::Answering || !m_view.timersRunning || count <= 0)
        return;
    // Elapsed time stops at the qint32 maximum instead of wrapping.
    m_elapsed = qint32(std::min<qint64>(qint64(m_elapsed) + count, std::numeric_limits<qint32>::max()));
    // The countdown is computed in 64 bits and goes below zero once the time is over but TimeOut
    // has not come yet.
    m_view.countdown = QString::number(qint64(m_limit) - m_elapsed);
    if (m_limit > 0) {
        // With a limit of 60 and 15 seconds gone, the bars show 25 and 75.
        m_view.elapsedPercent = percentOf(m_elapsed, m_limit);
        m_view.remainingPercent = Numbers::roundHalfEven((1.0 - double(m_elapsed) / m_limit) * 100.0);
    } else {
        // A limit of 0 shows the time as used up.
        m_view.elapsedPercent = 100;
        m_view.remainingPercent = 0;
    }
}

void TTestRun::TimeOut()
{
    beginEvent();
    if (m_view.state != RunState::Answering || !m_view.timersRunning)
        return;
    guarded([&] {
        markUnanswered();
        FinishTest();
        m_view.state = RunState::Finished;
        stopTimers();
        HideVariants();
        m_view.selected = 0;
        // OK is enabled so that the next Confirm, now in Finished, closes the run.
        m_view.okEnabled = true;
    });
}

// The question on screen is left unanswered, even with a variant chosen, and so is every question the
// run never reached.
void TTestRun::markUnanswered()
{
    // The question on screen is already marked shown, so the loop below does not add it again;
    // unreached questions are added in number order with 0 seconds.
    m_answers.append({m_question, 0, 0, m_elapsed - m_shownAt});
    for (int q = 1; q <= m_questionCount; ++q) {
        if (!m_shown[q - 1])
            m_answers.append({q, 0, 0, 0});
    }
}

QString TTestRun::testPath() const
{
    // The path is empty before the first Open.
    return m_file ? m_file->path() : QString();
}

bool TTestRun::MayClose() const
{
    return m_mayClose;
}

void TTestRun::FinishTest()
{
    const QString points = PluralForm(m_total, QStringLiteral("балл"), QStringLiteral("балла"), QStringLiteral("баллов"));
    const QString seconds = PluralForm(m_elapsed, QStringLiteral("секунда"), QStringLiteral("секунды"), QStringLiteral("секунд"));
    // The grade is the first level whose minimum the total reaches, or else the last: minimums 10,
    // 5 and 0 with a total of 7 give level 2.
    int grade = 1;
    while (m_levelMinimums[grade] > m_total && grade < m_levelCount)
        ++grade;
    m_view.text = QStringLiteral("Результаты тестирования: Всего %1 %2 Время %3 %4 %5")
                      .arg(QString::number(m_total), points, QString::number(m_elapsed), seconds, m_levelNames[grade]);
    if (m_recorder) {
        try {
            m_recorder(m_title, m_view.text);
        } catch (const AppError &error) {
            // The result stays on screen; the run ends as usual.
            m_view.error = error.message();
        }
    }
}

QString TTestRun::PluralForm(int n, const QString &one, const QString &few, const QString &many)
{
    // The magnitude is taken in 64 bits so that the smallest int has one too.
    const qint64 magnitude = n < 0 ? -qint64(n) : qint64(n);
    const qint64 lastTwo = magnitude % 100;
    const qint64 last = magnitude % 10;
    // Numbers ending in 11 to 14 take the "many" form: 21 gives "one", 3 and 22 give "few", 12 and
    // 25 give "many".
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}
