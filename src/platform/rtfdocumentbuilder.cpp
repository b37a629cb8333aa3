/*
 * Writes parsed RTF content into a QTextDocument through one cursor, following whether the content
 * belongs to a table. Each insertion first moves the cursor into or out of the current table, and
 * only then opens the paragraph that an earlier endParagraph left pending, so a final paragraph
 * mark leaves no empty block. New cells and rows are made only when content arrives after endCell
 * or endRow has flagged them.
 */
#include "rtfdocumentbuilder.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

namespace {

// Collapsed borders and no cell spacing make neighbouring cells share a single line.
QTextTableFormat tableFormat()
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    return format;
}

}

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &document)
    : m_document(document), m_cursor(&document)
{
}

void RtfDocumentBuilder::moveTo(bool inTable)
{
    if (!inTable) {
        if (m_table) {
            // Leaving a table, the cursor goes to the block after the table's frame; the pending
            // break is dropped, since the frame already separates the two.
            m_cursor = m_table->lastCursorPosition();
            m_cursor.movePosition(QTextCursor::NextBlock);
            m_table = nullptr;
            m_paragraphPending = false;
        }
        return;
    }
    if (!m_table) {
        // The table's frame itself breaks the paragraph before it.
        m_table = m_cursor.insertTable(1, 1, tableFormat());
        m_row = m_column = 0;
        m_cellEnded = m_rowEnded = false;
        m_paragraphPending = false;
        return;
    }
    if (m_rowEnded) {
        m_table->appendRows(1);
        ++m_row;
        m_column = 0;
    } else if (m_cellEnded) {
        ++m_column;
        // A column is added only when a row has more cells than any row before it; shorter rows
        // leave their trailing cells empty.
        if (m_column >= m_table->columns())
            m_table->appendColumns(1);
    } else {
        return;
    }
    m_cellEnded = m_rowEnded = false;
    m_paragraphPending = false;
    m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
}

void RtfDocumentBuilder::prepareContent(bool inTable)
{
    moveTo(inTable);
    if (m_paragraphPending) {
        m_cursor.insertBlock();
        m_paragraphPending = false;
    }
}

void RtfDocumentBuilder::insertText(const QString &text, const QTextCharFormat &format, bool inTable)
{
    prepareContent(inTable);
    m_cursor.insertText(text, format);
}

void RtfDocumentBuilder::insertImage(const QImage &image, const QSizeF &size, bool inTable)
{
    prepareContent(inTable);
    // The counter gives each picture its own resource name, so one picture cannot replace another
    // in the document.
    const QString name = u"rtf-picture-%1"_qs.arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    m_cursor.insertImage(format);
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat &format, bool inTable)
{
    prepareContent(inTable);
    m_cursor.setBlockFormat(format);
    m_paragraphPending = true;
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat &format)
{
    moveTo(true);
    // A mark just before the end of the cell opens no empty paragraph in it.
    if (!m_paragraphPending)
        m_cursor.setBlockFormat(format);
    m_paragraphPending = false;
    m_cellEnded = true;
}

void RtfDocumentBuilder::endRow()
{
    if (!m_table)
        return;
    m_rowEnded = true;
    m_cellEnded = false;
}

void RtfDocumentBuilder::finish(const QTextBlockFormat &format)
{
    // When a break is pending, endParagraph has already formatted the last block; an empty last
    // block is left as it is.
    if (!m_paragraphPending && !m_cursor.block().text().isEmpty())
        m_cursor.setBlockFormat(format);
}
