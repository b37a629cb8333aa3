#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;
class QTextTable;

// Writes what the RTF reader finds into a QTextDocument: runs of text, pictures, paragraphs,
// and the cells and rows of tables. RTF knows a table only row by row, so a table is opened
// by the first paragraph that lies in one and closed by the first that does not; a row with
// more cells than the rows before it widens the table. A paragraph mark opens the next
// paragraph only when content follows it, so that neither a table nor the end of the document
// gets an empty paragraph before it.
class RtfDocumentBuilder
{
public:
    explicit RtfDocumentBuilder(QTextDocument &document);

    void insertText(const QString &text, const QTextCharFormat &format, bool inTable);
    void insertImage(const QImage &image, const QSizeF &size, bool inTable);
    // Ends the paragraph, which takes `format`.
    void endParagraph(const QTextBlockFormat &format, bool inTable);
    void endCell(const QTextBlockFormat &format);
    void endRow();
    // The last paragraph, when the document does not end it, takes `format` too.
    void finish(const QTextBlockFormat &format);

private:
    // Enters, leaves or moves on in a table as the coming content requires.
    void moveTo(bool inTable);
    // Makes room for content: moves as needed, then opens the paragraph a mark left pending.
    void prepareContent(bool inTable);

    QTextDocument &m_document;
    QTextCursor m_cursor;
    QTextTable *m_table = nullptr;
    int m_row = 0;
    int m_column = 0;
    bool m_cellEnded = false;
    bool m_rowEnded = false;
    bool m_paragraphPending = false;
    int m_imageCount = 0;
};
