// The installation folder on a network share, as a lab keeps it: one folder mounted twice with
// sshfs's default options, standing for two computers. Results, the Test Creator's edits and
// statistics meet across the two, and a writer that dies holding the lock keeps the others out
// only as long as the README says.

#include "accountdata.h"
#include "cp1251.h"
#include "profilefile.h"
#include "profilelock.h"
#include "recordedresult.h"
#include "resultsreader.h"
#include "scriptededit.h"
#include "sshfsshare.h"
#include "testclock.h"
#include "testfixtures.h"
#include "testrun.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

namespace {

const QString module = QStringLiteral("Математика");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Calls `click` once in each turn of a running event loop until it returns false, as the clicks
// on a window come; what the program reads in one turn it reads as one action.
void clickByClick(const std::function<bool()> &click)
{
    QEventLoop loop;
    QTimer clicks;
    clicks.setInterval(0);
    QObject::connect(&clicks, &QTimer::timeout, &loop, [&] {
        if (!click())
            loop.quit();
    });
    clicks.start();
    loop.exec();
}

// Milliseconds on the monotonic clock all processes of this computer share.
qint64 now()
{
    return QDeadlineTimer::current().deadline();
}

// A writer process of the suites; the lines it prints are timed as they come while the event
// loop runs.
class Writer
{
public:
    explicit Writer(const QStringList &arguments, const QString &program = QStringLiteral(PROFILEWRITER))
        : m_startedAt(now())
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine())
                m_lines.append({m_process.readLine().trimmed(), now()});
        });
        // It dies with the suite, however that ends.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(program, arguments);
    }
    ~Writer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    QProcess &process() { return m_process; }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Its exit code once it has ended, or -1 when it did not end within a minute.
    int finish()
    {
        if (running() && !m_process.waitForFinished(60000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    bool printed(const QByteArray &line) const { return printedAt(line) >= 0; }
    // When it printed `line`; -1 when it has not.
    qint64 printedAt(const QByteArray &line) const
    {
        const auto found = std::find_if(m_lines.cbegin(), m_lines.cend(), [&](const auto &timed) { return timed.first == line; });
        return found == m_lines.cend() ? -1 : found->second;
    }
    // The numbers it printed: the steps it reported done.
    QList<int> steps() const
    {
        QList<int> numbers;
        for (const auto &[line, at] : m_lines) {
            bool number = false;
            const int n = line.toInt(&number);
            if (number)
                numbers.append(n);
        }
        return numbers;
    }
    qint64 startedAt() const { return m_startedAt; }
    // When it printed its first line; -1 when it printed nothing.
    qint64 firstLineAt() const { return m_lines.isEmpty() ? -1 : m_lines.first().second; }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
    qint64 m_startedAt;
    QList<std::pair<QByteArray, qint64>> m_lines;
};

}

class SharedFolderTest : public QObject
{
    Q_OBJECT

private:
    AccountData m_accountData;
    std::unique_ptr<SshfsShare> m_share;

    // A path under the shared folder as computer 0 or 1 sees it.
    QString on(int computer, const QString &path) const { return m_share->mountPoint(computer) + u'/' + path; }
    QString served(const QString &path) const { return m_share->served() + u'/' + path; }
    // A learner's file, written on computer 0 and read once on each computer.
    QString newLearner(const QString &path)
    {
        QDir().mkpath(QFileInfo(served(path)).absolutePath());
        ProfileFile(on(0, path)).WriteString("Options", "Password", "secret");
        for (int computer = 0; computer < SshfsShare::computers; ++computer)
            ProfileFile(on(computer, path)).ReadString("Options", "Password", {});
        return path;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void resultsOfTwoComputersAreAllKept();
    void creatorEditsWhileLearnersTakeTheTest();
    void resultsShowOnTheOtherComputer();
    void deadWritersLockIsTakenOverLiveOnesIsNot();
};

void SharedFolderTest::initTestCase()
{
    m_share = std::make_unique<SshfsShare>();
    if (!m_share->ready())
        QSKIP(qPrintable(u"no shared folder can be mounted here: "_qs + m_share->reason()));
}

void SharedFolderTest::cleanupTestCase()
{
    m_share.reset();
}

// Two writers on each computer record results for one learner at once, three rounds over: every
// result a writer reported as written is in the file, and no writer gives up.
void SharedFolderTest::resultsOfTwoComputersAreAllKept()
{
    constexpr int writersPerComputer = 2;
    constexpr int results = 30;
    for (int round = 1; round <= 3; ++round) {
        const QString learner = newLearner(u"Users/9Б/Петров%1.ini"_qs.arg(round));
        std::vector<std::unique_ptr<Writer>> writers;
        for (int w = 0; w < SshfsShare::computers * writersPerComputer; ++w) {
            writers.push_back(std::make_unique<Writer>(QStringList{u"record"_qs, on(w % SshfsShare::computers, learner), module,
                                                                   QString::number(w * 1000 + 1), QString::number(results)}));
        }
        QList<int> reported;
        for (auto &writer : writers) {
            QVERIFY2(writer->finish() == 0, writer->errors().constData());
            reported += writer->steps();
        }

        ProfileFile file(served(learner));
        const QList<ResultEntry> found = ResultsStore(file).entries(module);
        for (const int n : reported)
            QVERIFY2(found.contains(RecordedResult(n).entry()), qPrintable(RecordedResult(n).title));
        QCOMPARE(found.size(), qsizetype(writers.size() * results));
        QCOMPARE(file.ReadString("Options", "Password", {}), QByteArray("secret"));
        qInfo("round %d: %lld results reported as written, %lld in the file", round, static_cast<long long>(reported.size()),
              static_cast<long long>(found.size()));
    }
}

// The creator edits a test on one computer while learners take it on the other, click by click:
// every run that finishes records its result once, every other run says why it stopped, and
// every edit is in the test afterwards.
void SharedFolderTest::creatorEditsWhileLearnersTakeTheTest()
{
    const QString test = u"Modules/Дроби/Tests/Дроби.ini"_qs;
    QDir().mkpath(QFileInfo(served(test)).absolutePath());
    writeTestFile(on(0, test), workedExample());
    QTemporaryDir referenceFolder;
    const QString reference = referenceFolder.filePath(u"Дроби.ini"_qs);
    QVERIFY(QFile::copy(served(test), reference));
    const QString learner = newLearner(u"Users/9Б/Сидоров.ini"_qs);

    constexpr int edits = 60;
    Writer creator({u"edit"_qs, on(0, test), u"1"_qs, QString::number(edits)});
    struct Run
    {
        int number;
        int records = 0;
        bool finished = false;
        QString error;
    };
    QList<Run> runs;
    FixedClock clock;
    ScriptedRandom random;
    ProfileFile learnerFile(on(1, learner));
    std::unique_ptr<TTestRun> run;
    clickByClick([&] {
        if (!run) {
            if (!creator.running())
                return false;
            runs.append(Run{int(runs.size()) + 1, 0, false, {}});
            run = std::make_unique<TTestRun>(clock, random);
            run->setRecorder([&, when = RecordedResult(runs.last().number).when](const QString &title, const QString &text) {
                ++runs.last().records;
                ResultsStore(learnerFile).RecordResult(module, title, text, when);
            });
            // The window shows the test's description; the learner's OK starts it.
            run->Open(on(1, test));
            if (run->view().error.isEmpty())
                run->Confirm();
        } else if (run->view().state == RunState::Answering && run->view().error.isEmpty()) {
            run->Select(1);
            run->Confirm();
        } else {
            runs.last().finished = run->view().state == RunState::Finished;
            runs.last().error = run->view().error;
            run.reset();
        }
        return true;
    });
    QCOMPARE(creator.finish(), 0);

    QStringList keysOfFinished;
    QStringList stops;
    for (const Run &taken : runs) {
        if (taken.finished && taken.error.isEmpty()) {
            QCOMPARE(taken.records, 1);
            keysOfFinished.append(ResultsStore::entryKey(u"Сложение дробей"_qs, RecordedResult(taken.number).when));
        } else {
            QVERIFY2(!taken.error.isEmpty(), "a run neither finished nor said why");
            QCOMPARE(taken.records, 0);
            stops.append(taken.error);
        }
    }
    // One entry for each finished run, and nothing else.
    ProfileFile file(served(learner));
    QStringList keys;
    for (const ResultEntry &entry : ResultsStore(file).entries(module))
        keys.append(entry.key);
    QCOMPARE(keys, keysOfFinished);

    for (int n = 1; n <= edits; ++n)
        scriptedEdit(reference, n);
    QVERIFY(contents(served(test)) == contents(reference));
    stops.removeDuplicates();
    qInfo("%lld of %d edits reported and all in the test, while %lld runs finished, each recorded once, and %lld "
          "stopped with a message: %s",
          static_cast<long long>(creator.steps().size()), edits, static_cast<long long>(keysOfFinished.size()),
          static_cast<long long>(runs.size() - keysOfFinished.size()), qPrintable(stops.join(u" | ")));
}

// What one computer records, the other's statistics show at the next click: the learner's own
// list and the teacher's table. That holds even for a new version of the file with the old one's
// size and modification time, which sshfs's whole-second times make easy to meet.
void SharedFolderTest::resultsShowOnTheOtherComputer()
{
    const QString learner = newLearner(u"Users/10А/Кузнецов.ini"_qs);
    ProfileFile onFirst(on(0, learner));
    ProfileFile onSecond(on(1, learner));
    const QDateTime when(QDate(2026, 12, 6), QTime(9, 0));
    const QString key = ResultsStore::entryKey(u"Дроби"_qs, when);
    // What computer 1 does between two clicks on computer 2.
    const QList<std::function<void()>> writes = {
        [&] {},
        [&] { ResultsStore(onFirst).RecordResult(module, u"Дроби"_qs, u"Всего 1 балл"_qs, when); },
        [&] {
            const QFileInfo before(served(learner));
            ResultsStore(onFirst).RecordResult(module, u"Дроби"_qs, u"Всего 2 балл"_qs, when);
            QFile file(served(learner));
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
            const QFileInfo after(served(learner));
            QCOMPARE(after.size(), before.size());
            QCOMPARE(after.lastModified(), before.lastModified());
        },
    };
    const QList<QList<ResultEntry>> expected = {
        {}, {{key, u"Всего 1 балл"_qs}}, {{key, u"Всего 2 балл"_qs}}};
    QList<QList<ResultEntry>> ownList;
    QList<QList<ResultEntry>> teachersTable;
    qsizetype click = 0;
    clickByClick([&] {
        writes[click]();
        ownList.append(ResultsStore(onSecond).entries(module));
        QList<ResultEntry> table;
        for (const ResultRecord &record : ResultsReader::readAll(m_share->mountPoint(1) + u'/')) {
            if (record.learner == u"Кузнецов")
                table.append(record.entry);
        }
        teachersTable.append(table);
        return ++click < writes.size();
    });
    QCOMPARE(ownList, expected);
    QCOMPARE(teachersTable, expected);
}

// A writer killed on one computer while it holds the lock: the writers waiting on the other go on
// once the lock has been silent for the time the README states, not sooner. At the same time a
// live writer that holds another file's lock longer than that is waited for, not broken into.
void SharedFolderTest::deadWritersLockIsTakenOverLiveOnesIsNot()
{
    const QString deadOnes = newLearner(u"Users/11Б/Орлов.ini"_qs);
    const QString slowOnes = newLearner(u"Users/11Б/Соколов.ini"_qs);
    // In a process namespace of its own, so that nothing on this computer can look its process
    // up: its lock is judged as another computer's.
    Writer dead({u"--pid"_qs, u"--fork"_qs, u"--kill-child"_qs, QStringLiteral(PROFILEWRITER), u"hold"_qs, on(0, deadOnes)},
                u"unshare"_qs);
    constexpr int slowSeconds = 12;
    Writer slow({u"hold"_qs, on(0, slowOnes), QString::number(slowSeconds)});
    for (Writer *holder : {&dead, &slow}) {
        QTRY_VERIFY_WITH_TIMEOUT(holder->printed("holding") || !holder->running(), 10000);
        QVERIFY2(holder->printed("holding"), holder->errors().constData());
    }

    std::vector<std::unique_ptr<Writer>> waiting;
    for (int w = 0; w < 2; ++w)
        waiting.push_back(std::make_unique<Writer>(QStringList{u"record"_qs, on(1, deadOnes), module, QString::number(w * 1000 + 1), u"3"_qs}));
    Writer behindSlow({u"record"_qs, on(1, slowOnes), module, u"1"_qs, u"1"_qs});
    QTest::qWait(1500);  // long enough for the waiting writers to see the dead one's lock beat
    ::kill(pid_t(dead.process().processId()), SIGKILL);
    const qint64 killedAt = now();
    QTRY_VERIFY_WITH_TIMEOUT(!waiting[0]->running() && !waiting[1]->running() && !slow.running() && !behindSlow.running(),
                             2 * int(ProfileLock::longestWait.count()));

    QStringList waits;
    for (auto &writer : waiting) {
        QVERIFY2(writer->finish() == 0, writer->errors().constData());
        QCOMPARE(writer->steps().size(), 3);
        // Not before the lock had been silent for the limit since the writer first saw it.
        QVERIFY(writer->firstLineAt() - writer->startedAt() >= ProfileLock::silenceLimit.count());
        const qint64 waited = writer->firstLineAt() - killedAt;
        QVERIFY2(waited <= ProfileLock::longestWait.count(), qPrintable(u"went on %1 ms after the kill"_qs.arg(waited)));
        waits.append(QString::number(waited / 1000.0, 'f', 1) + u" s"_qs);
    }
    ProfileFile deadOnesFile(served(deadOnes));
    QVERIFY(!deadOnesFile.ReadSections().contains("Hold"));
    QCOMPARE(ResultsStore(deadOnesFile).entries(module).size(), 6);

    QVERIFY2(slow.finish() == 0 && slow.printed("written"), slow.errors().constData());
    QVERIFY2(behindSlow.finish() == 0, behindSlow.errors().constData());
    ProfileFile slowOnesFile(served(slowOnes));
    QCOMPARE(slowOnesFile.ReadString("Hold", "held", {}), QByteArray("1"));
    QCOMPARE(ResultsStore(slowOnesFile).entries(module), QList<ResultEntry>{RecordedResult(1).entry()});
    // Its first result came after the slow one had held the lock all its time.
    QVERIFY(behindSlow.firstLineAt() - slow.printedAt("holding") >= (slowSeconds - 1) * 1000);
    const qint64 waitedForSlow = behindSlow.firstLineAt() - behindSlow.startedAt();
    qInfo("writers behind the dead one's lock went on %s after the kill; the one behind a live lock held %d s "
          "waited %.1f s and broke nothing",
          qPrintable(waits.join(u", ")), slowSeconds, waitedForSlow / 1000.0);
}

QTEST_GUILESS_MAIN(SharedFolderTest)
#include "tst_sharedfolder.moc"
