#include "rtfdocumentbuilder.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

namespace {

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
    : m_document(document)
{
}

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &document, TableSizes sizes)
    : m_document(document), m_cursor(&document), m_sizes(std::move(sizes))
{
}

void RtfDocumentBuilder::openTable()
{
    Table open;
    open.size = m_tablesOpened++;
    if (measures()) {
        m_sizes.push_back(QSize(1, 1));
    } else {
        const QSize size = open.size < qsizetype(m_sizes.size()) ? m_sizes[size_t(open.size)] : QSize(1, 1);
        // The table's frame itself breaks the paragraph before it; the cursor goes to its first cell.
        open.table = m_cursor.insertTable(size.height(), size.width(), tableFormat());
    }
    m_tables.push_back(open);
}

void RtfDocumentBuilder::closeInnermostTable()
{
    if (QTextTable *table = m_tables.back().table) {
        m_cursor = table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
    }
    m_tables.pop_back();
    m_paragraphPending = false;
}

// The cursor stands at the end of the current cell, and every cell after it is still one empty
// paragraph: the next cell is as many paragraphs on.
void RtfDocumentBuilder::moveToNextCell(Table &open)
{
    QSize &size = m_sizes[size_t(open.size)];
    int cellsOn = 1;
    if (open.rowEnded) {
        cellsOn = size.width() - open.column;
        ++open.row;
        open.column = 0;
    } else if (open.column + 1 < maximumColumns) {
        ++open.column;
    } else {
        // Past the widest row: the cell goes on in the last column.
        open.cellEnded = false;
        return;
    }
    open.cellEnded = open.rowEnded = false;
    m_paragraphPending = false;
    if (measures()) {
        size = size.expandedTo(QSize(open.column + 1, open.row + 1));
        return;
    }
    if (open.row < size.height() && open.column < size.width()) {
        m_cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, cellsOn);
        return;
    }
    // Only if the two readings went apart: the table grows as it must, slowly but soundly.
    if (open.row >= open.table->rows())
        open.table->appendRows(1);
    if (open.column >= open.table->columns())
        open.table->appendColumns(1);
    m_cursor = open.table->cellAt(open.row, open.column).firstCursorPosition();
}

void RtfDocumentBuilder::moveTo(int tableDepth)
{
    while (int(m_tables.size()) > tableDepth)
        closeInnermostTable();
    if (!m_tables.empty() && (m_tables.back().cellEnded || m_tables.back().rowEnded))
        moveToNextCell(m_tables.back());
    while (int(m_tables.size()) < tableDepth) {
        openTable();
        m_paragraphPending = false;
    }
}

void RtfDocumentBuilder::prepareContent(int tableDepth)
{
    moveTo(tableDepth);
    if (m_paragraphPending) {
        m_cursor.insertBlock();
        m_paragraphPending = false;
    }
    m_contentSinceMark = true;
}

void RtfDocumentBuilder::insertText(const QString &text, const QTextCharFormat &format, int tableDepth)
{
    prepareContent(tableDepth);
    m_cursor.insertText(text, format);
}

void RtfDocumentBuilder::insertImage(const QImage &image, const QSizeF &size, int tableDepth, const QString &toolTip)
{
    prepareContent(tableDepth);
    if (measures())
        return;
    // Unique among every picture of the process, and the same for a stand-in used again.
    const QString name = u"rtf-picture-%1"_qs.arg(image.cacheKey());
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    if (!toolTip.isEmpty())
        format.setToolTip(toolTip);
    m_cursor.insertImage(format);
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat &format, int tableDepth)
{
    prepareContent(tableDepth);
    m_cursor.setBlockFormat(format);
    m_paragraphPending = true;
    m_contentSinceMark = false;
}

bool RtfDocumentBuilder::paragraphOpen() const
{
    return m_contentSinceMark;
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat &format, int tableDepth)
{
    moveTo(std::max(tableDepth, 1));
    // A mark just before the end of the cell opens no empty paragraph in it.
    if (!m_paragraphPending)
        m_cursor.setBlockFormat(format);
    m_paragraphPending = false;
    m_contentSinceMark = false;
    m_tables.back().cellEnded = true;
}

void RtfDocumentBuilder::endRow(int tableDepth)
{
    if (tableDepth < 1 || int(m_tables.size()) < tableDepth)
        return;
    while (int(m_tables.size()) > tableDepth)
        closeInnermostTable();
    m_tables.back().rowEnded = true;
    m_tables.back().cellEnded = false;
}

void RtfDocumentBuilder::finish(const QTextBlockFormat &format)
{
    if (!m_paragraphPending && !m_cursor.block().text().isEmpty())
        m_cursor.setBlockFormat(format);
}
