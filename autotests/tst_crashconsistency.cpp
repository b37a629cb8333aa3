// Writers killed at random moments, hundreds of times: after every kill each file reads whole,
// holds what it held before the interrupted write or what that write made of it, and has lost no
// entry written earlier.

#include "apperror.h"
#include "cp1251.h"
#include "profilefile.h"
#include "profilelock.h"
#include "recordedresult.h"
#include "scriptededit.h"
#include "testchecker.h"
#include "testfixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

constexpr int kills = 200;
const QString module = QStringLiteral("Математика");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the writer, lets it work for a random moment after its first step, and kills it.
// Returns the numbers of the steps it reported done.
QList<QByteArray> killMidway(const QStringList &arguments)
{
    QProcess writer;
    writer.start(QStringLiteral(PROFILEWRITER), arguments);
    if (!writer.waitForReadyRead(10000)) {
        qWarning("the writer made no step: %s", writer.readAllStandardError().constData());
        return {};
    }
    QTest::qWait(int(QRandomGenerator::global()->bounded(0, 15)));
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished(10000);
    return writer.readAllStandardOutput().split('\n');
}

void recordResult(const QString &learnerPath, int n)
{
    ProfileFile learner(learnerPath);
    const RecordedResult result(n);
    ResultsStore(learner).RecordResult(module, result.title, result.text, result.when);
}

qsizetype leftOverTemporaryFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".~*.tmp")}, QDir::Files | QDir::Hidden).size();
}

}

class CrashConsistencyTest : public QObject
{
    Q_OBJECT

private:
    using Step = std::function<void(const QString &path, int n)>;

    // Kills the writer of `path` again and again, starting it each time with the first step not yet
    // on disk. After every kill the file must equal a reference copy made by the same steps: up to
    // the last step the writer reported, or one step more. Returns the steps on disk at the end.
    int survivesKills(const QString &path, const QStringList &writerArguments, const Step &step)
    {
        const QFileInfo file(path);
        // In memory where it can be: the reference makes every step again, and waits for no disk.
        const QTemporaryDir referenceFolder(QDir(u"/dev/shm"_qs).exists() ? u"/dev/shm/crash-reference-XXXXXX"_qs
                                                                           : QDir::tempPath() + u"/crash-reference-XXXXXX"_qs);
        const QString reference = referenceFolder.filePath(file.fileName());
        QFile::copy(path, reference);
        int done = 0;
        for (int round = 1; round <= kills; ++round) {
            const QList<QByteArray> printed = killMidway(writerArguments + QStringList{QString::number(done + 1)});
            if (printed.size() < 2) {
                QTest::qFail("the writer made no step before it was killed", __FILE__, __LINE__);
                return done;
            }
            for (const int reported = printed[printed.size() - 2].toInt(); done < reported; ++done)
                step(reference, done + 1);

            const QString next = reference + QString::number(round);
            QFile::copy(reference, next);
            step(next, done + 1);
            const QByteArray onDisk = contents(path);
            if (onDisk == contents(next)) {
                QFile::remove(reference);
                QFile::rename(next, reference);
                ++done;
            } else if (onDisk != contents(reference)) {
                QTest::qFail(qPrintable(QStringLiteral("round %1: the file holds neither %2 nor %3 steps")
                                            .arg(round).arg(done).arg(done + 1)),
                             __FILE__, __LINE__);
                return done;
            }
            QFile::remove(next);
        }
        // No half-written file is left under a name a listing of the program would offer.
        const QStringList listed = QDir(file.absolutePath()).entryList({QStringLiteral("*.ini*")}, QDir::Files | QDir::Hidden | QDir::System);
        if (listed != QStringList{file.fileName()})
            QTest::qFail(qPrintable(listed.join(u", ")), __FILE__, __LINE__);
        return done;
    }

private Q_SLOTS:
    void killedRecorderLosesNoResult();
    void killedEditorLeavesTheTestWhole();
    void lockLeftEmptyByAKilledWriterBlocksNoOne();
};

void CrashConsistencyTest::killedRecorderLosesNoResult()
{
    QTemporaryDir classFolder;
    const QString path = classFolder.filePath(QStringLiteral("Иванов.ini"));
    ProfileFile(path).WriteString("Options", "Password", "secret");

    const int recorded = survivesKills(path, {QStringLiteral("record"), path, module}, recordResult);
    QVERIFY(!QTest::currentTestFailed());
    ProfileFile learner(path);
    QCOMPARE(learner.ReadSections(), (QList<QByteArray>{"Options", Cp1251::encode(module)}));
    QCOMPARE(learner.ReadString("Options", "Password", ""), QByteArray("secret"));
    QCOMPARE(int(ResultsStore(learner).entries(module).size()), recorded);
    qInfo("%d kills survived, %d results written and found, %lld temporary files left by killed writers", kills,
          recorded, static_cast<long long>(leftOverTemporaryFiles(classFolder.path())));
}

void CrashConsistencyTest::killedEditorLeavesTheTestWhole()
{
    QTemporaryDir tests;
    const QString path = tests.filePath(QStringLiteral("Дроби.ini"));
    // Without its picture and sound, which the check would miss in this folder.
    TestValues test = with(workedExample(), TestKeys::question(1), TestKeys::Picture, QString());
    writeTestFile(path, with(test, TestKeys::question(3), TestKeys::Media, QString()));

    const int edits = survivesKills(path, {QStringLiteral("edit"), path}, qOverload<const QString &, int>(scriptedEdit));
    QVERIFY(!QTest::currentTestFailed());
    const QList<TestProblem> problems = TestChecker::check(path);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).line()));
    qInfo("%d kills survived, %d edits written and found, %lld temporary files left by killed writers", kills,
          edits, static_cast<long long>(leftOverTemporaryFiles(tests.path())));
}

// A writer killed between creating its lock file and writing its owner into it leaves the file
// empty, so nothing tells whether its owner lives; a live one writes itself in at once, so such a
// lock keeps others out for a moment only, not for the silence a named owner is given.
void CrashConsistencyTest::lockLeftEmptyByAKilledWriterBlocksNoOne()
{
    QTemporaryDir classFolder;
    const QString path = classFolder.filePath(QStringLiteral("Иванов.ini"));
    ProfileFile learner(path);
    learner.WriteString("Options", "Password", "secret");

    QFile lock(classFolder.filePath(QStringLiteral(".Иванов_ini.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();

    QElapsedTimer timer;
    timer.start();
    try {
        learner.WriteString("Options", "Password", "changed");
    } catch (const AppError &error) {
        QFAIL(qPrintable(error.message()));
    }
    QCOMPARE(learner.ReadString("Options", "Password", ""), QByteArray("changed"));
    QVERIFY2(timer.elapsed() < ProfileLock::silenceLimit.count() / 2, "the write waited for a lock nobody holds");
}

QTEST_GUILESS_MAIN(CrashConsistencyTest)
#include "tst_crashconsistency.moc"
