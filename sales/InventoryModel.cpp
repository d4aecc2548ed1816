/*
 * Presents product rows as a seven-column table for Qt views. The static column list supplies
 * captions, widths and alignments shared by cells and headers. setRows swaps the whole row list
 * inside a model reset, and data maps each column to the row's 编号 or one of its preformatted
 * texts. The 编号 is also served under ProductIdRole, whatever the column.
 */
#include "sales/InventoryModel.h"

namespace {
// The columns fall into three alignment groups: figures (编号, stock and
// prices) to the right, the descriptive texts to the left, and the unit as
// the main window's order list aligns all its columns (left).
constexpr Qt::Alignment Figures = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Texts = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment AsOrderList = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

const QList<InventoryModel::Column> &InventoryModel::Columns()
{
    // Order matters: data() maps columns 0 to 6 to these entries by number, so a new column needs
    // a matching case there.
    static const QList<Column> columns = {
        {" 编号", 60, Figures},   {"   商品名称", 150, Texts}, {"   规格", 100, Texts}, {" 单位", 50, AsOrderList},
        {"  库存量", 100, Figures}, {" 进价", 80, Figures},      {" 零售价", 80, Figures},
    };
    return columns;
}

void InventoryModel::setRows(QList<ProductRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

qint64 InventoryModel::productId(int row) const
{
    // Any row outside the list, -1 included, gives 0.
    return row >= 0 && row < m_rows.size() ? m_rows[row].Id : 0;
}

int InventoryModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root parent has rows and columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InventoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Columns().size());
}

QVariant InventoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ProductRow &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return QString::number(row.Id);
        case 1: return row.Texts.Name;
        case 2: return row.Texts.Spec;
        case 3: return row.Texts.Unit;
        case 4: return row.Texts.Stock;
        case 5: return row.Texts.Cost;
        case 6: return row.Texts.Retail;
        default: return {};
        }
    case Qt::TextAlignmentRole:
        return int(Columns()[index.column()].alignment);
    case ProductIdRole:
        return row.Id;
    default:
        return {};
    }
}

QVariant InventoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns().size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(Columns()[section].caption);
    if (role == Qt::TextAlignmentRole)
        return int(Columns()[section].alignment);
    return {};
}
