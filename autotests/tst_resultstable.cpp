/*
 * Checks the reading and reporting side of test results. ResultParser splits an entry key and
 * value into title, moment, points, seconds and grade, and ResultsReader walks a Users folder of
 * class folders and learners' profile files into ResultRecords. ResultsFilter, ResultSummary,
 * ResultsSheet and PointsSeries turn those records into filtered lists, per-test summaries,
 * exportable sheets and point series. Cases either read the fixture folder or build records in
 * memory with result() and handWritten(), which run the same parser, so later stages see records
 * as reading would give them.
 */
#include "apperror.h"
#include "cp1251.h"
#include "pointsseries.h"
#include "resultparser.h"
#include "resultsstore.h"
#include "resultsfilter.h"
#include "resultsreader.h"
#include "resultssheet.h"
#include "resultsummary.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// QTest data columns need these types registered with the meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(ResultsFilter)

namespace {

// Root handed to ResultsReader::readAll; the learners' files sit in its Users subfolder.
// readingChangesNothing builds paths from it and relies on the trailing slash.
const QString fixture = QStringLiteral(ORBIKAN_TEST_DATA "/stats/");

// Moments are UTC and of one fixed year, matching what the parser is expected to return; arguments
// are day, then month.
QDateTime at(int day, int month, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::UTC);
}

// A result of the current form, as the test window records it.
ResultRecord result(const QString &learner, const QString &test, const QDateTime &when, int points, int seconds,
                    const QString &grade = u"Хорошо"_qs, const QString &module = u"Алгебра 7"_qs)
{
    // The key has the form "(test HH:mm:ss dd.MM.yyyy)". The value is always worded with "баллов"
    // and "секунд" whatever the number, and the class is always 7А.
    const QString key = u'(' + test + u' ' + when.toString(u"HH:mm:ss") + u' ' + when.toString(u"dd.MM.yyyy") + u')';
    const QString value = u"Результаты тестирования: Всего %1 баллов Время %2 секунд %3"_qs.arg(points).arg(seconds).arg(grade);
    // Parsed here, so the record's parsed part is what reading the same text from a file would
    // give.
    return {u"7А"_qs, learner, module, {key, value}, ResultParser::parse(key, value)};
}

// Same record shape with key and value taken as written, for entries the parser cannot fully read.
ResultRecord handWritten(const QString &learner, const QString &key, const QString &value)
{
    return {u"7А"_qs, learner, u"Алгебра 7"_qs, {key, value}, ResultParser::parse(key, value)};
}

// One "class|learner|module|key" string per record, so order and placement compare as plain string
// lists.
QStringList places(const QList<ResultRecord> &records)
{
    QStringList found;
    for (const ResultRecord &record : records)
        found.append(record.className + u'|' + record.learner + u'|' + record.module + u'|' + record.entry.key);
    return found;
}

// Every file under a folder with its bytes and modification time.
QStringList snapshot(const QString &folder)
{
    QStringList files;
    // Directories get an empty byte part, and sorting makes the list independent of iteration
    // order; any write, new file or changed modification time alters it.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        QFile file(entry.filePath());
        const QByteArray bytes = entry.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        files.append(entry.filePath() + u' ' + entry.lastModified().toString(Qt::ISODateWithMs) + u' '
                     + QString::fromLatin1(bytes.toHex()));
    }
    files.sort();
    return files;
}

}

class ResultsTableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void readsEveryLearnerInOrder();
    void readingChangesNothing();
    void missingUsersFolderIsReported();
    void unusualFileReadAsTheStoreReadsIt_data();
    void unusualFileReadAsTheStoreReadsIt();
    void filter_data();
    void filter();
    void choicesCascade();
    void latestAndBestPerLearnerAndTest();
    void attemptsSheetKeepsUnreadableEntries();
    void latestAndBestSheetListsUnreadableAfterSummaries();
    void csvQuotesAndGuards_data();
    void csvQuotesAndGuards();
    void sortedOrderIsExported();
    void seriesForLearnerAndClass();
};

