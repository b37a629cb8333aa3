/*
 * Gathers the runs of the answer journals of one class folder, or of every class, into one
 * Journals value. journalsOf lists a folder's journal files in the caption order of the learners
 * they stand for, and read parses one file and appends its runs, each tagged with class, learner
 * and the finish time taken from its key. A journal that fails to load adds only its error
 * message, and the files after it are still read.
 */
#include "journalsreader.h"

#include "answerjournal.h"
#include "apperror.h"
#include "captionorder.h"
#include "folderlisting.h"
#include "inputlimits.h"
#include "resultparser.h"
#include "resultsreader.h"

#include <QFileInfo>

#include <algorithm>

namespace JournalsReader {

namespace {

QList<QFileInfo> journalsOf(const QString &classFolder)
{
    QList<QFileInfo> files =
        FolderListing::list(classFolder, u"*"_qs + AnswerJournal::suffix.toString(), FolderListing::Files);
    const CaptionOrder order;
    // Stable, so two files whose surnames sort as equal keep the order of the listing.
    std::stable_sort(files.begin(), files.end(), [&order](const QFileInfo &a, const QFileInfo &b) {
        return order(AnswerJournal::learnerOf(a.fileName()), AnswerJournal::learnerOf(b.fileName()));
    });
    return files;
}

// `bytes` is the buffer the journal is read into, kept from journal to journal.
void read(const QFileInfo &file, const QString &className, QByteArray &bytes, Journals &journals)
{
    AnswerJournal::Reading reading;
    try {
        InputLimits::readFile(file.filePath(), InputLimits::FileKind::Profile, bytes);
        reading = AnswerJournal::parse(bytes);
    } catch (const AppError &error) {
        journals.unreadable.append(error.message());
        return;
    }
    journals.skippedLines += reading.skippedLines;
    const QString learner = AnswerJournal::learnerOf(file.fileName());
    for (JournalRun &run : reading.runs)
        journals.records.append({className, learner, ResultParser::finished(run.key), std::move(run)});
}

}

Journals readClass(const QString &classFolder, const QString &className)
{
    Journals journals;
    QByteArray bytes;
    for (const QFileInfo &file : journalsOf(classFolder))
        read(file, className, bytes, journals);
    return journals;
}

Journals readAll(const QString &appDir, const LoadProgress &progress)
{
    Journals all;
    QByteArray bytes;
    ResultsReader::forEachClassFile(
        appDir, journalsOf,
        [&](const QString &className, const QFileInfo &file) { read(file, className, bytes, all); }, progress);
    return all;
}

}
