#include "core/sales/InventoryModel.h"

namespace {
// The columns fall into three alignment groups: figures (编号, stock and
// prices) to the right, the descriptive texts to the left, and the unit as
// the main window's order list aligns all its columns (left).
constexpr Qt::Alignment Figures = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Texts = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment AsOrderList = Qt::AlignLeft | Qt::AlignVCenter;

const QList<ListColumn> Columns = {
    {" 编号", 60, Figures},   {"   商品名称", 150, Texts}, {"   规格", 100, Texts}, {" 单位", 50, AsOrderList},
    {"  库存量", 100, Figures}, {" 进价", 80, Figures},      {" 零售价", 80, Figures},
};
} // namespace

InventoryModel::InventoryModel(QObject *parent) : RowTableModel(Columns, parent) {}

qint64 InventoryModel::productId(int row) const
{
    return row >= 0 && row < rows().size() ? rows()[row].Id : 0;
}

QVariant InventoryModel::cell(const ProductRow &row, int column, int role) const
{
    if (role == ProductIdRole)
        return row.Id;
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case 0: return QString::number(row.Id);
    case 1: return row.Texts.Name;
    case 2: return row.Texts.Spec;
    case 3: return row.Texts.Unit;
    case 4: return row.Texts.Stock;
    case 5: return row.Texts.Cost;
    case 6: return row.Texts.Retail;
    default: return {};
    }
}