// Points and seconds are QVariant so that an invalid QVariant means "not read"; test is
// std::optional so that an empty title differs from no title.
void ResultsTableTest::parse_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<QString>>("test");
    QTest::addColumn<QDateTime>("finished");
    QTest::addColumn<QVariant>("points");
    QTest::addColumn<QVariant>("seconds");
    QTest::addColumn<QString>("grade");

    const QString line = u"Результаты тестирования: Всего 7 баллов Время 95 секунд Хорошо"_qs;
    const std::optional<QString> drobi = u"Дроби"_qs;
    const std::optional<QString> none;
    const QDateTime moment = at(6, 12, 14, 5, 9);
    QTest::newRow("as recorded") << u"(Дроби 14:05:09 06.12.2026)"_qs << line << drobi << moment << QVariant(7)
                                 << QVariant(95) << u"Хорошо"_qs;
    // Older values with other word forms of "балл" and "секунда" are read the same way.
    QTest::newRow("old form 11 балл") << u"(Дроби 14:05:09 06.12.2026)"_qs
                                      << u"Результаты тестирования: Всего 11 балл Время 30 секунд Хорошо"_qs << drobi
                                      << moment << QVariant(11) << QVariant(30) << u"Хорошо"_qs;
    QTest::newRow("old form 12 балла, 5 секунды")
        << u"(Дроби 14:05:09 06.12.2026)"_qs << u"Результаты тестирования: Всего 12 балла Время 5 секунды Отлично"_qs
        << drobi << moment << QVariant(12) << QVariant(5) << u"Отлично"_qs;
    QTest::newRow("negative points, grade of two words")
        << u"(Дроби 14:05:09 06.12.2026)"_qs << u"Результаты тестирования: Всего -2 балла Время 1 секунда Повторите тему"_qs
        << drobi << moment << QVariant(-2) << QVariant(1) << u"Повторите тему"_qs;
    QTest::newRow("empty grade") << u"(Дроби 14:05:09 06.12.2026)"_qs
                                 << u"Результаты тестирования: Всего 0 баллов Время 61 секунда"_qs << drobi << moment
                                 << QVariant(0) << QVariant(61) << QString();
    // Letter case of the words and extra blanks inside and around the value are ignored, and the
    // grade comes out trimmed.
    QTest::newRow("spacing and case edited by hand")
        << u"(Дроби 14:05:09 06.12.2026)"_qs << u"  результаты тестирования:  всего 5  баллов   ВРЕМЯ 40 секунд  Хорошо  "_qs
        << drobi << moment << QVariant(5) << QVariant(40) << u"Хорошо"_qs;
    QTest::newRow("without the heading") << u"(Дроби 14:05:09 06.12.2026)"_qs << u"Всего 3 балла Время 9 секунд 3"_qs
                                         << drobi << moment << QVariant(3) << QVariant(9) << u"3"_qs;
    // The moment is taken from the end of the key, so a time inside the title stays part of the
    // title.
    QTest::newRow("title holding a time") << u"(Тест 2 14:00 часть 09:15:00 01.02.2026)"_qs << line
                                          << std::optional<QString>(u"Тест 2 14:00 часть"_qs) << at(1, 2, 9, 15)
                                          << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    // An empty title is read as an empty string, not as no title.
    QTest::newRow("empty title") << u"( 10:00:00 01.09.2026)"_qs << line << std::optional<QString>(QString())
                                 << at(1, 9, 10, 0) << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    // 12-hour times with AM or PM in either case and ISO dates are read too: 2:05:09 PM gives
    // 14:05:09 and 12:00:01 am gives 00:00:01.
    QTest::newRow("twelve-hour time, ISO date") << u"(Дроби 2:05:09 PM 2026-12-06)"_qs << line << drobi << moment
                                                << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    QTest::newRow("12 AM is midnight") << u"(Дроби 12:00:01 am 2026-12-06)"_qs << line << drobi << at(6, 12, 0, 0, 1)
                                       << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    // A two-digit year and a time without seconds still give the full moment.
    QTest::newRow("two-digit year") << u"(Дроби 14:05:09 06.12.26)"_qs << line << drobi << moment << QVariant(7)
                                    << QVariant(95) << u"Хорошо"_qs;
    QTest::newRow("time without seconds") << u"(Дроби 14:05 06.12.2026)"_qs << line << drobi << at(6, 12, 14, 5)
                                          << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    QTest::newRow("key without brackets") << u"Дроби 14:05:09 06.12.2026"_qs << line << drobi << moment << QVariant(7)
                                          << QVariant(95) << u"Хорошо"_qs;
    // A date with slashes is not read at all, so neither title nor moment is set.
    QTest::newRow("slashed date is not guessed") << u"(Дроби 14:05:09 12/06/2026)"_qs << line << none << QDateTime()
                                                 << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    // A day the month lacks, or hour 13 with PM, leaves the moment invalid while the title is
    // kept.
    QTest::newRow("impossible date keeps the title") << u"(Дроби 14:05:09 31.02.2026)"_qs << line << drobi << QDateTime()
                                                     << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    QTest::newRow("impossible hour") << u"(Дроби 13:05:09 PM 2026-12-06)"_qs << line << drobi << QDateTime()
                                     << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    // A value not in the pattern gives no points, seconds or grade, while the key is still read.
    QTest::newRow("value written by hand") << u"(Дроби 14:05:09 06.12.2026)"_qs << u"отлично, проверено учителем"_qs
                                           << drobi << moment << QVariant() << QVariant() << QString();
    QTest::newRow("signed points, seconds of ten digits")
        << u"(Дроби 14:05:09 06.12.2026)"_qs << u"Результаты тестирования: Всего +7 баллов Время 0000000095 секунд Хорошо"_qs
        << drobi << moment << QVariant(7) << QVariant(95) << u"Хорошо"_qs;
    // Points that do not fit the integer type leave the whole value unread, seconds and grade
    // included.
    QTest::newRow("points beyond an integer")
        << u"(Дроби 14:05:09 06.12.2026)"_qs << u"Результаты тестирования: Всего 99999999999 баллов Время 3 секунды Отлично"_qs
        << drobi << moment << QVariant() << QVariant() << QString();
    QTest::newRow("neither part") << u"Дроби вчера"_qs << u"сдано"_qs << none << QDateTime() << QVariant() << QVariant()
                                  << QString();
}

