/*
 * Reads the result entries and then the answer journals into one ResultsLoad, turning AppError
 * from either reader into a message in errors. Progress goes to each reader tagged with its stage.
 */
#include "resultsload.h"

#include "apperror.h"
#include "resultsreader.h"

namespace {

// An empty progress stays empty, so the readers can skip reporting.
LoadProgress stageOf(const ResultsLoad::Progress &progress, ResultsLoad::Stage stage)
{
    if (!progress)
        return {};
    return [progress, stage](qsizetype done, qsizetype total) { progress(stage, done, total); };
}

}

ResultsLoad ResultsLoad::read(const QString &appDir, const Progress &progress)
{
    ResultsLoad load;
    bool usersFolderFound = true;
    try {
        load.records = ResultsReader::readAll(appDir, stageOf(progress, Stage::Results));
    } catch (const AppError &error) {
        load.errors.append(error.message());
        usersFolderFound = false;
    }
    // The journals live under the same missing folder.
    if (!usersFolderFound)
        return load;  // no journals either, and that is said once
    try {
        load.journals = JournalsReader::readAll(appDir, stageOf(progress, Stage::Journals));
    } catch (const AppError &error) {
        load.errors.append(error.message());  // the users folder went away while the results were read
    }
    // All unreadable journals go into one message, one name per line.
    if (!load.journals.unreadable.isEmpty())
        load.errors.append(u"Не удалось прочитать журналы ответов:\n"_qs + load.journals.unreadable.join(u'\n'));
    return load;
}
