// A full disk, a read-only file and a folder that disappears, met by each kind of write the
// program makes: the write fails with "Unable to write to <path>", the file stays as it was, and
// once the fault is gone the same write succeeds. The full disk keeps room for the writer's lock
// file, so that it is the replace of the data file itself that meets it.

#include "accountdata.h"
#include "apperror.h"
#include "profilefile.h"
#include "recordedresult.h"
#include "smalldisk.h"
#include "testeditor.h"
#include "testfixtures.h"
#include "userstore.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Writer
{
    QString fileName;
    std::function<void(const QString &path)> prepare;  // the file before the faulty write
    std::function<void(const QString &path)> write;
};

const QMap<QString, Writer> &writers()
{
    static const QMap<QString, Writer> all = {
        {QStringLiteral("result"),
         {QStringLiteral("Иванов.ini"),
          [](const QString &path) { ProfileFile(path).WriteString("Options", "Password", "secret"); },
          [](const QString &path) {
              ProfileFile learner(path);
              const RecordedResult result(1);
              ResultsStore(learner).RecordResult(QStringLiteral("Математика"), result.title, result.text, result.when);
          }}},
        {QStringLiteral("password"),
         {QStringLiteral("Иванов.ini"),
          [](const QString &path) { ProfileFile(path).WriteString("Options", "Password", "secret"); },
          [](const QString &path) {
              UserStore(QString()).SetPassword(QFileInfo(path).absolutePath(), QStringLiteral("Иванов"), QStringLiteral("12345"));
          }}},
        {QStringLiteral("creator value"),
         {QStringLiteral("Дроби.ini"), [](const QString &path) { writeTestFile(path, workedExample()); },
          [](const QString &path) {
              TestEditor(path).apply({TestKeys::General, TestKeys::Title}, QStringLiteral("Дроби"));
          }}},
        {QStringLiteral("creator renumbering"),
         {QStringLiteral("Дроби.ini"), [](const QString &path) { writeTestFile(path, workedExample()); },
          [](const QString &path) { TestEditor(path).addQuestion({TestKeys::question(1), QString()}); }}},
    };
    return all;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One block of the small disk: a lock file, with its owner written in, fits in it.
constexpr qint64 lockRoom = 4096;

// Whether a writer's lock can be taken in the folder, as the writes take theirs.
bool lockFits(const QString &folder)
{
    QLockFile lock(folder + QStringLiteral("/.probe.lock"));
    const bool taken = lock.tryLock(0);
    lock.unlock();
    return taken;
}

// The message of the write's failure; empty when it did not fail.
QString failureOf(const Writer &writer, const QString &path)
{
    try {
        writer.write(path);
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

}

class WriteFaultsTest : public QObject
{
    Q_OBJECT

    AccountData m_accountData;

private Q_SLOTS:
    void faultLeavesTheFileAndPasses_data();
    void faultLeavesTheFileAndPasses();
};

void WriteFaultsTest::faultLeavesTheFileAndPasses_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("writer");
    for (const QString &fault : {u"full disk"_qs, u"read-only file"_qs, u"folder gone"_qs}) {
        for (const QString &writer : writers().keys())
            QTest::addRow("%s, %s", qPrintable(fault), qPrintable(writer)) << fault << writer;
    }
}

void WriteFaultsTest::faultLeavesTheFileAndPasses()
{
    QFETCH(QString, fault);
    QFETCH(QString, writer);
    const Writer &write = writers()[writer];
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("7А"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SmallDisk> disk;
    if (fault == u"full disk") {
        disk = std::make_unique<SmallDisk>(folder);
        if (!disk->mounted())
            QSKIP(qPrintable(u"no small disk can be mounted here (%1); the full disk is not tried"_qs.arg(disk->reason())));
    }
    const QString path = folder + u'/' + write.fileName;
    write.prepare(path);
    const QByteArray before = contents(path);

    if (fault == u"full disk") {
        disk->fill(lockRoom);
        QVERIFY(!lockFits(folder));
        disk->freeSpare();
        QVERIFY(lockFits(folder));
    } else if (fault == u"read-only file")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    else
        QVERIFY(QDir(folder).removeRecursively());

    // A result is kept on this computer, and the learner told so.
    const QString kept = writer == u"result" ? u'\n' + PendingResults::keptMessage : QString();
    QCOMPARE(failureOf(write, path), u"Unable to write to %1"_qs.arg(path) + kept);
    QCOMPARE(contents(path), fault == u"folder gone" ? QByteArray() : before);
    QCOMPARE(QFileInfo::exists(folder), fault != u"folder gone");

    // The program goes on: with the fault gone, the same write succeeds.
    if (fault == u"full disk")
        disk->makeRoom();
    else if (fault == u"read-only file")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    else
        QVERIFY(QDir().mkpath(folder));
    if (fault == u"folder gone")
        write.prepare(path);
    QCOMPARE(failureOf(write, path), QString());
    QVERIFY(contents(path) != before || fault == u"folder gone");
}

QTEST_GUILESS_MAIN(WriteFaultsTest)
#include "tst_writefaults.moc"
