/*
 * Writes answer journals for one test file into a temporary home: several learners in two classes,
 * plus one run filed under another module. It then checks what QuestionAnalysis makes of them, how
 * JournalsReader treats damaged lines and how it reports progress. initTestCase writes every
 * journal once. Each case re-reads them all through journals() and analyses the records for a
 * chosen class and date range, and the cases that edit a test file do so in a folder of their own.
 */
#include "answerjournal.h"
#include "journalsreader.h"
#include "questionanalysis.h"
#include "resultsstore.h"
#include "testfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString module = u"Алгебра 7"_qs;
const QString testFile = u"Дроби.ini"_qs;

// Every record is stamped at 09:00 on a day of one fixed month, so the date limits in the rows
// select by day alone.
QDateTime on(int day)
{
    return QDateTime(QDate(2026, 12, day), QTime(9, 0, 0));
}

// The rows of the table as text, cells joined by "|".
QStringList rowsOf(const ResultsSheet &sheet)
{
    // Each cell goes through ResultsSheet::text, so an empty figure shows as nothing between bars,
    // as in "0||||".
    QStringList rows;
    for (qsizetype row = 0; row < sheet.rowCount(); ++row) {
        QStringList cells;
        for (const QVariant &cell : sheet.row(row).cells)
            cells.append(ResultsSheet::text(cell));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

}

// Lets the optional class name serve as a QTest data column, where no value means the whole
// school.
Q_DECLARE_METATYPE(std::optional<QString>)

class QuestionAnalysisTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString testsFolder() const { return m_home.filePath(u"Modules/"_qs + module + u"/Tests"_qs); }
    QString testPath() const { return testsFolder() + u'/' + testFile; }
    // Records one run for a learner in a folder of their class under Users. The run is keyed by
    // the test title and time and carries the print of the test file as it is at that moment;
    // inModule files the run under another module.
    void takes(const QString &className, const QString &learner, const QDateTime &when, const RunAnswers &answers,
               const QString &inModule = module)
    {
        const QString folder = m_home.filePath(u"Users/"_qs + className);
        QVERIFY(QDir().mkpath(folder));
        AnswerJournal(folder + u'/' + learner + u".ini"_qs)
            .record({ResultsStore::entryKey(u"Сложение дробей"_qs, when), inModule, testFile, u"Сложение дробей"_qs,
                     AnswerJournal::printOf(testPath()), answers});
    }
    JournalsReader::Journals journals() const { return JournalsReader::readAll(m_home.path()); }

private Q_SLOTS:
    void initTestCase();
    void figuresOfAKnownClass_data();
    void figuresOfAKnownClass();
    void variantCountsAndAnswerSheet();
    void editedTestIsToldAndMatchedByNumber();
    void damagedJournalLosesOnlyItsDamagedLines();
    void progressCountsEveryJournal();
};

// A class whose answers are known: question 1 is "3/4" (1 point) or 2/6, 1/8; question 2 "2/3" (1)
// or 3/5; question 3 "1/3" (1) or 2/3, "Ничего".
void QuestionAnalysisTest::initTestCase()
{
    QVERIFY(QDir().mkpath(testsFolder()));
    writeTestFile(testPath(), workedExample());
    // Each answer reads as question, chosen variant, points and seconds, as the expected rows bear
    // out.
    takes(u"7А"_qs, u"Петров"_qs, on(1), {{1, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}});
    // The answers are listed out of order, and the figures still match them by question number.
    takes(u"7А"_qs, u"Петров"_qs, on(6), {{1, 1, 1, 10}, {3, 2, 0, 30}, {2, 2, 0, 20}});
    takes(u"7А"_qs, u"Сидоров"_qs, on(6), {{1, 2, 0, 4}, {2, 2, 0, 6}, {3, 1, 1, 8}});
    // Variant 0 leaves the question unanswered, yet its seconds still count: question 3 from day 6
    // averages (30+8+12+2)/4 = 13 s over only 3 answers.
    takes(u"7А"_qs, u"Иванова"_qs, on(6), {{1, 1, 1, 6}, {2, 1, 1, 10}, {3, 0, 0, 12}});  // time-out
    takes(u"7Б"_qs, u"Кузнецов"_qs, on(6), {{1, 3, 0, 2}, {2, 2, 0, 2}, {3, 2, 0, 2}});
    // The figures for this test never include this run, so 7Б has just one run of it.
    takes(u"7Б"_qs, u"Кузнецов"_qs, on(7), {{1, 1, 1, 1}}, u"Геометрия"_qs);  // another module's test
}

