#pragma once

#include "clock.h"
#include "profilefile.h"
#include "random.h"
#include "runanswers.h"
#include "testview.h"

#include <functional>
#include <optional>

// Taking one test: questions drawn one at a time (the first is always question 1), one variant
// chosen per question, points added, the time counted, the total graded by the test's levels and
// the result handed to the recorder. The window feeds it events and shows view().
class TTestRun
{
public:
    using Recorder = std::function<void(const QString &title, const QString &resultText)>;

    TTestRun(Clock &clock, Random &random);

    // Receives the title and result text of every finished run; may throw AppError.
    void setRecorder(Recorder recorder);

    void Open(const QString &testPath);  // reads the general section and the levels
    void Confirm();                       // start, answer or close, by state
    void Select(int variant);
    void Tick();
    // As many ticks at once, for a run driven from the command line.
    void Ticks(qint32 count);
    void TimeOut();
    bool MayClose() const;

    const TestView &view() const { return m_view; }
    int variantMaximum() const { return m_variantMaximum; }
    int currentQuestion() const { return m_question; }
    qint32 timeLimit() const { return m_limit; }
    QString testPath() const;
    // The questions of this run so far in the order shown; once it has finished, those it never
    // showed follow, unanswered, in file order. Complete when the recorder is called.
    const RunAnswers &answers() const { return m_answers; }

    static QString PluralForm(int n, const QString &one, const QString &few, const QString &many);

private:
    void start();
    void answer();
    void close();
    int DrawQuestion();
    void ShowQuestion();
    void HideVariants();
    void ReadLevels();
    void FinishTest();
    void markUnanswered();
    void stopTimers();
    void fail(const QString &message);
    // The file a question names in the test's folder; none when it names none, or one outside the
    // folder, which is added to `refused`.
    std::optional<QString> questionFile(const QString &name, QStringList &refused) const;
    void beginEvent();
    void guarded(const std::function<void()> &step);

    Clock &m_clock;
    Random &m_random;
    Recorder m_recorder;
    std::optional<ProfileFile> m_file;
    TestView m_view;

    QString m_title;
    int m_questionCount = 0;
    int m_variantMaximum = 0;
    int m_levelCount = 0;
    QList<QString> m_levelNames;
    QList<qint32> m_levelMinimums;
    QList<bool> m_shown;
    QList<qint32> m_variantPoints;
    qint32 m_limit = 0;
    int m_ordinal = 1;
    int m_question = 0;
    qint32 m_total = 0;
    qint32 m_elapsed = 0;
    qint32 m_shownAt = 0;  // elapsed when the question on screen was shown
    RunAnswers m_answers;
    bool m_mayClose = false;
    bool m_failed = false;
};