void ResultsTableTest::parse()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(std::optional<QString>, test);
    QFETCH(QDateTime, finished);
    QFETCH(QVariant, points);
    QFETCH(QVariant, seconds);
    QFETCH(QString, grade);

    const ParsedResult parsed = ResultParser::parse(key, value);
    QCOMPARE(parsed.test, test);
    QCOMPARE(parsed.finished, finished);
    QCOMPARE(parsed.points ? QVariant(*parsed.points) : QVariant(), points);
    QCOMPARE(parsed.seconds ? QVariant(*parsed.seconds) : QVariant(), seconds);
    QCOMPARE(parsed.grade, grade);
    // finished() alone must give the same moment as the full parse.
    QCOMPARE(ResultParser::finished(key), finished);
    SharedTexts shared;  // the second parse takes title and grade from it
    // The first pass fills shared and the second reuses its texts; both must equal the parse made
    // without it.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(ResultParser::parse(key, value, &shared), parsed);
}

// ПЕТРОВ in 8Б and Петрова in 7А come out as separate learners, and Петрова's "Дроби вчера" entry
// is listed though its key cannot be read.
void ResultsTableTest::readsEveryLearnerInOrder()
{
    QList<std::pair<qsizetype, qsizetype>> progress;
    const QList<ResultRecord> records =
        ResultsReader::readAll(fixture, [&](qsizetype done, qsizetype total) { progress.append({done, total}); });
    // Hidden folders, plain files and files that are no user files are passed over; the first
    // section is skipped whatever its name; the suffix is found in any letter case.
    QCOMPARE(places(records), (QStringList{
                                  u"7А|Иванов|Алгебра 7|(Дроби 14:05:09 06.12.2026)"_qs,
                                  u"7А|Иванов|Алгебра 7|(Дроби 14:31:40 06.12.2026)"_qs,
                                  u"7А|Иванов|Алгебра 7|(Уравнения 10:00:00 07.12.2026)"_qs,
                                  u"7А|Иванов|Геометрия|(Углы 09:15:00 08.12.2026)"_qs,
                                  u"7А|Петрова|Алгебра 7|(Дроби 08:00:00 01.10.2026)"_qs,
                                  u"7А|Петрова|Алгебра 7|(Дроби 08:20:00 01.10.2026)"_qs,
                                  u"7А|Петрова|Алгебра 7|(Дроби 09:00:00 02.10.2026)"_qs,
                                  u"7А|Петрова|Алгебра 7|Дроби вчера"_qs,
                                  u"8Б|ПЕТРОВ|Физика|(Сила 11:11:11 05.11.2026)"_qs,
                                  u"8Б|Сидоров|Физика|(Сила 2:05:09 PM 2026-11-03)"_qs,
                                  u"8Б|Сидоров|Физика|(Сила 15:00:00 04.11.26)"_qs,
                              }));
    // Record 4, Петрова's first entry, uses the old word form "балл" and still parses completely.
    const ResultRecord &old = records.at(4);
    QCOMPARE(old.entry.value, u"Результаты тестирования: Всего 11 балл Время 30 секунд Хорошо"_qs);
    QCOMPARE(*old.parsed.points, 11);
    QVERIFY(old.parsed.isComplete());
    // Record 6 keeps its hand-written value, shown by entryText as key=value, and is not complete.
    QCOMPARE(records.at(6).entryText(), u"(Дроби 09:00:00 02.10.2026)=отлично, проверено учителем"_qs);
    QVERIFY(!records.at(6).parsed.isComplete());
    // Record 9's 12-hour key is read as 14:05:09 UTC.
    QCOMPARE(records.at(9).parsed.finished, QDateTime(QDate(2026, 11, 3), QTime(14, 5, 9), Qt::UTC));
    // One step per learner's file read, out of all of them from the first step on.
    QCOMPARE(progress, (QList<std::pair<qsizetype, qsizetype>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

void ResultsTableTest::readingChangesNothing()
{
    QTemporaryDir copy;
    const QString users = copy.filePath(u"Users"_qs);
    QDirIterator it(fixture + u"Users"_qs, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // fixture ends in "/", and the five characters skipped after it are "Users", so the rest
        // is the entry's path under Users and lands at the same place in the copy.
        const QString target = users + entry.filePath().mid(fixture.size() + 5);
        if (entry.isDir())
            QVERIFY(QDir().mkpath(target));
        else
            QVERIFY(QDir().mkpath(QFileInfo(target).path()) && QFile::copy(entry.filePath(), target));
    }
    const QStringList before = snapshot(copy.path());
    // All 11 records are read from the copy, and the snapshot before must equal the one after:
    // reading writes, creates and touches nothing.
    QCOMPARE(ResultsReader::readAll(copy.path() + u'/').size(), 11);
    QCOMPARE(snapshot(copy.path()), before);
}

void ResultsTableTest::missingUsersFolderIsReported()
{
    // An empty folder has no Users subfolder, so readAll must throw AppError; only the start of
    // the message is checked.
    QTemporaryDir empty;
    try {
        ResultsReader::readAll(empty.path() + u'/');
        QFAIL("no error for a missing Users folder");
    } catch (const AppError &error) {
        QVERIFY2(error.message().startsWith(u"Папка пользователей не найдена: "_qs), qPrintable(error.message()));
    }
}

// The reader takes a learner's file in one pass; a file that pass cannot read as the profile
// reader does goes to the results store, so that both read every file alike.
void ResultsTableTest::unusualFileReadAsTheStoreReadsIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");  // module|key=value

    const auto text = [](const QString &lines) { return Cp1251::encode(lines); };
    QTest::newRow("usual") << text(u"[Options]\r\nPassword=x\r\n[Алгебра 7]\r\nA=1\r\nB=2\r\n[Геометрия]\r\nC=3\r\n"_qs)
                           << QStringList{u"Алгебра 7|A=1"_qs, u"Алгебра 7|B=2"_qs, u"Геометрия|C=3"_qs};
    // A key repeated in other letter case, or a section of the same name appearing again in any
    // case, is dropped: the first occurrence wins.
    QTest::newRow("key twice, the case differing")
        << text(u"[Options]\n[Алгебра]\nТест=1\nB=2\nтЕСТ=3\nb=4\n"_qs) << QStringList{u"Алгебра|Тест=1"_qs, u"Алгебра|B=2"_qs};
    QTest::newRow("section twice")
        << text(u"[Options]\n[Алгебра]\nA=1\n[Геометрия]\nB=2\n[АЛГЕБРА]\nC=3\n"_qs)
        << QStringList{u"Алгебра|A=1"_qs, u"Геометрия|B=2"_qs};
    // The first section is skipped even when its name comes back later in other case.
    QTest::newRow("first section again later")
        << text(u"[Options]\nP=1\n[Алгебра]\nA=1\n[options]\nX=2\n"_qs) << QStringList{u"Алгебра|A=1"_qs};
    // Keys before any section, lines starting with ";" and lines without "=" give no entries.
    QTest::newRow("key before any section, comments, stray lines")
        << text(u"A=0\r\n[Options]\r\n[Алгебра]\r\n; A=9\r\nстрока\r\nB=1\r\n"_qs) << QStringList{u"Алгебра|B=1"_qs};
    // The key's escapes are undone and the quotes around the value dropped, its blanks kept.
    QTest::newRow("escaped name, quoted value")
        << text(u"[Options]\n[Алгебра]\n\\\"a\\3Db\"=\"  1  \"\n"_qs) << QStringList{u"Алгебра|a=b=  1  "_qs};
    // "&#0937;" is read as "Ω", which is written "&#937;": the store looks for that section in vain.
    QTest::newRow("section name holding a character reference")
        << text(u"[Options]\n[&#0937;мега]\nA=1\n"_qs) << QStringList{};
    // A UTF-8 byte order mark before the first section is passed over, and a last line without a
    // line end is still read.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + text(u"[Options]\n[Алгебра]\nA=1"_qs)
                                     << QStringList{u"Алгебра|A=1"_qs};
}

void ResultsTableTest::unusualFileReadAsTheStoreReadsIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);

    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(u"Users/7А"_qs)));
    const QString path = home.filePath(u"Users/7А/Иванов.ini"_qs);
    QFile file(path);
    // Written as raw bytes with no text conversion, so the reader sees exactly the row's bytes.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QStringList read;
    // Both readings must match: the reader's list, and the store's list taken module by module in
    // resultModules order.
    for (const ResultRecord &record : ResultsReader::readAll(home.path() + u'/'))
        read.append(record.module + u'|' + record.entryText());
    QCOMPARE(read, entries);
    ProfileFile profile(path);
    const ResultsStore store(profile);
    QStringList stored;
    for (const QString &module : store.resultModules()) {
        for (const ResultEntry &entry : store.entries(module))
            stored.append(module + u'|' + entry.key + u'=' + entry.value);
    }
    QCOMPARE(read, stored);
}

