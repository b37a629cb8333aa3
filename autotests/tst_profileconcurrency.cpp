#include "cp1251.h"
#include "profilefile.h"
#include "recordedresult.h"
#include "scriptededit.h"
#include "testclock.h"
#include "testfixtures.h"
#include "testrun.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <csignal>

class ProfileConcurrencyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLeavesOldOrNewValue();
    void concurrentWritersLoseNothing();
    void learnerOnSeveralComputersLosesNoResult();
    void testTakenWhileTheCreatorEditsIt();
    void writerWhoseLockWasTakenOverWritesNothing();
    void threadsReadingAtOnceEachSeeTheirFile();
};

void ProfileConcurrencyTest::killedWriterLeavesOldOrNewValue()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flip.ini"));
    {
        // Entries written before the writer starts must survive every kill.
        ProfileFile file(path);
        file.modify([](ProfileDocument &document) {
            for (int i = 0; i < 2000; ++i)
                document.setValue("Earlier", "entry " + QByteArray::number(i), QByteArray(40, 'x'));
            document.setValue("Flip", "k", "old");
        });
    }
    auto *random = QRandomGenerator::global();
    for (int round = 0; round < 40; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(PROFILEWRITER), {QStringLiteral("flip"), path});
        QVERIFY(writer.waitForReadyRead(10000));
        QTest::qWait(int(random->bounded(5, 60)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));

        const ProfileFile reader(path);
        const QByteArray value = reader.ReadString("Flip", "k", "missing");
        QVERIFY2(value == "old" || value == "new", value.constData());
        QCOMPARE(reader.ReadSection("Earlier").size(), 2000);
        QCOMPARE(reader.ReadString("Earlier", "entry 1999", ""), QByteArray(40, 'x'));
    }
    // No temporary file is left behind under a name the program would list.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.ini*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("flip.ini")});
}

void ProfileConcurrencyTest::concurrentWritersLoseNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("learner.ini"));
    ProfileFile(path).WriteString("Options", "Password", "secret");

    constexpr int writers = 4;
    constexpr int entries = 60;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < writers; ++w) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(PROFILEWRITER),
                                {QStringLiteral("append"), path, QStringLiteral("w%1").arg(w), QString::number(entries)});
    }
    for (auto &process : processes) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }

    const ProfileFile file(path);
    QCOMPARE(file.ReadSections(), (QList<QByteArray>{"Options", "Results"}));
    QCOMPARE(file.ReadString("Options", "Password", ""), QByteArray("secret"));
    for (int w = 0; w < writers; ++w) {
        for (int i = 1; i <= entries; ++i) {
            const QByteArray key = 'w' + QByteArray::number(w) + '-' + QByteArray::number(i);
            QCOMPARE(file.ReadString("Results", key, "lost"), "entry " + QByteArray::number(i));
        }
    }
}

// The same learner signed in on several computers of a lab that share the installation folder:
// every computer's results are all in the file afterwards, and the file is as the program writes it.
void ProfileConcurrencyTest::learnerOnSeveralComputersLosesNoResult()
{
    QTemporaryDir classFolder;
    const QString path = classFolder.filePath(QStringLiteral("Иванов.ini"));
    const QString module = QStringLiteral("Математика");
    ProfileFile(path).WriteString("Options", "Password", "secret");

    constexpr int computers = 4;
    constexpr int results = 50;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int c = 0; c < computers; ++c) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(PROFILEWRITER),
                                {QStringLiteral("record"), path, module, QString::number(c * 1000 + 1), QString::number(results)});
    }
    for (auto &process : processes) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }

    ProfileFile learner(path);
    QCOMPARE(learner.ReadSections(), (QList<QByteArray>{"Options", Cp1251::encode(module)}));
    QCOMPARE(learner.ReadString("Options", "Password", ""), QByteArray("secret"));
    const QList<ResultEntry> found = ResultsStore(learner).entries(module);
    QCOMPARE(found.size(), computers * results);
    for (int c = 0; c < computers; ++c) {
        for (int n = c * 1000 + 1; n <= c * 1000 + results; ++n)
            QVERIFY2(found.contains(RecordedResult(n).entry()), qPrintable(RecordedResult(n).title));
    }
    // Well formed: a header or a key line each, every line ended, nothing else.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 2 + 1 + computers * results);
    qInfo("%d processes wrote %d results, %d found", computers, computers * results, int(found.size()));
}

