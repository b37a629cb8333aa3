#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QTextDocument;
class QTextTable;

// Writes what the RTF reader finds into a QTextDocument: runs of text, pictures, paragraphs,
// and the cells and rows of tables, nested ones too. Each piece of content comes with its table
// depth: 0 outside tables, 1 in a table, 2 in a table nested in a cell of that one, and so on.
// RTF knows a table only row by row, so a table is opened by the first content at its depth and
// closed by the first content at a lesser one; a row with more cells than the rows before it
// widens the table. A paragraph mark opens the next paragraph only when content follows it, so
// that neither a table nor the end of the document gets an empty paragraph before it.
//
// QTextTable reworks its whole grid after every row or column added to it, so a table grown row
// by row costs time in the square of its rows. A lesson is therefore read twice: first by a
// builder that only measures its tables and writes nothing, then by one that makes each table at
// its measured size at once and reaches its cells by counting paragraphs, since content only ever
// goes at the end of the current cell. A table then costs time in proportion to its cells.
class RtfDocumentBuilder
{
public:
    // Wider rows put the content of their further cells into the last column.
    static constexpr int maximumColumns = 64;

    // The rows and columns of each table, in the order the tables open.
    using TableSizes = std::vector<QSize>;

    // Measures the tables of what it is given; the document is not changed.
    explicit RtfDocumentBuilder(QTextDocument &document);
    // Writes into the document, each table at the size measured before.
    RtfDocumentBuilder(QTextDocument &document, TableSizes sizes);

    const TableSizes &tableSizes() const { return m_sizes; }

    void insertText(const QString &text, const QTextCharFormat &format, int tableDepth);
    // `toolTip` says what the picture is when it is only a stand-in.
    void insertImage(const QImage &image, const QSizeF &size, int tableDepth, const QString &toolTip = QString());
    // Ends the paragraph, which takes `format`.
    void endParagraph(const QTextBlockFormat &format, int tableDepth);
    // True when content has come since the last paragraph mark.
    bool paragraphOpen() const;
    void endCell(const QTextBlockFormat &format, int tableDepth);
    void endRow(int tableDepth);
    // The last paragraph, when the document does not end it, takes `format` too.
    void finish(const QTextBlockFormat &format);

private:
    // One open table: where the next content goes in it. Only a builder that writes has a
    // QTextTable to go with it.
    struct Table
    {
        QTextTable *table = nullptr;
        qsizetype size = 0;  // its entry in m_sizes
        int row = 0;
        int column = 0;
        bool cellEnded = false;
        bool rowEnded = false;
    };

    // Leaves, enters or moves on in tables as content at `tableDepth` requires.
    void moveTo(int tableDepth);
    void closeInnermostTable();
    void moveToNextCell(Table &open);
    // Makes room for content: moves as needed, then opens the paragraph a mark left pending.
    void prepareContent(int tableDepth);

    bool measures() const { return m_cursor.isNull(); }
    void openTable();

    QTextDocument &m_document;
    QTextCursor m_cursor; // none while measuring, so that nothing is written
    std::vector<Table> m_tables;
    TableSizes m_sizes;
    qsizetype m_tablesOpened = 0;
    bool m_paragraphPending = false;
    bool m_contentSinceMark = false;
};
