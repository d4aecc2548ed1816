#pragma once
// The rows of the re-print window's list behind a view: years of orders
// without a widget item per row.

#include "reports/SalesRecords.h"

#include <QAbstractTableModel>
#include <QList>

class SalesRecordsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The item data of a row: its 销售表 编号.
    static constexpr int RecordIdRole = Qt::UserRole;

    struct Column {
        const char *caption; // the blanks belong to the caption
        int width;
        Qt::Alignment alignment;
    };
    static const QList<Column> &Columns();

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row; views are left without a current row.
    void setRows(QList<SalesRecord> rows);
    const SalesRecord &record(int row) const { return m_rows[row]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<SalesRecord> m_rows;
};
