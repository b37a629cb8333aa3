/*
 * Checks the answer journal kept beside each learner's file: how its name is derived from the
 * surname, how recorded runs are read back and replaced, how damaged journal text is parsed, and
 * what happens when the journal cannot be written. Each test starts from an empty class folder
 * that init makes inside a temporary home. Learners are created through UserStore so the sign-in
 * listing can be compared. Journal text is built as Unicode and encoded with Cp1251 before
 * parsing.
 */
#include "accountdata.h"
#include "answerjournal.h"
#include "apperror.h"
#include "cp1251.h"
#include "folderlisting.h"
#include "resultsstore.h"
#include "userstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The class folder under Users/ in the temporary home; ListUsers is queried by this same name.
const QString className = u"7А"_qs;

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 6), QTime(hour, minute, 0));
}

// The run key comes from ResultsStore::entryKey, so two calls with the same moment give the same
// key, and the journal treats them as one run.
JournalRun fractionsRun(const QDateTime &when, const RunAnswers &answers)
{
    return {ResultsStore::entryKey(u"Дроби"_qs, when), u"Алгебра 7"_qs, u"Дроби.ini"_qs, u"Дроби"_qs, "0123abcd",
            answers};
}

}

Q_DECLARE_METATYPE(AnswerJournal::Reading)

class AnswerJournalTest : public QObject
{
    Q_OBJECT

private:
    AccountData m_accountData;
    QTemporaryDir m_home;
    QString classFolder() const { return m_home.filePath(u"Users/"_qs + className); }
    QString learnerFile(const QString &surname) const { return UserStore::userFile(classFolder(), surname); }

private Q_SLOTS:
    void init();
    void signInNeverListsAJournal_data();
    void signInNeverListsAJournal();
    void runsReadBackInFileOrder();
    void damagedLinesAreSkippedAndCounted_data();
    void damagedLinesAreSkippedAndCounted();
    void runsReadTogetherChangeApart();
    void unwritableJournalKeepsTheResult();
};

// The temporary home lives as long as the test object. Wiping the class folder before every test
// function keeps one test's learners and journals out of the next.
void AnswerJournalTest::init()
{
    QDir(classFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(classFolder()));
}

void AnswerJournalTest::signInNeverListsAJournal_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("journalName");
    QTest::newRow("plain") << u"Петров"_qs << u"Петров.jrn"_qs;
    QTest::newRow("dots") << u"Иванов А.А."_qs << u"Иванов А.А..jrn"_qs;
    // Each row pairs a surname with the journal name it must give. A dot that would let the name
    // match *.ini* becomes %2E, and a literal % becomes %25, so "100%2E" gives "100%252E" and
    // decodes back to one surname only. Other dots, as in "x.in", stay unchanged.
    QTest::newRow(".ini inside") << u"a.ini"_qs << u"a%2Eini.jrn"_qs;
    QTest::newRow(".INI.bak") << u"Б.INI.bak"_qs << u"Б%2EINI.bak.jrn"_qs;
    QTest::newRow("percent") << u"100%2E"_qs << u"100%252E.jrn"_qs;
    QTest::newRow(".in at the end") << u"x.in"_qs << u"x.in.jrn"_qs;
}

// Whatever the surname, the journal is named so that the sign-in list (every "*.ini*" entry)
// shows the learner once and nothing else, and the name leads back to that learner.
void AnswerJournalTest::signInNeverListsAJournal()
{
    QFETCH(QString, surname);
    QFETCH(QString, journalName);
    const UserStore users(m_home.path());
    // Setting a password creates the learner's file, so the sign-in list has exactly one entry to
    // compare against.
    users.SetPassword(classFolder(), surname, u"пароль"_qs);
    AnswerJournal journal(learnerFile(surname));
    journal.record(fractionsRun(at(9, 0), {{1, 1, 1, 5}}));

    QCOMPARE(QFileInfo(journal.path()).fileName(), journalName);
    QVERIFY(QFileInfo(journal.path()).isFile());
    // The name is matched with FolderListing's own matcher, so the check follows the program's
    // meaning of *.ini*.
    QVERIFY(!FolderListing::matches(journalName, u"*.ini*"_qs));
    QCOMPARE(users.ListUsers(className), QStringList{surname});
    QCOMPARE(AnswerJournal::learnerOf(journalName), surname);
}

