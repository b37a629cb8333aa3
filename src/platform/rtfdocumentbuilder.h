#pragma once

#include <QImage>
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
class RtfDocumentBuilder
{
public:
    // Wider rows put the content of their further cells into the last column.
    static constexpr int maximumColumns = 64;

    explicit RtfDocumentBuilder(QTextDocument &document);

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
    // One open table: where the next content goes in it.
    struct Table
    {
        QTextTable *table = nullptr;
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

    QTextDocument &m_document;
    QTextCursor m_cursor;
    std::vector<Table> m_tables;
    bool m_paragraphPending = false;
    bool m_contentSinceMark = false;
};