// ResultsFilter fields are class, module and test in that order; an empty field matches anything.
void ResultsTableTest::filter_data()
{
    QTest::addColumn<ResultsFilter>("filter");
    QTest::addColumn<int>("shown");
    // Of the fixture's 11 records, 8Б has 3, and Алгебра 7 over both classes has 7 (Иванов 3,
    // Петрова 4).
    QTest::newRow("everything") << ResultsFilter{} << 11;
    QTest::newRow("one class") << ResultsFilter{u"8Б"_qs, {}, {}} << 3;
    QTest::newRow("one module of all classes") << ResultsFilter{{}, u"Алгебра 7"_qs, {}} << 7;
    // The entry whose title cannot be read is left out once a test is chosen.
    QTest::newRow("one test") << ResultsFilter{u"7А"_qs, u"Алгебра 7"_qs, u"Дроби"_qs} << 5;
    // The test is matched within the chosen module: Геометрия has no Дроби, so nothing is kept.
    QTest::newRow("test of another module") << ResultsFilter{{}, u"Геометрия"_qs, u"Дроби"_qs} << 0;
}

void ResultsTableTest::filter()
{
    QFETCH(ResultsFilter, filter);
    QFETCH(int, shown);
    const QList<ResultRecord> records = ResultsReader::readAll(fixture);
    const QList<ResultRecord> kept = filter.apply(records);
    QCOMPARE(kept.size(), shown);
    // apply must keep exactly the records that matches accepts.
    for (const ResultRecord &record : records)
        QCOMPARE(kept.contains(record), filter.matches(record));
}

