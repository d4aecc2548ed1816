#pragma once
// The rows of the inventory window's list, one per product, behind a view:
// the list holds 1,000,000 products without a widget item or a string per
// row. A whole list is read in slices; the view is told of stored rows in
// steps that double what it shows, so that it lays its rows out a few
// times in all rather than once per slice. A write refreshes the one row it
// touched.

#include "core/models/RowTableModel.h"
#include "core/sales/InventoryRows.h"

#include <functional>

class InventoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The item data of a row: its product's 编号.
    static constexpr int ProductIdRole = Qt::UserRole;

    explicit InventoryModel(QObject *parent = nullptr);

    const QList<ListColumn> &columns() const;

    // Replaces every row; all of them are shown, and views are left without
    // a current row.
    void setRows(InventoryRows rows);
    // Stores the rows `read` appends after the stored ones.
    void addRows(const std::function<void(InventoryRows &)> &read);
    // Shows every stored row: the last slice was read.
    void showAllRows();
    // The row of `id` as `fresh` holds it (one row, or none when it has
    // gone from the table): replaced, inserted in the order of 编号, or
    // removed.
    void refreshRow(qint64 id, const InventoryRows &fresh);

    qint64 productId(int row) const;
    // 编号 of the last stored row; 0 when none is stored.
    qint64 lastStoredId() const { return m_rows.size() ? m_rows.id(m_rows.size() - 1) : 0; }
    int storedCount() const { return m_rows.size(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void showStoredRows(int count);

    InventoryRows m_rows;
    int m_shown = 0; // the first rows of m_rows, those the views know of
};
