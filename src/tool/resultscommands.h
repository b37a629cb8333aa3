#pragma once

#include <QStringList>
#include <QTextStream>

// orbikan-tool's results commands; each returns the exit status.
namespace ResultsCommands {

// "results export DIR [--class К] [--module М] [--test Т] [--latest-best]": the results of the
// installation in DIR as CSV, the same table as the statistics program shows.
int exportCsv(const QStringList &arguments, QTextStream &out);

}