void ResultsTableTest::choicesCascade()
{
    const QList<ResultRecord> records = ResultsReader::readAll(fixture);
    QCOMPARE(ResultsFilter::classes(records), (QStringList{u"7А"_qs, u"8Б"_qs}));
    QCOMPARE(ResultsFilter::modules(records), (QStringList{u"Алгебра 7"_qs, u"Геометрия"_qs, u"Физика"_qs}));
    const QList<ResultRecord> ofClass = ResultsFilter{u"7А"_qs, {}, {}}.apply(records);
    QCOMPARE(ResultsFilter::modules(ofClass), (QStringList{u"Алгебра 7"_qs, u"Геометрия"_qs}));
    // Each list is sorted, without repeats, and narrows once the class is applied; tests come only
    // from readable titles, so "Дроби вчера" adds none.
    QCOMPARE(ResultsFilter::tests(ofClass), (QStringList{u"Дроби"_qs, u"Углы"_qs, u"Уравнения"_qs}));
}

void ResultsTableTest::latestAndBestPerLearnerAndTest()
{
    const QList<ResultRecord> records{
        result(u"Иванов"_qs, u"Дроби"_qs, at(1, 10, 9, 0), 5, 80),
        result(u"Иванов"_qs, u"Дроби"_qs, at(3, 10, 9, 0), 9, 70, u"Отлично"_qs),
        result(u"Иванов"_qs, u"Дроби"_qs, at(5, 10, 9, 0), 9, 40, u"Отлично"_qs),  // as many points, quicker
        result(u"Иванов"_qs, u"Дроби"_qs, at(2, 10, 9, 0), 6, 30),                 // written later, earlier moment
        handWritten(u"Иванов"_qs, u"(Дроби 09:00:00 09.10.2026)"_qs, u"сдано"_qs),  // newest, but unreadable
        result(u"Иванов"_qs, u"Дроби"_qs, at(7, 10, 9, 0), 4, 90, u"Хорошо"_qs, u"Геометрия"_qs),
        result(u"Петрова"_qs, u"Дроби"_qs, at(4, 10, 9, 0), 8, 50),
        result(u"Петрова"_qs, u"Дроби"_qs, at(4, 10, 9, 0), 7, 50),  // the same moment: the later line is the latest
        result(u"Петрова"_qs, u"Дроби"_qs, at(6, 10, 9, 0), 8, 50),  // as good in every way: the later is the best
    };
    // Three groups: Иванов's Дроби in Алгебра 7, his Дроби in Геометрия, and Петрова's Дроби.
    const QList<ResultSummary> summaries = ResultSummary::summarize(records);
    QCOMPARE(summaries.size(), 3);
    QCOMPARE(summaries[0].module, u"Алгебра 7"_qs);
    // Only complete entries count: Иванов's hand-written entry is not an attempt, so 4 of the
    // group's 5 lines count.
    QCOMPARE(summaries[0].attempts, 4);
    // Latest goes by parsed moment, not line order: record 2 is newer than record 3 written after
    // it, and the newer hand-written entry is ignored.
    QCOMPARE(summaries[0].latest.entry, records[2].entry);
    // Best is most points, then fewest seconds: records 1 and 2 both have 9 points, and record 2
    // took 40 seconds against 70.
    QCOMPARE(summaries[0].best.entry, records[2].entry);
    QCOMPARE(summaries[1].module, u"Геометрия"_qs);
    QCOMPARE(summaries[1].attempts, 1);
    QCOMPARE(summaries[2].learner, u"Петрова"_qs);
    QCOMPARE(summaries[2].attempts, 3);
    // Records 6 and 8 tie in points and seconds, and the later line wins; record 8 is also the
    // latest.
    QCOMPARE(summaries[2].latest.entry, records[8].entry);
    QCOMPARE(summaries[2].best.entry, records[8].entry);

    // Records 6 and 7 share one moment: the later line, 7, is latest, while best is record 6 with
    // 8 points against 7.
    const QList<ResultSummary> sameMoment = ResultSummary::summarize(records.mid(6, 2));
    QCOMPARE(sameMoment[0].latest.entry, records[7].entry);
    QCOMPARE(sameMoment[0].best.entry, records[6].entry);
}

