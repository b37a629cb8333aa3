/*
 * Checks ProfileFile, which reads and writes INI-style profile files, and ProfileDocument, its
 * parsed form. Names match regardless of letter case, and the first section and first key of a
 * name win. A write changes only the lines it must and keeps line ends, comments, keys before any
 * section and a leading byte order mark. Any bytes in names and values come back as written. A
 * failed write throws AppError and leaves the file and folders as they were, and a reader sees
 * changes that other programs make on disk. Read-only checks use fixtures in the test data folder;
 * checks that write use copies or new files in m_dir.
 */
#include "apperror.h"
#include "cp1251.h"
#include "profiledocument.h"
#include "profilefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

class ProfileFileTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every slot and row. Files whose names are reused, such as copied fixtures and
    // "awkward.ini", are removed first so each row starts from nothing.
    QTemporaryDir m_dir;

    // The old copy is removed first because QFile::copy does not overwrite an existing file. The
    // permissions are then set to owner read and write, so the copy can be written whatever the
    // source's permissions were.
    QString copyFixture(const QString &name)
    {
        const QString target = m_dir.filePath(name);
        QFile::remove(target);
        QFile::copy(QStringLiteral(ORBIKAN_TEST_DATA "/profile/") + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one
    // compare the same here.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Puts exact bytes on disk without going through ProfileFile, so the reader meets them as
    // another program would have left them.
    static void writeRaw(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readBoolAndMissingFile();
    void readsInAnyOrderSeeTheFirstKey_data();
    void readsInAnyOrderSeeTheFirstKey();
    void listsInFileOrder();
    void writeChangesOnlyItsLine();
    void writeAddsKeysAndSections();
    void writeToLfFileKeepsOtherLines();
    void eraseAndDelete();
    void awkwardNamesAndValuesReadBack_data();
    void awkwardNamesAndValuesReadBack();
    void ordinaryValuesAreWrittenAsTheyAre();
    void unwritableTargetsFail_data();
    void unwritableTargetsFail();
    void seesChangesMadeBehindItsBack();
    void namesThatAreNoFilesReadEmptyAndAreNotWritten_data();
    void namesThatAreNoFilesReadEmptyAndAreNotWritten();
    void byteOrderMarkBeforeTheFirstSection();
};

void ProfileFileTest::readString_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("spaces around name and value") << QByteArray("Main") << QByteArray("firstrun") << QByteArray("0");
    QTest::newRow("section in other case") << QByteArray("MAIN") << QByteArray("FIRSTRUN") << QByteArray("0");
    QTest::newRow("backslash kept") << QByteArray("main") << QByteArray("Help") << QByteArray("Help\\index.html");
    // In the fixture, reads of these two rows return the default or the first value, because a
    // later section or key with the same name is never reached.
    QTest::newRow("duplicate section: first wins") << QByteArray("Main") << QByteArray("extra") << QByteArray("default");
    QTest::newRow("duplicate key: first wins") << QByteArray("Options") << QByteArray("PASSWORD") << QByteArray("abc");
    // A key above the first section header cannot be reached even with an empty section name.
    QTest::newRow("key before any section") << QByteArray("") << QByteArray("stray") << QByteArray("default");
    QTest::newRow("comment is no key") << QByteArray("Main") << QByteArray("# another comment") << QByteArray("default");
    QTest::newRow("last line without end") << QByteArray("Last") << QByteArray("key") << QByteArray("value without line end");
    QTest::newRow("missing section") << QByteArray("Nowhere") << QByteArray("key") << QByteArray("default");
}

void ProfileFileTest::readString()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    // Read straight from the test data folder, since nothing here writes.
    const ProfileFile file(QStringLiteral(ORBIKAN_TEST_DATA "/profile/windows_written.ini"));
    QCOMPARE(file.ReadString(section, key, "default"), expected);
}

