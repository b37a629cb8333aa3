#pragma once

#include "profilefile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Results that could not be written to their learners' files (the share away for a moment, a
// read-only file, a full disk), kept in this account's own data folder until they can be. Each
// keeps the learner's file, section, key and value it was made with, and leaves the store only
// once it is in that file.
class PendingResults
{
public:
    struct Result
    {
        QString learnerFile;
        QByteArray section;
        QByteArray key;
        QByteArray value;
        friend bool operator==(const Result &, const Result &) = default;
    };

    // What the learner is told after the message of the failed write, when the result was kept.
    static const QString keptMessage;

    // The store in QStandardPaths::AppDataLocation.
    PendingResults();

    // False when not even this computer's store can be written.
    bool keep(const Result &result);
    // Writes each kept result whose learner's file is there into it, and forgets it there; the
    // others stay for a later try.
    void deliver();
    QList<Result> results() const;

private:
    Result resultOf(const QByteArray &id) const;

    ProfileFile m_store;
};