void QuestionAnalysisTest::figuresOfAKnownClass_data()
{
    QTest::addColumn<std::optional<QString>>("className");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("rows");
    const QString q1 = u"1|Сколько будет 1/2 + 1/4?|"_qs;
    const QString q2 = u"2|Какая дробь больше?|"_qs;
    const QString q3 = u"3|Прослушайте задачу. Сколько пирога осталось?|"_qs;
    // Ties go to the lower variant; averages round half to even (5.5 s to 6, 9.5 s to 10).
    QTest::newRow("the school, from the 6th") << std::optional<QString>() << QDate(2026, 12, 6) << QDate() << 4
                                              << QStringList{q1 + u"4|50|2. 2/6|25|6"_qs, q2 + u"4|25|2. 3/5|75|10"_qs,
                                                             q3 + u"3|33|2. 2/3|67|13"_qs};
    // Three runs: question 1 takes (10+4+6)/3 = 6.67 s, shown as 7, with 2 of 3 correct.
    QTest::newRow("7А, from the 6th") << std::optional<QString>(u"7А"_qs) << QDate(2026, 12, 6) << QDate() << 3
                                      << QStringList{q1 + u"3|67|2. 2/6|33|7"_qs, q2 + u"3|33|2. 3/5|67|12"_qs,
                                                     q3 + u"2|50|2. 2/3|50|19"_qs};
    // With no wrong answer chosen, both wrong-variant cells stay empty.
    QTest::newRow("7А, up to the 1st") << std::optional<QString>(u"7А"_qs) << QDate() << QDate(2026, 12, 1) << 1
                                       << QStringList{q1 + u"1|100|||1"_qs, q2 + u"1|100|||1"_qs,
                                                      q3 + u"1|100|||1"_qs};
    // A class with no journals gives zero runs, and every figure cell stays blank instead of
    // showing 0%.
    QTest::newRow("a class without runs") << std::optional<QString>(u"9В"_qs) << QDate() << QDate() << 0
                                          << QStringList{q1 + u"0||||"_qs, q2 + u"0||||"_qs, q3 + u"0||||"_qs};
}

void QuestionAnalysisTest::figuresOfAKnownClass()
{
    QFETCH(std::optional<QString>, className);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, runs);
    QFETCH(QStringList, rows);
    // The test is named here without its .ini extension and with it in the other cases; both ways
    // must find the same runs.
    const QuestionAnalysis analysis(testsFolder(), {module, u"Дроби"_qs, className, from, to}, journals().records);
    QCOMPARE(analysis.title(), u"Сложение дробей"_qs);
    QCOMPARE(analysis.runs().size(), runs);
    // The test file is unchanged since every run was recorded, so no run counts as taken on
    // another version.
    QCOMPARE(analysis.changedRuns(), 0);
    QCOMPARE(rowsOf(analysis.table()), rows);
}