void ProfileFileTest::readInteger_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-17") << -17;
    // Both 0x and 0X mark hexadecimal, so "0x1F" reads as 31. A prefix with no digits after it is
    // no number.
    QTest::newRow("hexadecimal 0x") << QByteArray("0x1F") << 31;
    QTest::newRow("hexadecimal 0X") << QByteArray("0X10") << 16;
    QTest::newRow("0x alone is no number") << QByteArray("0x") << -1;
    QTest::newRow("text") << QByteArray("abc") << -1;
    QTest::newRow("empty") << QByteArray("") << -1;
    // 2147483648 is one more than the largest 32-bit int, so the default -1 comes back. The next
    // row shows the smallest int is accepted; it is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int before it is negated.
    QTest::newRow("beyond 32 bits") << QByteArray("2147483648") << -1;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
}

void ProfileFileTest::readInteger()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    // Every row rewrites the same key in the same file, so a value from an earlier row cannot
    // remain.
    ProfileFile file(m_dir.filePath(QStringLiteral("integer.ini")));
    file.WriteString("S", "k", stored);
    QCOMPARE(file.ReadInteger("S", "k", -1), expected);
}

// Reads walk sections in the file's order or jump about, between changes: each sees the first
// key of its name in the first section of its name, however the reads before it went.
// Steps: "S/k=v" reads v, "S/k!" reads nothing, "S/k:=v" sets v, "S/k-" deletes the key.
void ProfileFileTest::readsInAnyOrderSeeTheFirstKey_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("a key repeated after the one read")
        << QByteArray("[S]\r\na=1\r\nb=2\r\nb=3\r\n") << QStringList{u"S/a=1"_qs, u"S/b=2"_qs, u"S/b=2"_qs, u"S/a=1"_qs};
    QTest::newRow("repeated in other letter case")
        << QByteArray("[S]\na=1\nB=2\nb=3\nc=4\n") << QStringList{u"S/a=1"_qs, u"S/b=2"_qs, u"S/B=2"_qs, u"S/c=4"_qs};
    // "[s]" is the same section as "[S]" when case is ignored, so its key b stays unreachable
    // under either spelling, even after a read in T in between.
    QTest::newRow("a key of a repeated section")
        << QByteArray("[S]\na=1\n[T]\nk=5\n[s]\nb=7\n")
        << QStringList{u"S/a=1"_qs, u"S/b!"_qs, u"T/k=5"_qs, u"S/a=1"_qs, u"s/b!"_qs};
    QTest::newRow("back and forth between sections")
        << QByteArray("[A]\nk=1\nl=2\n[B]\nk=3\nl=4\n")
        << QStringList{u"A/k=1"_qs, u"B/l=4"_qs, u"B/k=3"_qs, u"A/l=2"_qs, u"A/k=1"_qs, u"b/L=4"_qs, u"C/k!"_qs};
    // ";b=9" is a comment and "c" without '=' is no key, so b reads 2 and c reads 3.
    QTest::newRow("comments and blank lines between")
        << QByteArray("[S]\na=1\n;b=9\n\nb=2\nc\nc=3\n") << QStringList{u"S/a=1"_qs, u"S/b=2"_qs, u"S/c=3"_qs};
    // Reads after each change must see it. A key added with "n:=9" reads back, a deleted key reads
    // nothing, and "T/k:=5" adds a whole section.
    QTest::newRow("between changes")
        << QByteArray("[S]\na=1\nb=2\nc=3\n")
        << QStringList{u"S/a=1"_qs, u"S/b:=22"_qs, u"S/b=22"_qs, u"S/c=3"_qs, u"S/n:=9"_qs, u"S/c=3"_qs, u"S/n=9"_qs,
                       u"S/b-"_qs, u"S/a=1"_qs, u"S/b!"_qs, u"S/c=3"_qs, u"T/k:=5"_qs, u"S/n=9"_qs, u"T/k=5"_qs};
}

