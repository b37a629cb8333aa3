// A test file of any bytes, taken with any clicks and ticks, ends in a result or a message: never
// a crash, a hang or a step outside the run's tables. A run records its result at most once, and
// exactly once when it finishes; the test file is never written. Test check refuses what the run
// refuses: a file it passes is taken without a refusal, and one the run refuses when it opens is
// one it refuses too.
//
// The script after the file is one event a byte, fed as the test window feeds them: OK, a variant
// chosen, a tick, the time-out, or the window shown again; a run closed by OK is opened again, as
// the window opens it when it is next shown.

#include "fuzzcheck.h"
#include "fuzzscript.h"

#include "durablefile.h"
#include "inputlimits.h"
#include "testchecker.h"
#include "testclock.h"
#include "testrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Without a script: start, then the first variant and OK with a tick between, question after
// question, then the time-out and the closing OK.
QByteArray ownScript()
{
    QByteArray events("\x00", 1);
    for (int question = 0; question < 256; ++question)
        events += QByteArrayLiteral("\x06\x00\x02");
    events += QByteArrayLiteral("\x03\x00");
    return events;
}

void checkView(const TTestRun &run, int records)
{
    const TestView &view = run.view();
    require(records <= 1, "a run records its result at most once");
    require(view.state != RunState::Finished || records == 1, "a finished run has recorded its result");
    require(view.selected >= 0 && view.selected <= view.variants.size(), "the chosen variant is one of the rows");
    require(view.selected == 0 || view.variants[view.selected - 1].visible, "only a shown variant is chosen");
    require(view.progress >= 0 && view.progress <= 100, "progress stays within 0 to 100");
    require(view.variants.size() <= InputLimits::largestVariantCount, "no more variant rows than a test may have");
    require(view.elapsedPercent >= 0, "the elapsed share is never negative");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir module;
    FuzzScript script(data, size);
    QDir(module.path()).mkpath(QStringLiteral("Tests"));
    const QString path = module.filePath(QStringLiteral("Tests/fuzzed.ini"));
    require(DurableFile::replace(path, script.file()), "the fuzzed test is written");

    FixedClock clock;
    ScriptedRandom random; // counting upward, it reaches every question left, so every draw ends
    TTestRun run(clock, random);
    int records = 0;
    run.setRecorder([&](const QString &, const QString &) { ++records; });
    bool checkRefuses = false;
    for (const TestProblem &problem : TestChecker::check(path))
        checkRefuses = checkRefuses || problem.stopsRun;
    run.Open(path);
    require(checkRefuses || run.view().error.isEmpty(), "test check refuses what the run refuses when it opens");

    const QByteArray events = script.hasScript() ? script.script() : ownScript();
    for (const char byte : events) {
        const auto event = quint8(byte);
        switch (event % 5) {
        case 0:
            run.Confirm();
            break;
        case 1:
            run.Select(event / 5 % (run.variantMaximum() + 2));
            break;
        case 2:
            run.Tick();
            break;
        case 3:
            run.TimeOut();
            break;
        case 4:
            records = 0;
            run.Open(path);
            break;
        }
        checkView(run, records);
        require(checkRefuses || run.view().error.isEmpty(), "a test that check passes is taken without a refusal");
        if (run.view().closing) {
            records = 0;
            run.Open(path);
        }
    }

    QFile file(path);
    require(file.open(QIODevice::ReadOnly) && file.readAll() == script.file(), "the test file is never written");
    return 0;
}
