/*
 * Presents a ResultsSheet as a read-only table model. setSheet replaces the whole sheet inside a
 * model reset. data() builds a cell only for the roles that need its value, gives the cell's raw
 * value under SortRole for sorting, and marks the rows the sheet does not count as readable with a
 * background colour and a tool tip.
 */
#include "resultsmodel.h"

#include <QColor>

namespace {

const QColor unreadableBackground{255, 228, 200};

}

ResultsModel::ResultsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ResultsModel::setSheet(const ResultsSheet &sheet)
{
    // A reset, because the new sheet may differ in every row and column; views and proxies drop
    // all their old indexes.
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sheet.rowCount());
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sheet.header().size());
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The sheet makes a cell when asked (ResultsSheet::attempts), so each role asks for what it needs.
    const auto cell = [&] { return m_sheet.cell(index.row(), index.column()); };
    switch (role) {
    case Qt::DisplayRole:
        return ResultsSheet::text(cell());
    case SortRole:
        return cell();
    case Qt::TextAlignmentRole:
        // Whole numbers are aligned to the right; every other cell keeps the view's default
        // alignment.
        return cell().typeId() == QMetaType::Int ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::BackgroundRole:
        // Background and tool tip ask only isReadable, never the cell itself.
        return m_sheet.isReadable(index.row()) ? QVariant() : QVariant(unreadableBackground);
    case Qt::ToolTipRole:
        return m_sheet.isReadable(index.row()) ? QVariant() : QVariant(u"Запись не удалось разобрать; она показана так, как записана в файле"_qs);
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_sheet.header().value(section);
    // Row headers number the rows from 1, so row 0 shows 1.
    return section + 1;
}