void ResultsTableTest::attemptsSheetKeepsUnreadableEntries()
{
    const ResultsSheet sheet = ResultsSheet::attempts(
        {result(u"Иванов"_qs, u"Дроби"_qs, at(6, 12, 14, 5, 9), 7, 95),
         handWritten(u"Петрова"_qs, u"(Дроби 09:00:00 02.10.2026)"_qs, u"отлично"_qs),
         handWritten(u"Петрова"_qs, u"Дроби вчера"_qs, u"Результаты тестирования: Всего 4 балла Время 50 секунд Удовлетворительно"_qs)});
    // Nine columns; in a readable row the moment is a QDateTime cell and the last column, the raw
    // entry, is empty.
    QCOMPARE(sheet.header(), (QStringList{u"Класс"_qs, u"Ученик"_qs, u"Модуль"_qs, u"Тест"_qs, u"Дата и время"_qs,
                                          u"Баллы"_qs, u"Секунды"_qs, u"Оценка"_qs, u"Запись"_qs}));
    QCOMPARE(sheet.rowCount(), 3);
    QVERIFY(sheet.row(0).readable);
    QCOMPARE(sheet.row(0).cells, (QVariantList{u"7А"_qs, u"Иванов"_qs, u"Алгебра 7"_qs, u"Дроби"_qs,
                                                  at(6, 12, 14, 5, 9), 7, 95, u"Хорошо"_qs, QVariant()}));
    // Row 1 has title and moment but no points, so it is unreadable; its parsed parts still fill
    // their cells and the whole entry goes in the last column.
    QVERIFY(!sheet.row(1).readable);
    QCOMPARE(sheet.row(1).cells, (QVariantList{u"7А"_qs, u"Петрова"_qs, u"Алгебра 7"_qs, u"Дроби"_qs,
                                                  at(2, 10, 9, 0), QVariant(), QVariant(), QVariant(),
                                                  u"(Дроби 09:00:00 02.10.2026)=отлично"_qs}));
    // Row 2 is the reverse case: no title or moment, but points, seconds and grade read from the
    // value.
    QCOMPARE(sheet.row(2).cells,
             (QVariantList{u"7А"_qs, u"Петрова"_qs, u"Алгебра 7"_qs, QVariant(), QVariant(), 4, 50, u"Удовлетворительно"_qs,
                           u"Дроби вчера=Результаты тестирования: Всего 4 балла Время 50 секунд Удовлетворительно"_qs}));
    // text() writes a moment as dd.MM.yyyy HH:mm:ss.
    QCOMPARE(ResultsSheet::text(sheet.row(0).cells[4]), u"06.12.2026 14:05:09"_qs);
}

