#pragma once
// The rows of the re-print window's list behind a view: years of orders
// without a widget item per row.

#include "core/models/RowTableModel.h"
#include "core/reports/ReprintRecords.h"

class ReprintRecordsModel : public RowTableModel<SalesRecord> {
    Q_OBJECT
public:
    // The item data of a row: its 销售表 编号.
    static constexpr int RecordIdRole = Qt::UserRole;

    explicit ReprintRecordsModel(QObject *parent = nullptr);

protected:
    QVariant cell(const SalesRecord &row, int column, int role) const override;
};
