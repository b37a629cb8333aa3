#pragma once

#include "resultrecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

// How a table is written as CSV: for spreadsheets set up for Russian (UTF-8 with a byte order mark,
// ";" between fields, which is what they open in columns), or as RFC 4180 says (",", no mark).
enum class CsvDialect { Spreadsheet, Rfc4180 };

// Results as a table to show and to export: a header and rows of cells that hold text, a whole
// number, a moment or nothing. An entry that cannot be read in full keeps its row: what could be
// read stands in its columns and the entry as the file holds it in the last one, "Запись".
class ResultsSheet
{
public:
    struct Row
    {
        QVariantList cells;
        bool readable = true;
    };

    ResultsSheet() = default;
    ResultsSheet(QStringList header, QList<Row> rows);

    // One row per entry, its cells made from the entry when they are asked for: a school's table
    // has tens of thousands of rows, and a window shows a screenful of them.
    static ResultsSheet attempts(const QList<ResultRecord> &records);
    // One row per learner and test with the number of attempts, the latest and the best result;
    // then the entries that could not be compared, one row each.
    static ResultsSheet latestAndBest(const QList<ResultRecord> &records);

    const QStringList &header() const { return m_header; }
    qsizetype rowCount() const { return m_attempts.isEmpty() ? m_rows.size() : m_attempts.size(); }
    QVariant cell(qsizetype row, qsizetype column) const;
    bool isReadable(qsizetype row) const;
    Row row(qsizetype row) const;
    // The same table with its rows in the given order, as a sorted view shows them.
    ResultsSheet inRowOrder(const QList<int> &order) const;

    // Moments as "06.12.2026 14:05:09", numbers in decimal, an empty cell as empty text.
    static QString text(const QVariant &cell);
    // UTF-8, the header first, one line per row, each ended by CR LF.
    QByteArray toCsv(CsvDialect dialect = CsvDialect::Spreadsheet) const;

private:
    QStringList m_header;
    QList<Row> m_rows;               // the rows, made beforehand...
    QList<ResultRecord> m_attempts;  // ...or, for attempts(), the entries they are made from
};
