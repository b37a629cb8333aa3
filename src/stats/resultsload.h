#pragma once

#include "journalsreader.h"
#include "resultrecord.h"

#include <QList>
#include <QStringList>

#include <functional>

// Everything the statistics program shows, read in one go: every result entry and every answer
// journal. Free of widgets, so that it can run on a thread of its own while the window stays
// responsive.
struct ResultsLoad
{
    enum class Stage { Results, Journals };
    // Told after each file read, on the reading thread (LoadProgress, with the stage it belongs to).
    using Progress = std::function<void(Stage stage, qsizetype done, qsizetype total)>;

    QList<ResultRecord> records;
    JournalsReader::Journals journals;
    QStringList errors;     // what the user is to be told, in the order met

    static ResultsLoad read(const QString &appDir, const Progress &progress = {});
};
