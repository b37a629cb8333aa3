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

Journals readClass(const QString &classFolder, const QString &className)
{
    QList<QFileInfo> files =
        FolderListing::list(classFolder, u"*"_qs + AnswerJournal::suffix.toString(), FolderListing::Files);
    const CaptionOrder order;
    std::stable_sort(files.begin(), files.end(), [&order](const QFileInfo &a, const QFileInfo &b) {
        return order(AnswerJournal::learnerOf(a.fileName()), AnswerJournal::learnerOf(b.fileName()));
    });
    Journals journals;
    for (const QFileInfo &file : files) {
        AnswerJournal::Reading reading;
        try {
            reading = AnswerJournal::parse(InputLimits::readFile(file.filePath(), InputLimits::FileKind::Profile));
        } catch (const AppError &error) {
            journals.unreadable.append(error.message());
            continue;
        }
        journals.skippedLines += reading.skippedLines;
        const QString learner = AnswerJournal::learnerOf(file.fileName());
        for (const JournalRun &run : std::as_const(reading.runs))
            journals.records.append({className, learner, ResultParser::parse(run.key, {}).finished, run});
    }
    return journals;
}

Journals readAll(const QString &appDir)
{
    Journals all;
    for (const auto &[className, folder] : ResultsReader::classFolders(appDir)) {
        Journals journals = readClass(folder, className);
        all.records.append(std::move(journals.records));
        all.skippedLines += journals.skippedLines;
        all.unreadable.append(journals.unreadable);
    }
    return all;
}

}
