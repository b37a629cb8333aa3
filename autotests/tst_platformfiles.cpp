/*
 * Checks the helpers that let the program handle files the way Windows did. These are mask
 * matching and folder listing with its name order, joining backslash paths, finding the letter
 * case an existing path has on disk, checking that a name stays inside its folder, reading text
 * files in Windows-1251 or UTF-8, and converting and case-folding the code page. Data-driven
 * checks pair a _data slot, which fills rows, with a slot of the same name that fetches them.
 * Files are made under the shared temporary folder m_dir through touch, or in a fresh folder per
 * row.
 */
#include "cp1251.h"
#include "folderlisting.h"
#include "paths.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PlatformFilesTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every slot, so each slot uses its own relative names ("list/", "Modules/",
    // "text.txt") and rows that reuse a name overwrite it.
    QTemporaryDir m_dir;
    // Makes the parent folders first, so a relative name such as "list/b.rtf" can be written
    // before "list" exists. It truncates so a later data row replaces the bytes instead of
    // appending to them. A failing QVERIFY here returns from this helper only, not from the
    // calling slot.
    void touch(const QString &relative, const QByteArray &bytes = {})
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void masks_data();
    void masks();
    void listingFilters();
    void listingOrder_data();
    void listingOrder();
    void join_data();
    void join();
    void resolvesLetterCase();
    void containment_data();
    void containment();
    void textEncodings_data();
    void textEncodings();
    void codePageRoundTrip_data();
    void codePageRoundTrip();
    void foldsCyrillicCase();
};

// The rows show that the mask ignores letter case and that a trailing star lets more follow the
// extension. For example, "notes.rtf.bak" matches "*.rtf*". Also, "*.*" takes a name with no dot
// at all, such as the class folder "7А".
void PlatformFilesTest::masks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");
    QTest::newRow("lesson") << u"Урок 1.rtf"_qs << u"*.rtf*"_qs << true;
    QTest::newRow("upper-case extension") << u"a.RTF"_qs << u"*.rtf*"_qs << true;
    QTest::newRow("more after the extension") << u"notes.rtf.bak"_qs << u"*.rtf*"_qs << true;
    QTest::newRow("other extension") << u"notes.txt"_qs << u"*.rtf*"_qs << false;
    QTest::newRow("star-dot-star takes names without a dot") << u"7А"_qs << u"*.*"_qs << true;
    QTest::newRow("extension inside the name") << u"a.ini.lock"_qs << u"*.ini*"_qs << true;
}

void PlatformFilesTest::masks()
{
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(FolderListing::matches(name, mask), matches);
}

void PlatformFilesTest::listingFilters()
{
    // Hidden dot-files appear only with the Hidden flag, and a folder named like a file
    // ("extra.rtf") appears only with Folders. A folder that does not exist lists nothing rather
    // than failing.
    touch(QStringLiteral("list/b.rtf"));
    touch(QStringLiteral("list/.hidden.rtf"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("list/extra.rtf")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("list/folder")));
    const QString folder = m_dir.filePath(QStringLiteral("list"));
    // The listing is sorted here because this slot checks only which names pass the filters; their
    // order is checked in listingOrder.
    auto sorted = [](QStringList names) { names.sort(); return names; };
    QCOMPARE(sorted(FolderListing::names(folder, u"*.rtf*"_qs, FolderListing::Files)), QStringList{u"b.rtf"_qs});
    QCOMPARE(sorted(FolderListing::names(folder, u"*.rtf*"_qs, FolderListing::Files | FolderListing::Folders | FolderListing::Hidden)),
             (QStringList{u".hidden.rtf"_qs, u"b.rtf"_qs, u"extra.rtf"_qs}));
    QCOMPARE(sorted(FolderListing::names(folder, u"*.*"_qs, FolderListing::Folders)),
             (QStringList{u"extra.rtf"_qs, u"folder"_qs}));
    QVERIFY(FolderListing::names(m_dir.filePath(QStringLiteral("missing")), u"*.*"_qs, FolderListing::Files).isEmpty());
}