// A teacher edits a test in the creator while learners take it: every run ends in a result or a
// message, the teacher's edits all land, and the runs write nothing into the test.
void ProfileConcurrencyTest::testTakenWhileTheCreatorEditsIt()
{
    QTemporaryDir tests;
    const QString path = tests.filePath(QStringLiteral("Дроби.ini"));
    writeTestFile(path, workedExample());
    QTemporaryDir referenceFolder;
    const QString reference = referenceFolder.filePath(QStringLiteral("Дроби.ini"));
    QVERIFY(QFile::copy(path, reference));

    constexpr int edits = 300;
    QProcess creator;
    creator.start(QStringLiteral(PROFILEWRITER), {QStringLiteral("edit"), path, QStringLiteral("1"), QString::number(edits)});
    QVERIFY(creator.waitForStarted());
    FixedClock clock;
    ScriptedRandom random;
    int finished = 0;
    int stopped = 0;
    QSet<QString> messages;
    while (!creator.waitForFinished(0)) {
        TTestRun run(clock, random);
        int records = 0;
        run.setRecorder([&](const QString &, const QString &) { ++records; });
        run.Open(path);
        run.Confirm();
        for (int question = 0; question < 10 && run.view().state == RunState::Answering && run.view().error.isEmpty(); ++question) {
            run.Select(1);
            run.Confirm();
        }
        if (run.view().state == RunState::Finished) {
            QCOMPARE(records, 1);
            ++finished;
        } else {
            QVERIFY2(!run.view().error.isEmpty(), "a run neither finished nor said why");
            QCOMPARE(records, 0);
            messages.insert(run.view().error);
            ++stopped;
        }
    }
    QCOMPARE(creator.exitStatus(), QProcess::NormalExit);
    QVERIFY2(creator.exitCode() == 0, creator.readAllStandardError().constData());

    for (int n = 1; n <= edits; ++n)
        scriptedEdit(reference, n);
    QFile onDisk(path);
    QFile expected(reference);
    QVERIFY(onDisk.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    QVERIFY(onDisk.readAll() == expected.readAll());
    qInfo("%d edits made while %d runs finished and %d stopped with a message: %s", edits, finished, stopped,
          qPrintable(QStringList(messages.cbegin(), messages.cend()).join(u" | ")));
}

// Another computer judged the lock dead and took it over while its owner was still at work (its
// network held up, say): the owner notices before it replaces the file, writes nothing, says so,
// and leaves the new owner's lock alone.
void ProfileConcurrencyTest::writerWhoseLockWasTakenOverWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Иванов.ini"));
    ProfileFile(path).WriteString("Options", "Password", "secret");
    QFile lock(dir.filePath(QStringLiteral(".Иванов_ini.lock")));
    const QByteArray another = "4242\nanother\nboot\nprocesses\ntoken\n0000000001\n";

    QProcess holder;
    holder.start(QStringLiteral(PROFILEWRITER), {QStringLiteral("hold"), path, QStringLiteral("1")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("holding\n"));
    QVERIFY(lock.remove());
    QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write(another) == another.size());
    lock.close();

    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(holder.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(holder.readAllStandardError()).trimmed(), u"Unable to write to %1"_qs.arg(path));
    QCOMPARE(ProfileFile(path).ReadSections(), QList<QByteArray>{"Options"});
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readAll(), another);
}

// The statistics program reads a school on a thread of its own while the window reads test files:
// both go through the one cache of parsed files, which is to give each reader its own file's
// content however their loads interleave (more files than the cache keeps, so it also empties).
void ProfileConcurrencyTest::threadsReadingAtOnceEachSeeTheirFile()
{
    QTemporaryDir dir;
    QStringList paths;
    for (int f = 0; f < 100; ++f) {
        paths.append(dir.filePath(u"file%1.ini"_qs.arg(f)));
        ProfileFile(paths.last()).WriteString("Section", "Number", QByteArray::number(f));
    }
    const auto readAll = [&paths](int rounds) {
        int wrong = 0;
        for (int round = 0; round < rounds; ++round) {
            for (int f = 0; f < paths.size(); ++f) {
                if (ProfileFile(paths[f]).ReadString("Section", "Number", {}) != QByteArray::number(f))
                    ++wrong;
            }
        }
        return wrong;
    };
    QFuture<int> other = QtConcurrent::run(readAll, 40);
    const int wrongHere = readAll(40);
    QCOMPARE(other.result(), 0);
    QCOMPARE(wrongHere, 0);
}

QTEST_GUILESS_MAIN(ProfileConcurrencyTest)
#include "tst_profileconcurrency.moc"