void ResultsTableTest::latestAndBestSheetListsUnreadableAfterSummaries()
{
    const QList<ResultRecord> records{
        handWritten(u"Иванов"_qs, u"Дроби вчера"_qs, u"сдано"_qs),
        result(u"Иванов"_qs, u"Дроби"_qs, at(1, 10, 9, 0), 9, 80, u"Отлично"_qs),
        result(u"Иванов"_qs, u"Дроби"_qs, at(3, 10, 9, 0), 5, 70),
    };
    // The two readable attempts form one summary row; the unreadable entry is listed after it even
    // though it came first.
    const ResultsSheet sheet = ResultsSheet::latestAndBest(records);
    // 14 columns: class, learner, module, test, attempts, then moment, points, seconds and grade
    // of the latest and of the best, then the raw entry.
    QCOMPARE(sheet.header().size(), 14);
    QCOMPARE(sheet.header().last(), u"Запись"_qs);
    QCOMPARE(sheet.rowCount(), 2);
    // Latest is the later attempt with 5 points and best the earlier one with 9; the grade Хорошо
    // is result()'s default.
    QCOMPARE(sheet.row(0).cells,
             (QVariantList{u"7А"_qs, u"Иванов"_qs, u"Алгебра 7"_qs, u"Дроби"_qs, 2, at(3, 10, 9, 0), 5, 70, u"Хорошо"_qs,
                           at(1, 10, 9, 0), 9, 80, u"Отлично"_qs, QVariant()}));
    // The unreadable row is padded to the full width, with its class first and the whole entry
    // last.
    QVERIFY(!sheet.row(1).readable);
    QCOMPARE(sheet.row(1).cells.size(), 14);
    QCOMPARE(sheet.row(1).cells.first(), QVariant(u"7А"_qs));
    QCOMPARE(sheet.row(1).cells.last(), QVariant(u"Дроби вчера=сдано"_qs));
}

// Both dialects quote a field holding the separator, a quote or a line break, doubling inner
// quotes. Text starting with "=" or "-" gets an apostrophe before it, while the number -2 is
// written as it is.
void ResultsTableTest::csvQuotesAndGuards_data()
{
    QTest::addColumn<CsvDialect>("dialect");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("text");
    // Spreadsheet: UTF-8 with a byte order mark and ";" between fields; rows end in CR LF, while
    // the line break inside a quoted field stays a bare LF.
    QTest::newRow("for spreadsheets") << CsvDialect::Spreadsheet << QByteArray("\xEF\xBB\xBF")
                                      << u"Класс;Ученик;Модуль;Тест;Дата и время;Баллы;Секунды;Оценка;Запись\r\n"
                                         u"7А;Иванов;Алгебра 7;\"Дроби; часть \"\"1\"\"\";06.12.2026 14:05:09;-2;95;Повторите тему;\r\n"
                                         u"7А;Иванов;Алгебра 7;\"'=HYPERLINK(\"\"x\"\")\";06.12.2026 14:06:00;3;10;'-плохо;\r\n"
                                         u"7А;Петрова;Алгебра 7;;;;;;\"Дроби вчера=строка\nвторая\"\r\n"_qs;
    // RFC 4180: "," between fields and no byte order mark, so the bytes start with the header text
    // itself.
    QTest::newRow("RFC 4180") << CsvDialect::Rfc4180 << QByteArray("\xd0\x9a\xd0\xbb")  // "Кл", no byte order mark
                              << u"Класс,Ученик,Модуль,Тест,Дата и время,Баллы,Секунды,Оценка,Запись\r\n"
                                 u"7А,Иванов,Алгебра 7,\"Дроби; часть \"\"1\"\"\",06.12.2026 14:05:09,-2,95,Повторите тему,\r\n"
                                 u"7А,Иванов,Алгебра 7,\"'=HYPERLINK(\"\"x\"\")\",06.12.2026 14:06:00,3,10,'-плохо,\r\n"
                                 u"7А,Петрова,Алгебра 7,,,,,,\"Дроби вчера=строка\nвторая\"\r\n"_qs;
}

void ResultsTableTest::csvQuotesAndGuards()
{
    QFETCH(CsvDialect, dialect);
    QFETCH(QByteArray, start);
    QFETCH(QString, text);
    const QList<ResultRecord> records{
        result(u"Иванов"_qs, u"Дроби; часть \"1\""_qs, at(6, 12, 14, 5, 9), -2, 95, u"Повторите тему"_qs),
        result(u"Иванов"_qs, u"=HYPERLINK(\"x\")"_qs, at(6, 12, 14, 6, 0), 3, 10, u"-плохо"_qs),
        handWritten(u"Петрова"_qs, u"Дроби вчера"_qs, u"строка\nвторая"_qs),
    };
    const QByteArray csv = ResultsSheet::attempts(records).toCsv(dialect);
    QVERIFY(csv.startsWith(start));
    // The three byte order mark bytes are cut before decoding, so both dialects compare against
    // plain text.
    QCOMPARE(QString::fromUtf8(csv.mid(dialect == CsvDialect::Spreadsheet ? 3 : 0)), text);
}

