#include "resultscommands.h"

#include "apperror.h"
#include "resultsfilter.h"
#include "resultsreader.h"
#include "resultssheet.h"

#include <QDir>

namespace ResultsCommands {

int exportCsv(const QStringList &arguments, QTextStream &out)
{
    QString appDir;
    ResultsFilter filter;
    bool latestAndBest = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--class" && hasValue)
            filter.className = arguments[++i];
        else if (argument == u"--module" && hasValue)
            filter.module = arguments[++i];
        else if (argument == u"--test" && hasValue)
            filter.test = arguments[++i];
        else if (argument == u"--latest-best")
            latestAndBest = true;
        else if (appDir.isEmpty() && !argument.startsWith(u"--"))
            appDir = QDir(argument).absolutePath() + u'/';
        else
            throw AppError(QStringLiteral("Неизвестный параметр «%1»").arg(argument));
    }
    if (appDir.isEmpty())
        throw AppError(QStringLiteral("Не указана папка установки"));
    const QList<ResultRecord> shown = filter.apply(ResultsReader::readAll(appDir));
    const ResultsSheet sheet = latestAndBest ? ResultsSheet::latestAndBest(shown) : ResultsSheet::attempts(shown);
    out << QString::fromUtf8(sheet.toCsv());
    return 0;
}

}
