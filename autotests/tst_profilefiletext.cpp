/*
 * Checks ProfileFile::modifyText against real files in a temporary folder. Each case writes
 * entries with WriteString and passes a lambda that edits the raw text or throws. It then compares
 * the bytes on disk, what ProfileFile objects read back, and that no temporary or lock files
 * remain. Every case takes a fresh file name from newPath, so cases share only the folder.
 */
#include "apperror.h"
#include "profilefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// ProfileFile::modifyText: the file's bytes rewritten as text under the writer's lock, in one
// atomic replace, and seen at once by every profile object of the process.
class ProfileFileTextTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counter behind newPath, pre-incremented, so the first file is text1.ini and the second
    // text2.ini.
    int m_files = 0;

    QString newPath() { return m_dir.filePath(QStringLiteral("text%1.ini").arg(++m_files)); }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes instead of failing the test here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static ino_t inode(const QString &path)
    {
        // Zero-initialised so a failed stat yields inode 0. The inode is compared because
        // replacing the file by rename puts a new inode at the path, while an untouched file keeps
        // its own.
        struct stat info{};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    }
    // Everything in the folder but the test files themselves: temporary and lock files left over.
    QStringList leftOver() const
    {
        // Hidden files are listed too; any name containing ".~" or ".lock" counts as left over.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".~"))
               + QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".lock"));
    }

private Q_SLOTS:
    void rewrittenLinesAreReadAtOnce();
    void aChangeThatThrowsLeavesTheFile();
    void unchangedTextIsNotWrittenAgain();
    void missingFileIsCreated();
};

void ProfileFileTextTest::rewrittenLinesAreReadAtOnce()
{
    const QString path = newPath();
    ProfileFile file(path);
    file.WriteString("S", "Key 1", "one");
    file.WriteString("S", "Key 2", "two");
    const ProfileFile reader(path);
    QCOMPARE(reader.ReadString("S", "Key 1", "-"), QByteArray("one"));  // now in the cache

    // The edit only renames the key in the raw text. The second object, which has already read and
    // cached Key 1, must then see the change without being rebuilt.
    file.modifyText([](QByteArray &text) { text.replace("Key 1=", "Key 3="); });

    // WriteString lays the file out with CRLF line ends, the section header first and the keys in
    // the order written.
    QCOMPARE(contents(path), QByteArray("[S]\r\nKey 3=one\r\nKey 2=two\r\n"));
    QCOMPARE(reader.ReadString("S", "Key 1", "-"), QByteArray("-"));
    QCOMPARE(reader.ReadString("S", "Key 3", "-"), QByteArray("one"));
    QCOMPARE(file.ReadSection("S"), (QList<QByteArray>{"Key 3", "Key 2"}));
    QVERIFY(leftOver().isEmpty());
}

void ProfileFileTextTest::aChangeThatThrowsLeavesTheFile()
{
    const QString path = newPath();
    ProfileFile file(path);
    file.WriteString("S", "Key", "value");
    const QByteArray before = contents(path);
    try {
        file.modifyText([](QByteArray &text) {
            text.clear();
            // The text is cleared before the throw, so the check below proves the half-done edit
            // is thrown away and the lambda's exception reaches the caller unchanged.
            throw AppError(QStringLiteral("'x' is not a valid integer value"));
        });
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), QStringLiteral("'x' is not a valid integer value"));
    }
    QCOMPARE(contents(path), before);
    QCOMPARE(file.ReadString("S", "Key", "-"), QByteArray("value"));
    QVERIFY(leftOver().isEmpty());

    // The lock is free again: the next change goes through.
    file.modifyText([](QByteArray &text) { text += "Other=1\r\n"; });
    QCOMPARE(file.ReadString("S", "Other", "-"), QByteArray("1"));
}

void ProfileFileTextTest::unchangedTextIsNotWrittenAgain()
{
    const QString path = newPath();
    ProfileFile file(path);
    file.WriteString("S", "Key", "value");
    const ino_t before = inode(path);
    // An edit that leaves the bytes as they were must not replace the file, so the inode stays the
    // same.
    file.modifyText([](QByteArray &) {});
    QCOMPARE(inode(path), before);
}

void ProfileFileTextTest::missingFileIsCreated()
{
    const QString path = newPath();
    ProfileFile file(path);
    file.modifyText([](QByteArray &text) {
        // A file that does not exist yet reaches the lambda as empty text.
        QVERIFY(text.isEmpty());
        text = "[S]\r\nKey=value\r\n";
    });
    QCOMPARE(file.ReadString("S", "Key", "-"), QByteArray("value"));

    // The parent folder does not exist, so the new text cannot be written and the error message
    // names the path.
    ProfileFile unwritable(m_dir.filePath(QStringLiteral("no such folder/x.ini")));
    try {
        unwritable.modifyText([](QByteArray &text) { text = "[S]\r\n"; });
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(unwritable.path()));
    }
}

QTEST_GUILESS_MAIN(ProfileFileTextTest)
#include "tst_profilefiletext.moc"
