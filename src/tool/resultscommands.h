#pragma once

#include <QStringList>
#include <QTextStream>

// orbikan-tool's results commands; each returns the exit status.
namespace ResultsCommands {

// "results export DIR [--class К] [--module М] [--test Т] [--latest-best] [--comma]": the results
// of the installation in DIR as CSV, the same table as the statistics program shows; for Russian
// spreadsheets unless --comma asks for RFC 4180.
int exportCsv(const QStringList &arguments, QTextStream &out);
// "results questions MODULE TEST [--class К] [--from ДД.ММ.ГГГГ] [--to ДД.ММ.ГГГГ] [--comma]":
// the question analysis of one test of the installation in appDir, as CSV.
int questionsCsv(const QString &appDir, const QStringList &arguments, QTextStream &out);

}