void ProfileFileTest::readsInAnyOrderSeeTheFirstKey()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, steps);
    ProfileDocument document = ProfileDocument::parse(text);
    for (const QString &step : steps) {
        // The step is split at its first slash. For example, "S/b:=22" gives section "S" and rest
        // "b:=22", which the ":=" branch turns into key "b" and value "22".
        const qsizetype slash = step.indexOf(u'/');
        const QByteArray section = step.left(slash).toLatin1();
        QByteArray rest = step.mid(slash + 1).toLatin1();
        // The order of checks matters: ":=" is tested before the plain '=' branch, which would
        // otherwise read "b:=22" as key "b:" with value "22".
        if (rest.endsWith('-')) {
            document.deleteKey(section, rest.chopped(1));
        } else if (const qsizetype set = rest.indexOf(":="); set >= 0) {
            document.setValue(section, rest.left(set), rest.mid(set + 2));
        } else if (rest.endsWith('!')) {
            QVERIFY2(!document.value(section, rest.chopped(1)), qPrintable(step));
        } else {
            const qsizetype equals = rest.indexOf('=');
            // value returns std::optional, so a missing key and an empty value are told apart.
            QCOMPARE(document.value(section, rest.left(equals)), std::optional(rest.mid(equals + 1)));
        }
    }
}

void ProfileFileTest::readBoolAndMissingFile()
{
    ProfileFile file(m_dir.filePath(QStringLiteral("bool.ini")));
    // Removed so the slot starts without a file, even if m_dir still holds one from an earlier run
    // of this slot.
    QFile::remove(file.path());
    QVERIFY(file.ReadBool("Main", "firstrun", true));
    QVERIFY(file.ReadSections().isEmpty());
    // Reading a missing file returns defaults and creates nothing.
    QVERIFY(!file.exists());
    file.WriteBool("Main", "firstrun", false);
    // A new file gets exactly one section header and one key, each ended with CRLF.
    QCOMPARE(contents(file.path()), QByteArray("[Main]\r\nfirstrun=0\r\n"));
    QVERIFY(!file.ReadBool("Main", "firstrun", true));
    file.WriteString("Main", "firstrun", "2");
    // "2" reads as true, so any nonzero number counts as true, not only "1".
    QVERIFY(file.ReadBool("Main", "firstrun", false));
    file.WriteString("Main", "firstrun", "yes");
    // A value that is no number gives back the default: true with default true, false with default
    // false.
    QVERIFY(file.ReadBool("Main", "firstrun", true));
    QVERIFY(!file.ReadBool("Main", "firstrun", false));
}

void ProfileFileTest::listsInFileOrder()
{
    const ProfileFile file(QStringLiteral(ORBIKAN_TEST_DATA "/profile/windows_written.ini"));
    // Sections are listed in the order the file has them.
    QCOMPARE(file.ReadSections(), (QList<QByteArray>{"Main", "Options", "Empty", "Last"}));
    // The section is found under another spelling, and its key comes back as the file spells it.
    QCOMPARE(file.ReadSection("options"), (QList<QByteArray>{"Password"}));
    QCOMPARE(file.ReadSectionValues("Main"),
             (QList<ProfileEntry>{{"firstrun", "0"}, {"Help", "Help\\index.html"}}));
    // A section with a header and no keys is listed, yet gives an empty key list.
    QVERIFY(file.ReadSection("Empty").isEmpty());

    const ProfileFile cyrillic(QStringLiteral(ORBIKAN_TEST_DATA "/profile/cyrillic_names.ini"));
    // Cyrillic names are passed as Windows-1251 bytes, matching the encoding the file is stored
    // in.
    QCOMPARE(cyrillic.ReadString(Cp1251::encode(u"ОБЩАЯ ИНФОРМАЦИЯ"_qs), Cp1251::encode(u"название"_qs), ""),
             QByteArray("x"));
}

