#pragma once

#include "profilefile.h"
#include "runanswers.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct ResultEntry
{
    QString key;   // "(" + title + " " + time + " " + date + ")"
    QString value; // the result line as the test window showed it
    friend bool operator==(const ResultEntry &, const ResultEntry &) = default;
};

// Results of finished tests in the learner's own file: one section per module, one entry per test,
// in plain text. The first section ("Options") holds the password and is not a result section.
class ResultsStore
{
public:
    explicit ResultsStore(ProfileFile &userFile);

    // An entry of the same key is replaced in place. When the file cannot be written the result is
    // kept among the pending results, and this fails with AppError "Unable to write to <path>"
    // followed by a line that says so; only when even that fails, with the first line alone.
    // After a result is written, the pending ones are delivered.
    void RecordResult(const QString &moduleName, const QString &testTitle, const QString &resultLine,
                      const QDateTime &when);
    // RecordResult, then the run's answers into the learner's journal (AnswerJournal) under the same
    // key. Both are tried; a failure of either fails with AppError of their messages, one a line, so
    // that a journal that cannot be written never costs the result.
    void RecordRun(const QString &moduleName, const QString &testTitle, const QString &resultLine,
                   const QDateTime &when, const QString &testPath, const RunAnswers &answers);
    static QString entryKey(const QString &testTitle, const QDateTime &when);

    QStringList resultModules() const;
    QList<ResultEntry> entries(const QString &moduleName) const;

private:
    ProfileFile &m_userFile;
};