void ResultsTableTest::sortedOrderIsExported()
{
    const ResultsSheet sheet = ResultsSheet::attempts(
        {result(u"Иванов"_qs, u"А"_qs, at(1, 10, 9, 0), 1, 1), result(u"Петрова"_qs, u"Б"_qs, at(1, 10, 9, 0), 2, 2)});
    // inRowOrder gives a new sheet with rows in the listed order and the same header.
    const ResultsSheet reversed = sheet.inRowOrder({1, 0});
    QCOMPARE(reversed.header(), sheet.header());
    QCOMPARE(reversed.row(0).cells, sheet.row(1).cells);
    QCOMPARE(reversed.row(1).cells, sheet.row(0).cells);
}

void ResultsTableTest::seriesForLearnerAndClass()
{
    const QList<ResultRecord> records{
        result(u"Иванов"_qs, u"Дроби"_qs, at(3, 10, 9, 0), 9, 70),
        result(u"Иванов"_qs, u"Дроби"_qs, at(1, 10, 9, 0), 5, 80),
        result(u"Иванов"_qs, u"Углы"_qs, at(2, 10, 9, 0), 4, 60),
        handWritten(u"Иванов"_qs, u"(Дроби 09:00:00 09.10.2026)"_qs, u"сдано"_qs),
        result(u"Петрова"_qs, u"Дроби"_qs, at(4, 10, 9, 0), 8, 50),
    };
    using Point = PointsSeries::Point;
    // One series per test of the learner, named by the title alone while each title is in one
    // module; hand-written entries give no points.
    const QList<PointsSeries> learner = PointsSeries::forLearner(records, u"7А"_qs, u"Иванов"_qs);
    QCOMPARE(learner.size(), 2);
    QCOMPARE(learner[0].name, u"Дроби"_qs);
    // Points are ordered by moment, not record order, so the earlier 5-point attempt comes first.
    QCOMPARE(learner[0].points, (QList<Point>{{at(1, 10, 9, 0), 5}, {at(3, 10, 9, 0), 9}}));
    QCOMPARE(learner[1].name, u"Углы"_qs);

    // One series per learner of the class, holding all their readable points across tests: 3 for
    // Иванов and 1 for Петрова. A class with no records gives no series.
    const QList<PointsSeries> classLines = PointsSeries::forClass(records, u"7А"_qs);
    QCOMPARE(classLines.size(), 2);
    QCOMPARE(classLines[0].name, u"Иванов"_qs);
    QCOMPARE(classLines[0].points.size(), 3);
    QCOMPARE(classLines[1].points, (QList<Point>{{at(4, 10, 9, 0), 8}}));
    QVERIFY(PointsSeries::forClass(records, u"8Б"_qs).isEmpty());

    // The same title in two modules makes two lines.
    QList<ResultRecord> twoModules = records;
    // Once Дроби appears in two modules, every series name carries its module as "module: title".
    twoModules.append(result(u"Иванов"_qs, u"Дроби"_qs, at(5, 10, 9, 0), 2, 20, u"Хорошо"_qs, u"Геометрия"_qs));
    QStringList names;
    for (const PointsSeries &line : PointsSeries::forLearner(twoModules, u"7А"_qs, u"Иванов"_qs))
        names.append(line.name);
    QCOMPARE(names, (QStringList{u"Алгебра 7: Дроби"_qs, u"Алгебра 7: Углы"_qs, u"Геометрия: Дроби"_qs}));

    // As percent of the maximum: a test whose maximum is not known has no place.
    const auto maximum = [](const QString &module, const QString &test) {
        // A maximum is known only for Дроби in Алгебра 7, where it is 20.
        return module == u"Алгебра 7"_qs && test == u"Дроби"_qs ? std::optional<qint32>(20) : std::nullopt;
    };
    const QList<PointsSeries> percent = PointsSeries::forLearner(records, u"7А"_qs, u"Иванов"_qs, maximum);
    QCOMPARE(percent.size(), 1);
    // Percent is points times 100 over the maximum: 5 of 20 gives 25 and 9 of 20 gives 45. Углы
    // has no maximum and so no series.
    QCOMPARE(percent[0].points, (QList<Point>{{at(1, 10, 9, 0), 25}, {at(3, 10, 9, 0), 45}}));
    // For the class, the Углы point drops out, leaving 3 of the 4 points.
    QCOMPARE(PointsSeries::pointCount(PointsSeries::forClass(records, u"7А"_qs, maximum)), 3);
    QCOMPARE(PointsSeries::pointCount(classLines), 4);
}

QTEST_GUILESS_MAIN(ResultsTableTest)
#include "tst_resultstable.moc"
