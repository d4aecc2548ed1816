/*
 * Supplies the four columns of the re-print list and what each cell of a SalesRecord shows.
 * RowTableModel handles counts, alignment and headers and calls cell for the rest.
 */
#include "core/reports/ReprintRecordsModel.h"

#include "core/store/DateText.h"

#include <QColor>

namespace {
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centred = Qt::AlignCenter;

const QList<ListColumn> Columns = {
    {"    日 期", 110, Left},
    {"订单号  ", 80, Centred},
    {"       客 户 名 称", 200, Left},
    {"总 金 额   ", 110, Centred},
};
// Returned for the foreground role of any cell, whatever its column.
const QColor ItemText(0x00, 0x80, 0x00);
} // namespace

ReprintRecordsModel::ReprintRecordsModel(QObject *parent) : RowTableModel(Columns, parent)
{
}

QVariant ReprintRecordsModel::cell(const SalesRecord &row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            return store::PlainDateText(row.Date);
        case 1:
            return QString::number(row.OrderNumber);
        case 2:
            return row.Customer;
        case 3:
            return row.Total;
        default:
            return {};
        }
    case Qt::ForegroundRole:
        return ItemText;
    // Lets a view read the row's 编号 back from an index in any column.
    case RecordIdRole:
        return row.Id;
    default:
        return {};
    }
}