void ProfileFileTest::writeChangesOnlyItsLine()
{
    const QString path = copyFixture(QStringLiteral("windows_written.ini"));
    QByteArray expected = contents(path);
    ProfileFile file(path);
    // The key is given in other case, yet the existing line is rewritten and keeps its spelling
    // "Password", as the expected bytes show.
    file.WriteString("options", "password", "xyz");
    expected.replace("Password=abc\r\n", "Password=xyz\r\n");
    QCOMPARE(contents(path), expected);
}

void ProfileFileTest::writeAddsKeysAndSections()
{
    const QString path = copyFixture(QStringLiteral("windows_written.ini"));
    const QByteArray before = contents(path);
    ProfileFile file(path);
    file.WriteString("Main", "apath", "afors.txt");
    file.WriteString("Last", "second", "2");
    file.WriteString("Алгебра 7", "(Дроби 14:05:09 06.12.2026)", "Всего 7");

    QByteArray expected = before;
    // A new key goes straight after the last key of its section, not at the end of the file.
    expected.replace("Help=Help\\index.html\r\n", "Help=Help\\index.html\r\napath=afors.txt\r\n");
    // The "Last" section ends the fixture with no final line end, so the writer first ends that
    // line before adding "second=2". A section that does not exist yet is appended with its
    // header.
    expected += "\r\nsecond=2\r\n[Алгебра 7]\r\n(Дроби 14:05:09 06.12.2026)=Всего 7\r\n";
    QCOMPARE(contents(path), expected);
    QCOMPARE(file.ReadSections().last(), QByteArray("Алгебра 7"));
}

void ProfileFileTest::writeToLfFileKeepsOtherLines()
{
    const QString path = copyFixture(QStringLiteral("lf_lines.ini"));
    ProfileFile file(path);
    file.WriteString("Other", "x", "2");
    // In the expected bytes every line keeps its LF end except the written key's line, which ends
    // in CRLF.
    QCOMPARE(contents(path), QByteArray("[Main]\nfirstrun=1\n\n[Other]\r\nx=2\r\n").replace("[Other]\r\n", "[Other]\n"));
}

void ProfileFileTest::eraseAndDelete()
{
    const QString path = copyFixture(QStringLiteral("windows_written.ini"));
    ProfileFile file(path);
    // The section name is matched regardless of case. The checks below expect no firstrun and no
    // extra= line left anywhere, while the stray key and comment above the first section stay in
    // place.
    file.EraseSection("MAIN");
    QCOMPARE(file.ReadSections(), (QList<QByteArray>{"Options", "Empty", "Last"}));
    QVERIFY(!contents(path).contains("firstrun"));
    QVERIFY(!contents(path).contains("extra="));
    QVERIFY(contents(path).startsWith("stray=before any section\r\n; a comment line\r\n[Options]"));

    file.DeleteKey("Options", "Password");
    QCOMPARE(file.ReadString("Options", "Password", "none"), QByteArray("none"));
    // Deleting a key or section that does not exist changes nothing and throws nothing.
    file.DeleteKey("Nowhere", "key");
    file.EraseSection("Nowhere");
    QCOMPARE(file.ReadSections(), (QList<QByteArray>{"Options", "Empty", "Last"}));
}

