// What a profile write asks of the disk, in order, as the preloaded sync recorder saw it in a
// writer process: the new content is synced before the rename that puts it in place of the file,
// and the folder is synced after it, so that a power loss leaves the old file or the new one.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class DurableSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileSyncedBeforeRenameFolderAfter();
};

void DurableSyncTest::fileSyncedBeforeRenameFolderAfter()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString target = folder + u"/Иванов.ini"_qs;
    const QString record = dir.filePath(QStringLiteral("record.txt"));

    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SYNC_RECORDER));
    environment.insert(QStringLiteral("SYNC_RECORD"), record);
    // Under AddressSanitizer the recorder comes before its runtime in the list; that is meant.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    writer.setProcessEnvironment(environment);
    writer.start(QStringLiteral(PROFILEWRITER), {u"append"_qs, target, u"k"_qs, u"1"_qs});
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitCode(), 0);
    QVERIFY(QFile::exists(target));

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList calls = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString log = calls.join(u'\n');
    // "rename INODE FROM TO" into the file, "fsync INODE PATH" of that inode before it, of the folder
    // after; each pattern matches a whole line.
    const QRegularExpression renameToTarget(u"^rename (\\d+) \\S+ "_qs + QRegularExpression::escape(target) + u'$');
    const qsizetype renamed = calls.indexOf(renameToTarget);
    QVERIFY2(renamed >= 0, qPrintable(log));
    const QString inode = renameToTarget.match(calls[renamed]).captured(1);
    const qsizetype contentSynced = calls.indexOf(QRegularExpression(u"fsync "_qs + inode + u" .*"_qs));
    QVERIFY2(contentSynced >= 0 && contentSynced < renamed, qPrintable(log));
    const QRegularExpression folderSync(u"^fsync \\d+ "_qs + QRegularExpression::escape(folder) + u'$');
    QVERIFY2(calls.indexOf(folderSync, renamed) > renamed, qPrintable(log));
}

QTEST_GUILESS_MAIN(DurableSyncTest)
#include "tst_durablesync.moc"
