/*
 * Implements the two results commands, which turn an installation's stored results into CSV on the
 * given stream. Each command walks its arguments, reads the records from the installation folder,
 * builds a table and decodes the table's bytes onto the text stream. A bad argument, a missing
 * folder or a missing test is thrown as AppError rather than returned. The status is 0 whenever
 * the function returns.
 */
#include "resultscommands.h"

#include "apperror.h"
#include "journalsreader.h"
#include "questionanalysis.h"
#include "resultsfilter.h"
#include "resultsreader.h"
#include "resultssheet.h"

#include <QDir>
#include <QStringDecoder>

namespace ResultsCommands {

namespace {

QDate dateArgument(const QString &text)
{
    // The text must match the day.month.year pattern exactly and name a real calendar day. An
    // impossible day such as the thirty-first of February also gives an invalid date and is
    // rejected.
    const QDate date = QDate::fromString(text, u"dd.MM.yyyy");
    if (!date.isValid())
        throw AppError(QStringLiteral("Неверная дата «%1»: нужна в виде ДД.ММ.ГГГГ").arg(text));
    return date;
}

// The table as written to a file, its byte order mark included.
void writeCsv(const QByteArray &csv, QTextStream &out)
{
    // ConvertInitialBom keeps a leading byte order mark as a U+FEFF character in the decoded
    // string instead of dropping it, so the mark reaches the stream.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    out << utf8.decode(csv);
}

// Used for every argument that neither loop can place, including a value option given last with
// nothing after it.
QString unknownArgument(const QString &argument)
{
    return QStringLiteral("Неизвестный параметр «%1»").arg(argument);
}

}

int exportCsv(const QStringList &arguments, QTextStream &out)
{
    QString appDir;
    ResultsFilter filter;
    bool latestAndBest = false;
    CsvDialect dialect = CsvDialect::Spreadsheet;
    // A value option consumes the next argument through ++i. If "--class" is the last argument,
    // hasValue is false, so it falls to the final branch and is reported as unknown.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Only the first bare argument becomes the folder; it is made absolute and given a
        // trailing slash. A second bare argument is rejected.
        if (argument == u"--class" && hasValue)
            filter.className = arguments[++i];
        else if (argument == u"--module" && hasValue)
            filter.module = arguments[++i];
        else if (argument == u"--test" && hasValue)
            filter.test = arguments[++i];
        else if (argument == u"--latest-best")
            latestAndBest = true;
        else if (argument == u"--comma")
            dialect = CsvDialect::Rfc4180;
        else if (appDir.isEmpty() && !argument.startsWith(u"--"))
            appDir = QDir(argument).absolutePath() + u'/';
        else
            throw AppError(unknownArgument(argument));
    }
    if (appDir.isEmpty())
        throw AppError(QStringLiteral("Не указана папка установки"));
    // The filter runs before the sheet is built, so --latest-best chooses only among the records
    // that passed the class, module and test filters.
    const QList<ResultRecord> shown = filter.apply(ResultsReader::readAll(appDir));
    const ResultsSheet sheet = latestAndBest ? ResultsSheet::latestAndBest(shown) : ResultsSheet::attempts(shown);
    writeCsv(sheet.toCsv(dialect), out);
    return 0;
}

// appDir comes from the caller; the arguments name only the module, the test and the options.
int questionsCsv(const QString &appDir, const QStringList &arguments, QTextStream &out)
{
    QuestionAnalysis::Query query;
    CsvDialect dialect = CsvDialect::Spreadsheet;
    QStringList named;
    // The first two bare arguments are taken in order as module, then test file. A third bare
    // argument is reported as unknown.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--class" && hasValue)
            query.className = arguments[++i];
        else if (argument == u"--from" && hasValue)
            query.from = dateArgument(arguments[++i]);
        else if (argument == u"--to" && hasValue)
            query.to = dateArgument(arguments[++i]);
        else if (argument == u"--comma")
            dialect = CsvDialect::Rfc4180;
        else if (named.size() < 2 && !argument.startsWith(u"--"))
            named.append(argument);
        else
            throw AppError(unknownArgument(argument));
    }
    if (named.size() != 2)
        throw AppError(QStringLiteral("Укажите модуль и тест"));
    query.module = named[0];
    query.testFile = named[1];
    const JournalsReader::Journals journals = JournalsReader::readAll(appDir);
    // The analysis reads the module's tests folder and all journal records; the query narrows
    // those records by class and date range.
    const QuestionAnalysis analysis(QuestionAnalysis::testsFolder(appDir, query.module), query, journals.records);
    // The command fails only when neither the test file nor any run of it was found. A deleted
    // test that still has runs yields a table.
    if (!analysis.testFound() && analysis.runs().isEmpty())
        throw AppError(QStringLiteral("Тест «%1» модуля «%2» не найден, и прохождений его нет").arg(query.testFile, query.module));
    writeCsv(analysis.table().toCsv(dialect), out);
    return 0;
}

}