void ProfileFileTest::awkwardNamesAndValuesReadBack_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    // Each row holds something a plain "key=value" line would lose or misread: line ends and NUL,
    // blanks that reading would trim, comment markers, quotes and backslashes, an '=' in a key, or
    // brackets that look like a section.
    QTest::newRow("NUL, CR, LF in value") << QByteArray("S") << QByteArray("k") << QByteArray("a\0b\rc\nd", 7);
    QTest::newRow("blanks at both ends") << QByteArray("S") << QByteArray("k") << QByteArray("  padded\t");
    QTest::newRow("blank at the end only") << QByteArray("S") << QByteArray("k") << QByteArray("05 ");
    QTest::newRow("blank at the start only") << QByteArray("S") << QByteArray("k") << QByteArray(" :");
    QTest::newRow("tab at the end only") << QByteArray("S") << QByteArray("k") << QByteArray("x\t");
    QTest::newRow("key with a blank at the end only") << QByteArray("S") << QByteArray("k ") << QByteArray("v");
    QTest::newRow("key with a blank at the start only") << QByteArray("S") << QByteArray(" k") << QByteArray("v");
    QTest::newRow("section with a blank at the end only") << QByteArray("S ") << QByteArray("k") << QByteArray("v");
    QTest::newRow("section with a blank at the start only") << QByteArray(" S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("key like a hash comment") << QByteArray("S") << QByteArray("#k") << QByteArray("v");
    QTest::newRow("value starting like comments") << QByteArray("S") << QByteArray("k") << QByteArray("#;v");
    QTest::newRow("quoted value") << QByteArray("S") << QByteArray("k") << QByteArray("\"quoted\"");
    QTest::newRow("single quotes") << QByteArray("S") << QByteArray("k") << QByteArray("'x'");
    QTest::newRow("looks escaped") << QByteArray("S") << QByteArray("k") << QByteArray("\\\"\\00\"");
    QTest::newRow("backslashes") << QByteArray("S") << QByteArray("k") << QByteArray("C:\\new\\0A");
    // All 256 byte values from 255 down to 0, in one value.
    QTest::newRow("every byte") << QByteArray("S") << QByteArray("k") << [] {
        QByteArray all;
        for (int i = 255; i >= 0; --i)
            all += char(i);
        return all;
    }();
    QTest::newRow("equals sign in key") << QByteArray("S") << QByteArray("(a=b 14:05:09 06.12.2026)") << QByteArray("v");
    QTest::newRow("key like a comment") << QByteArray("S") << QByteArray(";k") << QByteArray("v");
    QTest::newRow("key like a section") << QByteArray("S") << QByteArray("[k]") << QByteArray("v");
    QTest::newRow("bracket in section") << QByteArray("Модуль [2]") << QByteArray("k") << QByteArray("v");
    QTest::newRow("empty value") << QByteArray("S") << QByteArray("k") << QByteArray("");
}

void ProfileFileTest::awkwardNamesAndValuesReadBack()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const QString path = m_dir.filePath(QStringLiteral("awkward.ini"));
    QFile::remove(path);
    ProfileFile file(path);
    // The neighbours on both sides show that the awkward entry does not spill into other sections
    // or swallow them.
    file.WriteString("Before", "neighbour", "stays");
    file.WriteString(section, key, value);
    file.WriteString("After", "neighbour", "stays too");

    // A second object with an empty cache sees the same: the bytes on disk carry it.
    const QByteArray onDisk = contents(path);
    QFile::remove(path);
    writeRaw(path, onDisk);
    const ProfileFile reread(path);
    QCOMPARE(reread.ReadString(section, key, "missing"), value);
    // Exactly one key is found and the section is listed once, between its neighbours, so the
    // stored form made no extra lines that read as keys or headers.
    QCOMPARE(reread.ReadSection(section), QList<QByteArray>{key});
    QCOMPARE(reread.ReadSections(), (QList<QByteArray>{"Before", section, "After"}));
    QCOMPARE(reread.ReadString("Before", "neighbour", ""), QByteArray("stays"));
    QCOMPARE(reread.ReadString("After", "neighbour", ""), QByteArray("stays too"));
}

void ProfileFileTest::ordinaryValuesAreWrittenAsTheyAre()
{
    const QString path = m_dir.filePath(QStringLiteral("ordinary.ini"));
    QFile::remove(path);
    ProfileFile file(path);
    // ']', '=', ';' and '"' inside a value, and Windows-1251 letters, need no protection and
    // appear byte for byte with CRLF ends.
    file.WriteString("Options", "Password", "f]h=i;j\"k");
    file.WriteString("Options", "Text", Cp1251::encode(u"Сложение дробей"_qs));
    QCOMPARE(contents(path), "[Options]\r\nPassword=f]h=i;j\"k\r\nText=" + Cp1251::encode(u"Сложение дробей"_qs) + "\r\n");
}

