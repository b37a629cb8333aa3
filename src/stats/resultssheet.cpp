/*
 * Builds tables of results to show and to export as CSV. An attempts sheet keeps its records and
 * works out each cell on demand through attemptCell. Any other sheet, such as latest-and-best,
 * stores ready rows. cell, row, isReadable and inRowOrder tell the two apart by whether m_attempts
 * is empty. toCsv turns cells into text with text(), guards text cells a spreadsheet would take
 * for formulas, and quotes fields as CSV requires.
 */
#include "resultssheet.h"

#include "resultsummary.h"

#include <QDateTime>

namespace {

// The last column of both sheets. It holds the raw entry only for rows whose entry could not be
// fully read.
const QString entryColumn = u"Запись"_qs;

QVariant optionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant optionalNumber(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant moment(const QDateTime &finished)
{
    return finished.isValid() ? QVariant(finished) : QVariant();
}

// Without points the value line was not read, so the cell stays null rather than holding empty
// text.
QVariant gradeOf(const ParsedResult &parsed)
{
    return parsed.points ? QVariant(parsed.grade) : QVariant();
}

// A spreadsheet takes a cell that starts like a formula for one; a learner can write anything
// into their own file, so such text is led by an apostrophe and stays text.
QString guardedText(const QString &text)
{
    // "=1+2" becomes "'=1+2", and "-x" becomes "'-x".
    static const QString formulaStarts = u"=+-@\t\r"_qs;
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return u'\'' + text;
    return text;
}

QString csvField(const QVariant &cell, QChar separator)
{
    QString field = ResultsSheet::text(cell);
    // Only string cells are guarded, so a points cell of -3, an int, is written as -3.
    if (cell.typeId() == QMetaType::QString)
        field = guardedText(field);
    // A field holding the separator, a quote or a line break is enclosed in quotes with inner
    // quotes doubled: a"b becomes "a""b".
    if (field.contains(separator) || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        return u'"' + QString(field).replace(u"\""_qs, u"\"\""_qs) + u'"';
    return field;
}

QString csvLine(const QVariantList &cells, QChar separator)
{
    QStringList fields;
    for (const QVariant &cell : cells)
        fields.append(csvField(cell, separator));
    // Each line, the header included, ends in CR LF.
    return fields.join(separator) + u"\r\n"_qs;
}

// The columns of attempts(), in their order.
enum class AttemptColumn { Class, Learner, Module, Test, Finished, Points, Seconds, Grade, Entry };

QVariant attemptCell(const ResultRecord &record, AttemptColumn column)
{
    const ParsedResult &parsed = record.parsed;
    switch (column) {
    case AttemptColumn::Class:
        return record.className;
    case AttemptColumn::Learner:
        return record.learner;
    case AttemptColumn::Module:
        return record.module;
    case AttemptColumn::Test:
        return optionalText(parsed.test);
    case AttemptColumn::Finished:
        return moment(parsed.finished);
    case AttemptColumn::Points:
        return optionalNumber(parsed.points);
    case AttemptColumn::Seconds:
        return optionalNumber(parsed.seconds);
    case AttemptColumn::Grade:
        return gradeOf(parsed);
    case AttemptColumn::Entry:
        // Empty for complete entries, so only entries that were not understood show their raw
        // text.
        return parsed.isComplete() ? QVariant() : QVariant(record.entryText());
    }
    return {};
}

QVariantList unreadableRow(const ResultRecord &record, qsizetype columns)
{
    // The four identifying cells, then nulls up to columns - 1, then the entry. With the 14
    // columns of latestAndBest, cells 4 to 12 are null and cell 13 holds the entry.
    QVariantList cells{record.className, record.learner, record.module, optionalText(record.parsed.test)};
    cells.resize(columns - 1);
    cells.append(record.entryText());
    return cells;
}

}

ResultsSheet::ResultsSheet(QStringList header, QList<Row> rows)
    : m_header(std::move(header)), m_rows(std::move(rows))
{
}

ResultsSheet ResultsSheet::attempts(const QList<ResultRecord> &records)
{
    ResultsSheet sheet({u"Класс"_qs, u"Ученик"_qs, u"Модуль"_qs, u"Тест"_qs, u"Дата и время"_qs, u"Баллы"_qs,
                        u"Секунды"_qs, u"Оценка"_qs, entryColumn},
                       {});
    // m_rows stays empty: every cell comes from these records.
    sheet.m_attempts = records;
    return sheet;
}

ResultsSheet ResultsSheet::latestAndBest(const QList<ResultRecord> &records)
{
    const QStringList header{u"Класс"_qs,
                             u"Ученик"_qs,
                             u"Модуль"_qs,
                             u"Тест"_qs,
                             u"Попыток"_qs,
                             u"Последний: дата"_qs,
                             u"Последний: баллы"_qs,
                             u"Последний: секунды"_qs,
                             u"Последний: оценка"_qs,
                             u"Лучший: дата"_qs,
                             u"Лучший: баллы"_qs,
                             u"Лучший: секунды"_qs,
                             u"Лучший: оценка"_qs,
                             entryColumn};
    QList<Row> rows;
    // Five cells, then four each for latest and best, then the empty entry cell: 5 + 8 + 1 = 14,
    // the header's width.
    for (const ResultSummary &summary : ResultSummary::summarize(records)) {
        QVariantList cells{summary.className, summary.learner, summary.module, summary.test, summary.attempts};
        for (const ResultRecord *chosen : {&summary.latest, &summary.best}) {
            const ParsedResult &parsed = chosen->parsed;
            cells << parsed.finished << *parsed.points << *parsed.seconds << parsed.grade;
        }
        cells.append(QVariant());
        rows.append({cells, true});
    }
    // Incomplete records follow all summary rows, each as its own unreadable row.
    for (const ResultRecord &record : records) {
        if (!record.parsed.isComplete())
            rows.append({unreadableRow(record, header.size()), false});
    }
    return ResultsSheet(header, rows);
}

QVariant ResultsSheet::cell(qsizetype row, qsizetype column) const
{
    // No attempts means a sheet of stored rows.
    if (m_attempts.isEmpty())
        return m_rows.at(row).cells.at(column);
    return attemptCell(m_attempts.at(row), AttemptColumn(column));
}

bool ResultsSheet::isReadable(qsizetype row) const
{
    return m_attempts.isEmpty() ? m_rows.at(row).readable : m_attempts.at(row).parsed.isComplete();
}

ResultsSheet::Row ResultsSheet::row(qsizetype row) const
{
    if (m_attempts.isEmpty())
        return m_rows.at(row);
    // Built column by column up to the header's width, in AttemptColumn order.
    Row made{{}, isReadable(row)};
    for (qsizetype column = 0; column < m_header.size(); ++column)
        made.cells.append(cell(row, column));
    return made;
}

// order lists source row indexes: {2, 0} gives row 2 and then row 0. The result keeps the same
// kind of sheet; an attempts sheet is rebuilt through attempts(), which sets its header again.
ResultsSheet ResultsSheet::inRowOrder(const QList<int> &order) const
{
    if (!m_attempts.isEmpty()) {
        QList<ResultRecord> records;
        for (const int row : order)
            records.append(m_attempts.at(row));
        return attempts(records);
    }
    QList<Row> rows;
    for (const int row : order)
        rows.append(m_rows.at(row));
    return ResultsSheet(m_header, rows);
}

QString ResultsSheet::text(const QVariant &cell)
{
    switch (cell.typeId()) {
    // A null cell is exported as an empty field.
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QDateTime:
        // A fixed day-first pattern, the same on every machine.
        return cell.toDateTime().toString(u"dd.MM.yyyy HH:mm:ss");
    default:
        return cell.toString();
    }
}

QByteArray ResultsSheet::toCsv(CsvDialect dialect) const
{
    // The spreadsheet dialect uses ';' and starts the bytes with the UTF-8 byte order mark, which
    // lets spreadsheet programs recognise the encoding.
    const QChar separator = dialect == CsvDialect::Spreadsheet ? u';' : u',';
    QString csv = csvLine(QVariantList(m_header.cbegin(), m_header.cend()), separator);
    // In an attempts sheet, row() builds each row's cells on demand.
    for (qsizetype i = 0; i < rowCount(); ++i)
        csv += csvLine(row(i).cells, separator);
    return (dialect == CsvDialect::Spreadsheet ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray()) + csv.toUtf8();
}
