// Results that cannot be written to their learners' files wait on this computer and reach the
// files later, each exactly once: at the next start of the program and after a later result is
// written.

#include "accountdata.h"
#include "apperror.h"
#include "cp1251.h"
#include "pendingresults.h"
#include "recordedresult.h"
#include "resultsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString module = QStringLiteral("Математика");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setWritable(const QString &path, bool writable)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | (writable ? QFile::WriteOwner : QFile::Permissions()));
}

// Records result n for the learner; the message of its failure, empty when it was written.
QString record(const QString &learnerFile, int n, const QString &moduleName = module)
{
    ProfileFile learner(learnerFile);
    const RecordedResult result(n);
    try {
        ResultsStore(learner).RecordResult(moduleName, result.title, result.text, result.when);
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

// How many times the file holds result n's entry, as bytes.
qsizetype copiesOf(const QString &learnerFile, int n)
{
    const ResultEntry entry = RecordedResult(n).entry();
    return contents(learnerFile).count(Cp1251::encode(entry.key + u'=' + entry.value));
}

}

class PendingResultsTest : public QObject
{
    Q_OBJECT

private:
    AccountData m_accountData;
    QTemporaryDir m_home;  // an installation folder: its settings and one class of learners

    QString learnerFile(const QString &surname) const { return m_home.filePath(u"Users/7А/"_qs + surname + u".ini"_qs); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void deliveredAtTheNextStartOnce();
    void deliveredAfterALaterResult();
    void waitsWhileTheFileIsOutOfReach_data();
    void waitsWhileTheFileIsOutOfReach();
};

void PendingResultsTest::initTestCase()
{
    // This suite's account is the program's: the program started below finds what it keeps.
    QCoreApplication::setApplicationName(u"ORBIKAN"_qs);
    ProfileFile(m_home.filePath(u"Settings.ini"_qs)).WriteString("Main", "firstrun", "0");
}

void PendingResultsTest::init()
{
    QDir(m_home.filePath(u"Users"_qs)).removeRecursively();
    QVERIFY(QDir().mkpath(m_home.filePath(u"Users/7А"_qs)));
    for (const QString &surname : {u"Иванов"_qs, u"Петров"_qs})
        ProfileFile(learnerFile(surname)).WriteString("Options", "Password", "secret");
    QVERIFY(m_accountData.pending().isEmpty());
}

// A result made while the learner's file is read-only; the file made writable again; then the
// program starts, and the result is in the file, once.
void PendingResultsTest::deliveredAtTheNextStartOnce()
{
    const QString path = learnerFile(u"Иванов"_qs);
    setWritable(path, false);
    QCOMPARE(record(path, 1), u"Unable to write to %1\n%2"_qs.arg(path, PendingResults::keptMessage));
    QCOMPARE(m_accountData.pending().size(), 1);
    QCOMPARE(copiesOf(path, 1), 0);
    setWritable(path, true);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ORBIKAN_HOME"_qs, m_home.path());
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORBIKAN_PROGRAM));
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_accountData.pending().isEmpty(), 10000);
    QCOMPARE(program.state(), QProcess::Running);  // delivered while it starts, before anyone signs in

    QCOMPARE(copiesOf(path, 1), 1);
    QCOMPARE(ProfileFile(path).ReadString("Options", "Password", {}), QByteArray("secret"));
}

// Another result written, for another learner, brings the waiting one to its file; names that
// a plain line cannot carry come through the store as they were.
void PendingResultsTest::deliveredAfterALaterResult()
{
    const QString waiting = learnerFile(u"Иванов"_qs);
    const QString awkwardModule = u"Модуль [2] = \"тест\""_qs;
    setWritable(waiting, false);
    QVERIFY(!record(waiting, 1, awkwardModule).isEmpty());
    QVERIFY(!record(waiting, 2).isEmpty());
    QCOMPARE(m_accountData.pending().size(), 2);
    setWritable(waiting, true);

    QCOMPARE(record(learnerFile(u"Петров"_qs), 3), QString());
    QVERIFY(m_accountData.pending().isEmpty());
    ProfileFile learner(waiting);
    QCOMPARE(ResultsStore(learner).entries(awkwardModule), QList<ResultEntry>{RecordedResult(1).entry()});
    QCOMPARE(copiesOf(waiting, 2), 1);
    QCOMPARE(copiesOf(learnerFile(u"Петров"_qs), 3), 1);

    // Delivered once: another delivery finds nothing to do.
    PendingResults().deliver();
    QCOMPARE(copiesOf(waiting, 2), 1);
}

void PendingResultsTest::waitsWhileTheFileIsOutOfReach_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::newRow("file still read-only") << false;
    QTest::newRow("class folder still gone") << true;
}

void PendingResultsTest::waitsWhileTheFileIsOutOfReach()
{
    QFETCH(bool, folderGone);
    const QString path = learnerFile(u"Иванов"_qs);
    const QString folder = QFileInfo(path).absolutePath();
    if (folderGone)
        QVERIFY(QDir(folder).removeRecursively());
    else
        setWritable(path, false);
    QVERIFY(!record(path, 1).isEmpty());
    const QList<PendingResults::Result> kept = m_accountData.pending();
    QCOMPARE(kept.size(), 1);

    PendingResults().deliver();
    QCOMPARE(m_accountData.pending(), kept);
    // No file is made for a learner who is not there: it would hold a result and no password.
    QCOMPARE(QFileInfo::exists(folder), !folderGone);
    QCOMPARE(copiesOf(path, 1), 0);

    if (folderGone) {
        QVERIFY(QDir().mkpath(folder));
        ProfileFile(path).WriteString("Options", "Password", "secret");
    } else {
        setWritable(path, true);
    }
    PendingResults().deliver();
    QVERIFY(m_accountData.pending().isEmpty());
    QCOMPARE(copiesOf(path, 1), 1);
}

QTEST_GUILESS_MAIN(PendingResultsTest)
#include "tst_pendingresults.moc"