void AnswerJournalTest::runsReadBackInFileOrder()
{
    const QString learner = learnerFile(u"Петров"_qs);
    AnswerJournal journal(learner);
    QCOMPARE(journal.read().runs.size(), 0);  // no journal yet

    // Each answer is four integers. The other run below has a negative third number and an empty
    // byte field, and both must read back unchanged.
    const JournalRun first = fractionsRun(at(9, 0), {{3, 2, 1, 12}, {1, 0, 0, 40}, {2, 0, 0, 0}});
    // The title and module hold '=', '[' and ']', yet the run must still read back equal to what
    // was recorded.
    JournalRun other{ResultsStore::entryKey(u"Углы = и ]"_qs, at(10, 0)), u"Геометрия [8]"_qs, u"Углы.ini"_qs,
                     u"Углы = и ]"_qs, {}, {{1, 4, -2, 3}}};
    const JournalRun again = fractionsRun(at(9, 0), {{1, 1, 1, 7}, {3, 1, 0, 2}, {2, 2, 1, 1}});
    journal.record(first);
    journal.record(other);
    QCOMPARE(journal.read().runs, (QList<JournalRun>{first, other}));
    journal.record(again);  // the same key: the run of that moment, taken again
    const AnswerJournal::Reading reading = journal.read();
    // The replaced run moves to the end because reading follows file order. The old run of that
    // key is gone rather than merged with the new one.
    QCOMPARE(reading.runs, (QList<JournalRun>{other, again}));
    QCOMPARE(reading.skippedLines, 0);
    QVERIFY(!QFileInfo::exists(learner));  // the learner's own file is not touched
}

void AnswerJournalTest::damagedLinesAreSkippedAndCounted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answers");  // of the one run read, "(Дроби 09:00:00 06.12.2026)"
    QTest::addColumn<int>("skipped");
    const QString head = u"[(Дроби 09:00:00 06.12.2026)]\nМодуль=Алгебра 7\nТест=Дроби.ini\nНазвание=Дроби\n"_qs;
    QTest::newRow("whole") << head + u"1=1 1 1 5\n2=2 0 0 3\n"_qs << 2 << 0;
    QTest::newRow("bad answers") << head + u"1=1 1 1\n2=x 1 1 1\n3=0 1 1 1\n4=2 -1 0 1\n5=2 1 1 -4\n6=2 1 1 4\n"_qs << 1 << 5;
    QTest::newRow("unknown key") << head + u"Оценка=5\n1=1 1 1 5\n"_qs << 1 << 1;
    QTest::newRow("line without =") << head + u"обрывок строки\n1=1 1 1 5\n"_qs << 1 << 1;
    QTest::newRow("key before any section") << u"1=1 1 1 1\n"_qs + head + u"1=1 1 1 5\n"_qs << 1 << 1;
    QTest::newRow("repeated ordinal") << head + u"1=1 1 1 5\n1=2 1 1 5\n"_qs << 1 << 1;
    QTest::newRow("ordinal with a leading zero") << head + u"01=1 1 1 5\n2=2 1 1 5\n"_qs << 1 << 1;
    // The overlong ordinal reads as 0, so the later "0=" line repeats it and is the one skipped,
    // which leaves two answers.
    QTest::newRow("ordinal past an integer, read as 0") << head + u"99999999999=1 1 1 5\n1=2 1 1 5\n0=3 1 1 5\n"_qs << 2 << 1;
    // The Углы run lacks Модуль, so all three of its lines (header, Тест, answer) count as skipped
    // and the run is dropped.
    QTest::newRow("run without a module") << u"[(Углы 10:00:00 06.12.2026)]\nТест=Углы.ini\n1=1 1 1 1\n"_qs + head
                                          << 0 << 3;
    // The repeated header, its three key lines and its answer make the five skipped lines; the
    // first copy keeps its single answer.
    QTest::newRow("repeated run") << head + u"1=1 1 1 5\n"_qs + head + u"1=2 2 2 2\n"_qs << 1 << 5;
    QTest::newRow("repeated run in capitals") << head + u"1=1 1 1 5\n"_qs + head.toUpper() + u"1=2 2 2 2\n"_qs << 1 << 5;
}

