#pragma once

#include "resultrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The result entries of a learner's file read in one pass over its bytes, without the index the
// profile reader builds for its lookups: a school's statistics read tens of thousands of entries,
// each once. It gives what ResultsStore gives through the profile reader (the sections after the
// first, their entries in file order) wherever the two cannot differ. For any other file it
// appends nothing and answers false, and the caller reads the file through ResultsStore: a file
// larger than a learner's file may be (which that reports), a section or key name that stands
// twice in any letter case (where only the first is read), a section name that decodes to text
// which encodes back to other bytes (which ResultsStore then looks up).
class ResultsFileScan
{
public:
    // A missing or unreadable file holds no entries, as for ResultsStore.
    bool read(const QString &path, const QString &className, const QString &learner, QList<ResultRecord> &records);

private:
    QByteArray m_bytes;  // the buffer files are read into, kept with its room from file to file
};