void ProfileFileTest::unwritableTargetsFail_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << QStringLiteral("missing");
    QTest::newRow("read-only file") << QStringLiteral("readonly");
}

void ProfileFileTest::unwritableTargetsFail()
{
    QFETCH(QString, kind);
    // By default the path lies in folders that do not exist. The read-only row replaces it with a
    // copied fixture whose write bits are removed.
    QString path = m_dir.filePath(QStringLiteral("no/such/folder/file.ini"));
    if (kind == u"readonly") {
        path = copyFixture(QStringLiteral("lf_lines.ini"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    }
    const QByteArray before = contents(path);
    ProfileFile file(path);
    try {
        file.WriteString("Main", "firstrun", "0");
        QFAIL("the write did not fail");
    } catch (const AppError &error) {
        // The message names the full path that could not be written.
        QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(path));
    }
    QCOMPARE(contents(path), before);
    // The writer makes no missing folders.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no"))));
}

void ProfileFileTest::seesChangesMadeBehindItsBack()
{
    const QString path = m_dir.filePath(QStringLiteral("behind.ini"));
    writeRaw(path, "[S]\r\nk=1\r\n");
    const ProfileFile file(path);
    QCOMPARE(file.ReadString("S", "k", ""), QByteArray("1"));

    // Same size, same second: rewritten in place by another program.
    struct stat before{};
    ::stat(QFile::encodeName(path).constData(), &before);
    // "k=1" and "k=2" are the same length, so size alone cannot show the change, yet the next read
    // must return 2.
    writeRaw(path, "[S]\r\nk=2\r\n");
    QCOMPARE(file.ReadString("S", "k", ""), QByteArray("2"));

    QFile::remove(path);
    // Once the file is gone, a read gives the default instead of the value read before.
    QCOMPARE(file.ReadString("S", "k", "gone"), QByteArray("gone"));
}

void ProfileFileTest::namesThatAreNoFilesReadEmptyAndAreNotWritten_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("folder") << false;
    QTest::newRow("named pipe, no writer at its other end") << true;
}

void ProfileFileTest::namesThatAreNoFilesReadEmptyAndAreNotWritten()
{
    QFETCH(bool, pipe);
    const QString path = m_dir.filePath(pipe ? u"pipe.ini"_qs : u"folder.ini"_qs);
    // Opening a FIFO for reading blocks until a writer opens its other end, so the read below
    // returning at all shows it did not open the pipe as a file.
    QVERIFY(pipe ? ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 : QDir().mkdir(path));
    ProfileFile file(path);
    QVERIFY(file.ReadSections().isEmpty());
    QVERIFY_THROWS_EXCEPTION(AppError, file.WriteString("Main", "firstrun", "0"));
    struct stat info{};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    // After the failed write the path is still a folder or a pipe, not replaced by a regular file.
    QVERIFY(pipe ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
}

// An editor that saves UTF-8 may put a byte order mark first: it belongs to no line, and stays.
void ProfileFileTest::byteOrderMarkBeforeTheFirstSection()
{
    const QString path = m_dir.filePath(QStringLiteral("marked.ini"));
    writeRaw(path, "\xEF\xBB\xBF[Main]\r\nfirstrun=0\r\n");
    ProfileFile file(path);
    QCOMPARE(file.ReadSections(), QList<QByteArray>{"Main"});
    // The mark does not hide the first header; "main" still finds it regardless of case.
    QCOMPARE(file.ReadString("main", "firstrun", "missing"), QByteArray("0"));
    file.WriteString("Main", "Help", "x");
    file.WriteString("Other", "k", "v");
    // The mark stays first. Help is added inside Main, and the new section Other is added at the
    // end.
    QCOMPARE(contents(path), QByteArray("\xEF\xBB\xBF[Main]\r\nfirstrun=0\r\nHelp=x\r\n[Other]\r\nk=v\r\n"));
}

QTEST_GUILESS_MAIN(ProfileFileTest)
#include "tst_profilefile.moc"