// A journal changed by hand or half-broken still gives every run and answer it can, and says how
// many lines it could not use.
void AnswerJournalTest::damagedLinesAreSkippedAndCounted()
{
    QFETCH(QString, text);
    QFETCH(int, answers);
    QFETCH(int, skipped);
    // parse takes bytes, so the text is encoded the way the journal is stored on disk.
    const AnswerJournal::Reading reading = AnswerJournal::parse(Cp1251::encode(text));
    QCOMPARE(reading.runs.size(), 1);
    QCOMPARE(reading.runs[0].key, u"(Дроби 09:00:00 06.12.2026)"_qs);
    QCOMPARE(reading.runs[0].module, u"Алгебра 7"_qs);
    QCOMPARE(reading.runs[0].answers.size(), answers);
    QCOMPARE(reading.skippedLines, skipped);
}

// The runs of one journal are read into one block of answers: each run gets its own, a run left
// out takes its answers with it, and changing one run's answers changes no other's.
void AnswerJournalTest::runsReadTogetherChangeApart()
{
    const QString text = u"[(Дроби 09:00:00 06.12.2026)]\nМодуль=Алгебра 7\nТест=Дроби.ini\n1=3 2 1 12\n2=1 0 0 40\n"
                         u"[(Углы 10:00:00 06.12.2026)]\nТест=Углы.ini\n1=1 4 0 1\n"  // no module: left out
                         u"[(Дроби 11:00:00 06.12.2026)]\nМодуль=Алгебра 7\nТест=Дроби.ini\n1=2 1 1 5\n"_qs;
    AnswerJournal::Reading reading = AnswerJournal::parse(Cp1251::encode(text));
    QCOMPARE(reading.runs.size(), 2);
    QCOMPARE(reading.runs[0].answers, (RunAnswers{{3, 2, 1, 12}, {1, 0, 0, 40}}));
    QCOMPARE(reading.runs[1].answers, (RunAnswers{{2, 1, 1, 5}}));

    reading.runs[0].answers.append({2, 1, 1, 3});
    for (RunAnswer &answer : reading.runs[1].answers)
        answer.seconds = 0;
    QCOMPARE(reading.runs[0].answers, (RunAnswers{{3, 2, 1, 12}, {1, 0, 0, 40}, {2, 1, 1, 3}}));
    QCOMPARE(reading.runs[1].answers, (RunAnswers{{2, 1, 1, 0}}));
    const RunAnswers copy = reading.runs[1].answers;
    reading.runs[1].answers.clear();
    QCOMPARE(copy, (RunAnswers{{2, 1, 1, 0}}));
    QVERIFY(reading.runs[1].answers.isEmpty());
}

// The journal cannot be made (a folder of its name stands there): the result is recorded all the
// same, and the learner is told that the answers were not.
void AnswerJournalTest::unwritableJournalKeepsTheResult()
{
    const QString learner = learnerFile(u"Петров"_qs);
    UserStore(m_home.path()).SetPassword(classFolder(), u"Петров"_qs, u"п"_qs);
    // pathFor gives the journal path without creating it. A folder made at that path makes writing
    // the journal fail.
    const QString journalPath = AnswerJournal::pathFor(learner);
    QVERIFY(QDir().mkpath(journalPath));
    ProfileFile file(learner);
    ResultsStore store(file);
    QString message;
    try {
        store.RecordRun(u"Алгебра 7"_qs, u"Дроби"_qs, u"Всего 1 балл"_qs, at(9, 0), m_home.filePath(u"нет.ini"_qs),
                        {{1, 1, 1, 5}});
    } catch (const AppError &error) {
        message = error.message();
    }
    QCOMPARE(message, u"Unable to write to %1"_qs.arg(journalPath));
    // The result is found even though RecordRun threw, so RecordRun must store the result before
    // it fails on the journal.
    QCOMPARE(store.entries(u"Алгебра 7"_qs),
             (QList<ResultEntry>{{ResultsStore::entryKey(u"Дроби"_qs, at(9, 0)), u"Всего 1 балл"_qs}}));
    // After the failed journal write, nothing may be left queued as pending in the account data.
    QVERIFY(m_accountData.pending().isEmpty());
}

// A GUI-less main is enough because these tests only touch files.
QTEST_GUILESS_MAIN(AnswerJournalTest)
#include "tst_answerjournal.moc"
