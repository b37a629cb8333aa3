#pragma once

#include "journalrecord.h"
#include "loadprogress.h"

#include <QList>
#include <QString>

// Every answer journal of an installation, classes and learners in caption order, runs in file
// order. Like the results, it only reads.
namespace JournalsReader {

struct Journals
{
    QList<JournalRecord> records;
    int skippedLines = 0;     // over all journals (AnswerJournal::Reading)
    QStringList unreadable;   // journals that could not be read at all, with the reason
};

Journals readClass(const QString &classFolder, const QString &className);
// Fails with AppError when the installation has no "Users" folder. Progress counts journals.
Journals readAll(const QString &appDir, const LoadProgress &progress = {});

}
