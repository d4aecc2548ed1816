#pragma once
// The rows of the inventory window's list, one per product, behind a view:
// the list holds 100,000 products without a widget item per row.

#include "core/models/RowTableModel.h"
#include "core/sales/Inventory.h"

class InventoryModel : public RowTableModel<ProductRow> {
    Q_OBJECT
public:
    // The item data of a row: its product's 编号.
    static constexpr int ProductIdRole = Qt::UserRole;

    explicit InventoryModel(QObject *parent = nullptr);

    qint64 productId(int row) const;

protected:
    QVariant cell(const ProductRow &row, int column, int role) const override;
};