void PlatformFilesTest::listingOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("letter case ignored, Latin before Cyrillic")
        << QStringList{u"Мусор"_qs, u"Сравнение дробей"_qs, u"Дроби"_qs, u"banana"_qs, u"Apple"_qs}
        << QStringList{u"Apple"_qs, u"banana"_qs, u"Дроби"_qs, u"Мусор"_qs, u"Сравнение дробей"_qs};
    // Names are compared character by character, not as numbers. After case is folded, "урок 10"
    // and "урок 2" first differ at '1' against '2', so 10 comes first.
    QTest::newRow("digits first, compared one by one")
        << QStringList{u"Урок 2.rtf"_qs, u"урок 10.rtf"_qs, u"1.rtf"_qs}
        << QStringList{u"1.rtf"_qs, u"урок 10.rtf"_qs, u"Урок 2.rtf"_qs};
    QTest::newRow("Ё comes before А, as in the code page")
        << QStringList{u"Абрикос"_qs, u"Ёлка"_qs, u"ёж"_qs, u"Яблоко"_qs}
        << QStringList{u"ёж"_qs, u"Ёлка"_qs, u"Абрикос"_qs, u"Яблоко"_qs};
    // With case folded to capitals, "zeta" compares as 'Z', which sorts before '_' in ASCII. That
    // is why the underscore name comes last although 'z' itself would follow '_'.
    QTest::newRow("signs after the Latin capitals")
        << QStringList{u"_черновик"_qs, u"zeta"_qs, u"Alpha"_qs}
        << QStringList{u"Alpha"_qs, u"zeta"_qs, u"_черновик"_qs};
    // A blank sorts below '.', so "Тест 1 (копия)" precedes "Тест 1.ini", and "Тест 1.ini"
    // precedes "Тест.ini".
    QTest::newRow("a blank sorts before the dot")
        << QStringList{u"Тест 1 (копия).ini"_qs, u"Тест 1.ini"_qs, u"Тест.ini"_qs}
        << QStringList{u"Тест 1 (копия).ini"_qs, u"Тест 1.ini"_qs, u"Тест.ini"_qs};
    QTest::newRow("folders among the files") << QStringList{u"Тесты/"_qs, u"Info.txt"_qs, u"Картинки/"_qs, u"Круг.jpg"_qs}
                                              << QStringList{u"Info.txt"_qs, u"Картинки"_qs, u"Круг.jpg"_qs, u"Тесты"_qs};
    // Names equal apart from case keep a fixed order, capitals first, instead of whatever order
    // the file system gives.
    QTest::newRow("names differing only in case: capitals first")
        << QStringList{u"дроби"_qs, u"Дроби"_qs, u"a"_qs, u"A"_qs}
        << QStringList{u"A"_qs, u"a"_qs, u"Дроби"_qs, u"дроби"_qs};
}

// Windows listed a folder sorted by name, and the lists a school knows follow that order; the file
// system here gives its own. A name ending in "/" is made a folder.
void PlatformFilesTest::listingOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, listed);
    // Each row gets a fresh folder, so no names from earlier rows mix into the order. The expected
    // list is compared exactly, not sorted.
    QTemporaryDir folder;
    for (const QString &name : names) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir().mkdir(folder.filePath(name.chopped(1))));
            continue;
        }
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(FolderListing::names(folder.path(), u"*.*"_qs, FolderListing::Files | FolderListing::Folders), listed);
}

// The suffix uses Windows separators. Backslashes become slashes, a separator doubled across the
// join collapses to one, and an empty suffix leaves the base with its trailing slash.
void PlatformFilesTest::join_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("joined");
    QTest::newRow("doubled separator") << u"/school/"_qs << u"\\Settings.ini"_qs << u"/school/Settings.ini"_qs;
    QTest::newRow("root") << u"/"_qs << u"\\Settings.ini"_qs << u"/Settings.ini"_qs;
    QTest::newRow("relative with backslash") << u"/school/"_qs << u"Data\\afors.txt"_qs << u"/school/Data/afors.txt"_qs;
    QTest::newRow("leading backslash") << u"/school/"_qs << u"\\afors.txt"_qs << u"/school/afors.txt"_qs;
    QTest::newRow("empty suffix names the folder") << u"/school/"_qs << QString() << u"/school/"_qs;
}

void PlatformFilesTest::join()
{
    QFETCH(QString, base);
    QFETCH(QString, suffix);
    QFETCH(QString, joined);
    QCOMPARE(Paths::join(base, suffix), joined);
}

