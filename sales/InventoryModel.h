#pragma once
// The rows of the inventory window's list, one per product, behind a view:
// the list holds 100,000 products without a widget item per row.

#include "sales/Inventory.h"

#include <QAbstractTableModel>
#include <QList>

class InventoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The item data of a row: its product's 编号.
    static constexpr int ProductIdRole = Qt::UserRole;

    struct Column {
        const char *caption; // leading blanks belong to the caption
        int width;
        Qt::Alignment alignment;
    };
    static const QList<Column> &Columns();

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row; views are left without a current row.
    void setRows(QList<ProductRow> rows);
    qint64 productId(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ProductRow> m_rows;
};
