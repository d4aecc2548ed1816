/*
 * Serves the re-print list from a plain list of SalesRecord. setRows swaps the whole list inside a
 * model reset. data maps the four columns to date, order number, customer and total, draws every
 * cell in the same green and aligns each cell like its column. The column table is built once and
 * shared by columnCount, data and headerData.
 */
#include "reports/SalesRecordsModel.h"

#include "store/DateText.h"

#include <QColor>

namespace {
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centred = Qt::AlignCenter;
const QColor ItemText(0x00, 0x80, 0x00);
} // namespace

const QList<SalesRecordsModel::Column> &SalesRecordsModel::Columns()
{
    static const QList<Column> columns = {
        {"    日 期", 110, Left},
        {"订单号  ", 80, Centred},
        {"       客 户 名 称", 200, Left},
        {"总 金 额   ", 110, Centred},
    };
    return columns;
}

void SalesRecordsModel::setRows(QList<SalesRecord> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SalesRecordsModel::rowCount(const QModelIndex &parent) const
{
    // This is a flat table: only the invisible root has rows, so a view never treats a row as
    // expandable.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SalesRecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Columns().size());
}

QVariant SalesRecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SalesRecord &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return store::PlainDateText(row.Date);
        case 1: return QString::number(row.OrderNumber);
        case 2: return row.Customer;
        case 3: return row.Total;
        default: return {};
        }
    case Qt::TextAlignmentRole:
        // The alignment comes from the same column table that headerData uses, so each cell lines
        // up with its caption.
        return int(Columns()[index.column()].alignment);
    case Qt::ForegroundRole:
        return ItemText;
    case RecordIdRole:
        return row.Id;
    default:
        return {};
    }
}

QVariant SalesRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns().size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(Columns()[section].caption);
    if (role == Qt::TextAlignmentRole)
        return int(Columns()[section].alignment);
    return {};
}