// Every component of a path that exists is mapped to the case it has on disk. A path that is
// already exact comes back unchanged, and so does a file that is not there.
void PlatformFilesTest::resolvesLetterCase()
{
    touch(QStringLiteral("Modules/Пример/Урок.RTF"));
    const QString root = m_dir.path();
    QCOMPARE(Paths::resolve(root + u"/modules/ПРИМЕР/урок.rtf"_qs), root + u"/Modules/Пример/Урок.RTF"_qs);
    QCOMPARE(Paths::resolve(root + u"/Modules/Пример/Урок.RTF"_qs), root + u"/Modules/Пример/Урок.RTF"_qs);
    QCOMPARE(Paths::resolve(root + u"/Modules/нет.rtf"_qs), root + u"/Modules/нет.rtf"_qs);
}

// A name counts as contained only if it is relative and never climbs above its folder, whichever
// separator it uses. Two dots inside a name such as "a..b.jpg" are no climbing.
void PlatformFilesTest::containment_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("contained");
    QTest::newRow("plain") << u"круг.jpg"_qs << true;
    QTest::newRow("sub-folder with backslash") << u"Рисунки\\круг.jpg"_qs << true;
    QTest::newRow("climbing with backslashes") << u"..\\..\\Users\\x.ini"_qs << false;
    QTest::newRow("climbing with slashes") << u"a/../../x"_qs << false;
    QTest::newRow("absolute") << u"/etc/passwd"_qs << false;
    QTest::newRow("drive letter") << u"C:\\x.jpg"_qs << false;
    QTest::newRow("dots inside a name") << u"a..b.jpg"_qs << true;
}

void PlatformFilesTest::containment()
{
    QFETCH(QString, name);
    QFETCH(bool, contained);
    QCOMPARE(Paths::isContained(name), contained);
}

// The rows show that a trailing line end adds no empty last line, a blank line in the middle stays
// as an empty string, and the UTF-8 mark is dropped from the first line.
void PlatformFilesTest::textEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Windows-1251, CR LF") << Cp1251::encode(u"Дроби\r\nвторая\r\n"_qs) << QStringList{u"Дроби"_qs, u"вторая"_qs};
    QTest::newRow("UTF-8, LF") << u"Дроби\nвторая"_qs.toUtf8() << QStringList{u"Дроби"_qs, u"вторая"_qs};
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + u"Ёж"_qs.toUtf8() << QStringList{u"Ёж"_qs};
    QTest::newRow("ASCII") << QByteArray("one\r\n\r\nthree") << QStringList{u"one"_qs, QString(), u"three"_qs};
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void PlatformFilesTest::textEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    touch(QStringLiteral("text.txt"), bytes);
    QCOMPARE(TextFile::readLines(m_dir.filePath(QStringLiteral("text.txt"))), lines);
    // A missing file gives a result that tests false, while an empty file compares equal to an
    // empty list.
    QVERIFY(!TextFile::readLines(m_dir.filePath(QStringLiteral("missing.txt"))));
    // Larger than a text file may be: not read, as if it could not be.
    QFile huge(m_dir.filePath(QStringLiteral("huge.txt")));
    // Resizing makes a 17 MiB file without writing its contents, which is enough to show that a
    // file of this size is refused.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(17 * 1024 * 1024));
    huge.close();
    QVERIFY(!TextFile::readLines(huge.fileName()));
}

// Characters outside the code page are written as decimal references, for example Ω as "&#937;",
// and read back. A literal "&#65;" stays as text both ways, because 'A' is in the code page and
// encoding would never have produced a reference for it.
void PlatformFilesTest::codePageRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Russian") << u"Ёжик"_qs << QByteArray("\xA8\xE6\xE8\xEA");
    QTest::newRow("Greek kept as references") << u"aΩ"_qs << QByteArray("a&#937;");
    QTest::newRow("literal reference of a code-page letter stays") << u"&#65;"_qs << QByteArray("&#65;");
}

void PlatformFilesTest::codePageRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1251::encode(text), bytes);
    QCOMPARE(Cp1251::decode(bytes), text);
}

void PlatformFilesTest::foldsCyrillicCase()
{
    // Folding works on encoded bytes and lowers Cyrillic capitals, Ё among them, together with
    // Latin ones.
    QCOMPARE(Cp1251::foldCase(Cp1251::encode(u"ОБЩАЯ Ё Main"_qs)), Cp1251::encode(u"общая ё main"_qs));
}

QTEST_GUILESS_MAIN(PlatformFilesTest)
#include "tst_platformfiles.moc"
