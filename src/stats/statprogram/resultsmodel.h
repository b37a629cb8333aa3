#pragma once

#include "resultssheet.h"

#include <QAbstractTableModel>

// A results sheet for a table view: the cells as text, their values for sorting (SortRole), and
// the rows of entries that could not be read in full marked out.
class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole;

    explicit ResultsModel(QObject *parent = nullptr);

    void setSheet(const ResultsSheet &sheet);
    const ResultsSheet &sheet() const { return m_sheet; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ResultsSheet m_sheet;
};
