/*
 * Writes finished tests' results into the learner's profile file and reads them back, as Cp1251
 * bytes in the file and Qt text outside it. A result goes into its module's section under the key
 * entryKey builds, and RecordRun puts the run's answers in the AnswerJournal under that same key.
 * A write that fails hands the result to PendingResults; one that succeeds has PendingResults
 * deliver what waits there.
 */
#include "resultsstore.h"

#include "answerjournal.h"
#include "apperror.h"
#include "cp1251.h"
#include "pendingresults.h"

#include <QFileInfo>

ResultsStore::ResultsStore(ProfileFile &userFile)
    : m_userFile(userFile)
{
}

// The time comes before the date, both zero-padded, so a test finished at 14:05:09 gets "(<title>
// 14:05:09 <dd.MM.yyyy>)".
QString ResultsStore::entryKey(const QString &testTitle, const QDateTime &when)
{
    // Fixed formats, the Russian ones, whatever the machine's locale.
    return u'(' + testTitle + u' ' + when.toString(u"HH:mm:ss") + u' ' + when.toString(u"dd.MM.yyyy") + u')';
}

void ResultsStore::RecordResult(const QString &moduleName, const QString &testTitle, const QString &resultLine,
                                const QDateTime &when)
{
    const PendingResults::Result result{m_userFile.path(), Cp1251::encode(moduleName),
                                        Cp1251::encode(entryKey(testTitle, when)), Cp1251::encode(resultLine)};
    // Made before the write, so the same object keeps a failed result or delivers after a good
    // write.
    PendingResults pending;
    try {
        m_userFile.WriteString(result.section, result.key, result.value);
    } catch (const AppError &error) {
        // If keeping fails too, the original error is rethrown unchanged, carrying only the
        // write's message.
        if (!pending.keep(result))
            throw;
        throw AppError(error.message() + u'\n' + PendingResults::keptMessage);
    }
    // The learners' files are within reach again: what waited on this computer goes there now.
    pending.deliver();
}

void ResultsStore::RecordRun(const QString &moduleName, const QString &testTitle, const QString &resultLine,
                             const QDateTime &when, const QString &testPath, const RunAnswers &answers)
{
    // Messages are gathered so the journal is still written when the result could not be.
    QStringList failures;
    try {
        RecordResult(moduleName, testTitle, resultLine, when);
    } catch (const AppError &error) {
        failures.append(error.message());
    }
    const JournalRun run{entryKey(testTitle, when), moduleName, QFileInfo(testPath).fileName(), testTitle,
                         AnswerJournal::printOf(testPath), answers};
    try {
        AnswerJournal(m_userFile.path()).record(run);
    } catch (const AppError &error) {
        failures.append(error.message());
    }
    if (!failures.isEmpty())
        throw AppError(failures.join(u'\n'));
}

QStringList ResultsStore::resultModules() const
{
    QStringList modules;
    const QList<QByteArray> sections = m_userFile.ReadSections();
    // Starts at 1 to skip the password section; a file with no sections gives no modules.
    for (qsizetype i = 1; i < sections.size(); ++i)
        modules.append(Cp1251::decode(sections[i]));
    return modules;
}

QList<ResultEntry> ResultsStore::entries(const QString &moduleName) const
{
    QList<ResultEntry> result;
    for (const ProfileEntry &entry : m_userFile.ReadSectionValues(Cp1251::encode(moduleName)))
        result.append({Cp1251::decode(entry.key), Cp1251::decode(entry.value)});
    return result;
}