void QuestionAnalysisTest::variantCountsAndAnswerSheet()
{
    const QuestionAnalysis analysis(testsFolder(), {module, testFile, {}, QDate(2026, 12, 6), {}}, journals().records);
    const QList<QuestionAnalysis::Question> &questions = analysis.questions();
    // Questions 1 and 2 are chosen as 1, 2, 1, 3 and 2, 2, 1, 2 over the four runs from day 6,
    // giving counts of {2, 1, 1} and {1, 3}.
    QCOMPARE(questions[0].variantCounts, (QList<int>{2, 1, 1}));
    QCOMPARE(questions[1].variantCounts, (QList<int>{1, 3}));
    // The time-out is left out of the count, and the list has two entries though the question has
    // three variants.
    QCOMPARE(questions[2].variantCounts, (QList<int>{1, 2}));  // "Ничего" never chosen
    QCOMPARE(questions[2].variants, (QStringList{u"1/3"_qs, u"2/3"_qs, u"Ничего"_qs}));
    QCOMPARE(questions[2].variantPoints, (QList<qint32>{1, 0, 0}));
    QCOMPARE(questions[2].maximum, std::optional<qint32>(1));
}

// After the run the author added a variant to question 2 and removed question 3: the runs are
// told as taken on another version, question 2 still counts its answers, question 3's go unmatched.
void QuestionAnalysisTest::editedTestIsToldAndMatchedByNumber()
{
    QTemporaryDir copy;
    const QString folder = copy.filePath(u"Tests"_qs);
    QVERIFY(QDir().mkpath(folder));
    // Dropping the question count to 2 removes question 3. Question 2 gains a third variant,
    // "4/6", worth 2 points.
    TestValues edited = with(workedExample(), TestKeys::General, TestKeys::QuestionCount, u"2"_qs);
    edited = with(edited, TestKeys::question(2), TestKeys::VariantCount, u"3"_qs);
    edited.append({TestKeys::question(2), TestKeys::variant(3), u"4/6"_qs});
    edited.append({TestKeys::question(2), TestKeys::variantPoints(3), u"2"_qs});
    writeTestFile(folder + u'/' + testFile, edited);

    // 7Б's only run of this module answered question 3, which the edited test no longer has, so
    // that answer goes unmatched.
    const QuestionAnalysis analysis(folder, {module, testFile, u"7Б"_qs, {}, {}}, journals().records);
    QCOMPARE(analysis.runs().size(), 1);
    QCOMPARE(analysis.changedRuns(), 1);
    QCOMPARE(analysis.unmatchedAnswers(), 1);
    QCOMPARE(rowsOf(analysis.table()),
             (QStringList{u"1|Сколько будет 1/2 + 1/4?|1|0|3. 1/8|100|2"_qs, u"2|Какая дробь больше?|1|0|2. 3/5|100|2"_qs}));
}

// A journal changed by hand: its damaged lines are skipped and counted, its good runs stay.
void QuestionAnalysisTest::damagedJournalLosesOnlyItsDamagedLines()
{
    const QString journalPath = m_home.filePath(u"Users/7Б/Кузнецов.jrn"_qs);
    QFile journal(journalPath);
    QVERIFY(journal.open(QIODevice::Append));
    // Two damaged lines: one of raw bytes, and one whose second field is not a number.
    journal.write("\xEE\xE1\xF0\xFB\xE2 \xF1\xF2\xF0\xEE\xEA\xE8\n4=1 x 0 3\n");
    journal.close();
    const JournalsReader::Journals read = journals();
    // All six recorded runs survive, including the other module's, so damage costs only the broken
    // lines.
    QCOMPARE(read.skippedLines, 2);
    QCOMPARE(read.records.size(), 6);
    const QuestionAnalysis analysis(testsFolder(), {module, testFile, u"7Б"_qs, {}, {}}, read.records);
    // Only the single valid run of this test in 7Б answers question 1.
    QCOMPARE(analysis.questions()[0].answered, 1);
}

// Two classes, four journals: one step each, out of all four from the first step on.
void QuestionAnalysisTest::progressCountsEveryJournal()
{
    QList<std::pair<qsizetype, qsizetype>> progress;
    const JournalsReader::Journals read =
        JournalsReader::readAll(m_home.path(), [&](qsizetype done, qsizetype total) { progress.append({done, total}); });
    QCOMPARE(read.records.size(), 6);
    QCOMPARE(progress, (QList<std::pair<qsizetype, qsizetype>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

QTEST_GUILESS_MAIN(QuestionAnalysisTest)
#include "tst_questionanalysis.moc"
