#pragma once

#include "profilefile.h"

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

    // Fails with AppError "Unable to write to <path>"; an entry of the same key is replaced in place.
    void RecordResult(const QString &moduleName, const QString &testTitle, const QString &resultLine,
                      const QDateTime &when);
    static QString entryKey(const QString &testTitle, const QDateTime &when);

    QStringList resultModules() const;
    QList<ResultEntry> entries(const QString &moduleName) const;

private:
    ProfileFile &m_userFile;
};
