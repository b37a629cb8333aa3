// The program as a process: every way out of it ends the process, whatever window is on screen.
// Each run is the real program on a copy of the sample installation, driven by the test plugin.

#include "samplehome.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Upper bound, in milliseconds, both for a run to finish and for the successor's sign-in to show
// up in the log.
constexpr int runMillis = 60000;

// One launched program: its own copy of the sample home, which also holds the driver log, and the
// process running on it.
struct Run
{
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QProcess> process;

    QString logPath() const { return home->filePath(u"driver.log"_qs); }
    QStringList log() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        // The driver log holds one event per line. A missing log reads as no events, so the checks
        // below fail with an empty trace.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

}

class ProgramExitTest : public QObject
{
    Q_OBJECT

private:
    // By script; all runs go at once, since most of their time is the splash's wait.
    std::map<QString, Run> m_runs;

private Q_SLOTS:
    void initTestCase();
    void endsTheProcess_data();
    void endsTheProcess();
};

void ProgramExitTest::initTestCase()
{
    // Starts one program per script, each on its own copy of the sample data, without waiting.
    // Each row of endsTheProcess later collects its own run by script name.
    for (const QString &script : {u"exit-workspace"_qs, u"changeuser-workspace"_qs, u"closemain-workspace"_qs,
                                 u"closemain"_qs, u"exit"_qs}) {
        Run run;
        run.home = std::make_unique<QTemporaryDir>();
        QVERIFY(run.home->isValid());
        copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), run.home->filePath(u"home"_qs));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display. QT_QPA_GENERIC_PLUGINS loads the driver plugin
        // found through QT_PLUGIN_PATH, the script variable tells it what to do, and it logs to
        // driver.log.
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(u"QT_PLUGIN_PATH"_qs, QStringLiteral(ORBIKAN_TEST_PLUGINS));
        environment.insert(u"QT_QPA_GENERIC_PLUGINS"_qs, u"orbikandriver"_qs);
        environment.insert(u"ORBIKAN_HOME"_qs, run.home->filePath(u"home"_qs));
        environment.insert(u"ORBIKAN_DRIVER_LOG"_qs, run.logPath());
        environment.insert(u"ORBIKAN_DRIVER_SCRIPT"_qs, script);
        run.process = std::make_unique<QProcess>();
        run.process->setProcessEnvironment(environment);
        // The program's stderr goes straight to the test's output, while stdout stays with
        // QProcess.
        run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.process->start(QStringLiteral(ORBIKAN_PROGRAM), {});
        // Moving the unique_ptrs in keeps each QProcess at one address while it runs.
        m_runs.emplace(script, std::move(run));
    }
}

void ProgramExitTest::endsTheProcess_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("lastStep");
    // usageMessage is whether exactly one usage message must appear, and successor is whether
    // another user must sign in after the step.
    QTest::addColumn<bool>("usageMessage");
    QTest::addColumn<bool>("successor");
    QTest::newRow("exit from the workspace") << u"exit-workspace"_qs << u"step exit"_qs << false << false;
    QTest::newRow("change of user from the workspace")
        << u"changeuser-workspace"_qs << u"step change of user"_qs << false << true;
    QTest::newRow("main window closed behind the workspace")
        << u"closemain-workspace"_qs << u"step close the main window"_qs << false << false;
    QTest::newRow("main window's close button") << u"closemain"_qs << u"step close the main window"_qs << false << false;
    QTest::newRow("exit from the main window") << u"exit"_qs << u"step exit"_qs << true << false;
}

void ProgramExitTest::endsTheProcess()
{
    QFETCH(QString, script);
    QFETCH(QString, lastStep);
    QFETCH(bool, usageMessage);
    QFETCH(bool, successor);
    Run &run = m_runs.at(script);
    // It may have ended while an earlier row waited for its own.
    const bool ended = run.process->state() == QProcess::NotRunning || run.process->waitForFinished(runMillis);
    // On timeout the whole driver log goes into the failure message, joined by " / ".
    QVERIFY2(ended, qPrintable(run.log().join(u" / ")));
    QCOMPARE(run.process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process->exitCode(), 0);

    const QStringList log = run.log();
    QVERIFY2(log.contains(u"signed in"_qs), qPrintable(log.join(u" / ")));
    const qsizetype stepAt = log.indexOf(lastStep);
    // Greater than zero, not merely found, so the step must come after at least one earlier line.
    QVERIFY2(stepAt > 0, qPrintable(log.join(u" / ")));
    // Out through the event loop, as the program's own end, right after the step.
    QVERIFY2(log.indexOf(u"quitting"_qs) > stepAt, qPrintable(log.join(u" / ")));
    const QStringList usage = log.filter(u"message Вы пользовались программой "_qs);
    QCOMPARE(usage.size(), usageMessage ? 1 : 0);
    // The successor line may arrive after this process has ended, so the log is re-read until it
    // appears or the limit passes. Without a successor, no line may mention one at all.
    if (successor)
        QTRY_VERIFY_WITH_TIMEOUT(run.log().contains(u"successor signs in"_qs), runMillis);
    else
        QVERIFY(log.filter(u"successor"_qs).isEmpty());
}

QTEST_GUILESS_MAIN(ProgramExitTest)
#include "tst_programexit.moc"
