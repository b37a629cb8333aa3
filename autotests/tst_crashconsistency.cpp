// Writers killed at random moments, hundreds of times: after every kill each file reads whole,
// holds what it held before the interrupted write or what that write made of it, and has lost no
// entry written earlier.

#include "apperror.h"
#include "cp1251.h"
#include "profiledocument.h"
#include "profilefile.h"
#include "recordedresult.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

constexpr int kills = 300;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the writer, lets it work for a random moment after its first write, and kills it.
// Returns what the writer printed before it died.
QByteArray killMidway(const QStringList &arguments)
{
    QProcess writer;
    writer.start(QStringLiteral(PROFILEWRITER), arguments);
    if (!writer.waitForReadyRead(10000)) {
        qWarning("the writer wrote nothing: %s", writer.readAllStandardError().constData());
        return {};
    }
    QTest::qWait(int(QRandomGenerator::global()->bounded(0, 25)));
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished(10000);
    return writer.readAllStandardOutput();
}

}

class CrashConsistencyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedRecorderLosesNoResult();
    void lockLeftEmptyByAKilledWriterBlocksNoOne();
};

void CrashConsistencyTest::killedRecorderLosesNoResult()
{
    QTemporaryDir classFolder;
    const QString path = classFolder.filePath(QStringLiteral("Иванов.ini"));
    const QString module = QStringLiteral("Математика");
    ProfileFile(path).WriteString("Options", "Password", "secret");

    // The file as it must be with results 1..recorded, built the way the program writes it.
    ProfileDocument expected = ProfileDocument::parse(contents(path));
    int recorded = 0;
    const auto record = [&](ProfileDocument &document, int n) {
        const ResultEntry entry = RecordedResult(n).entry();
        document.setValue(Cp1251::encode(module), Cp1251::encode(entry.key), Cp1251::encode(entry.value));
    };

    for (int round = 1; round <= kills; ++round) {
        const QList<QByteArray> printed = killMidway(
            {QStringLiteral("record"), path, module, QString::number(recorded + 1)}).split('\n');
        QVERIFY2(printed.size() > 1, "the writer recorded nothing before it was killed");
        const int acknowledged = printed[printed.size() - 2].toInt();

        // Every result the writer reported is on disk; the one it was writing is there whole or not at all.
        for (; recorded < acknowledged; ++recorded)
            record(expected, recorded + 1);
        ProfileDocument withNext = expected;
        record(withNext, recorded + 1);
        const QByteArray onDisk = contents(path);
        if (onDisk == withNext.toBytes()) {
            expected = withNext;
            ++recorded;
        } else {
            QVERIFY2(onDisk == expected.toBytes(),
                     qPrintable(QStringLiteral("round %1: the file holds neither %2 nor %3 results")
                                    .arg(round).arg(recorded).arg(recorded + 1)));
        }
        const ProfileFile learner(path);
        QCOMPARE(learner.ReadString("Options", "Password", ""), QByteArray("secret"));
        QCOMPARE(int(learner.ReadSection(Cp1251::encode(module)).size()), recorded);
    }
    // No half-written file is left under a name the class listing would offer.
    QCOMPARE(QDir(classFolder.path()).entryList({QStringLiteral("*.ini*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("Иванов.ini")});
    const qsizetype leftOver = QDir(classFolder.path()).entryList({QStringLiteral(".~*.tmp")}, QDir::Files | QDir::Hidden).size();
    qInfo("%d kills survived, %d results written and found, %lld temporary files left by killed writers", kills,
          recorded, static_cast<long long>(leftOver));
}

// A writer killed between creating its lock file and writing its owner into it leaves the file
// empty, so nothing tells whether its owner lives; ten seconds on, it must not keep others out.
void CrashConsistencyTest::lockLeftEmptyByAKilledWriterBlocksNoOne()
{
    QTemporaryDir classFolder;
    const QString path = classFolder.filePath(QStringLiteral("Иванов.ini"));
    ProfileFile learner(path);
    learner.WriteString("Options", "Password", "secret");

    QFile lock(classFolder.filePath(QStringLiteral(".Иванов_ini.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
    lock.close();

    QElapsedTimer timer;
    timer.start();
    try {
        learner.WriteString("Options", "Password", "changed");
    } catch (const AppError &error) {
        QFAIL(qPrintable(error.message()));
    }
    QCOMPARE(learner.ReadString("Options", "Password", ""), QByteArray("changed"));
    QVERIFY2(timer.elapsed() < 1000, "the write waited for a lock nobody holds");
}

QTEST_GUILESS_MAIN(CrashConsistencyTest)
#include "tst_crashconsistency.moc"
