/*
 * Shows InventoryRows as a flat table whose views know only the first m_shown stored rows; column
 * 0 is 编号 and column n is InventoryPart n - 1. setRows resets everything, addRows stores a slice
 * and reveals the stored rows only once the hidden part is at least as large as the shown part,
 * and showAllRows reveals what is left after the last slice. refreshRow keeps rows in 编号 order and
 * sends views only the changes to rows they know.
 */
#include "core/sales/InventoryModel.h"

namespace {
// The columns fall into three alignment groups: figures (编号, stock and
// prices) to the right, the descriptive texts to the left, and the unit as
// the main window's order list aligns all its columns (left).
constexpr Qt::Alignment Figures = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Texts = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment AsOrderList = Qt::AlignLeft | Qt::AlignVCenter;

// Each entry is a header text, a width and an alignment; the order must stay 编号 followed by the
// InventoryPart order, as data() maps column n to part n - 1.
const QList<ListColumn> Columns = {
    {" 编号", 60, Figures},     {"   商品名称", 150, Texts}, {"   规格", 100, Texts},  {" 单位", 50, AsOrderList},
    {"  库存量", 100, Figures}, {" 进价", 80, Figures},      {" 零售价", 80, Figures},
};
} // namespace

InventoryModel::InventoryModel(QObject *parent) : QAbstractTableModel(parent)
{
}

const QList<ListColumn> &InventoryModel::columns() const
{
    return Columns;
}

void InventoryModel::setRows(InventoryRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_shown = m_rows.size();
    endResetModel();
}

void InventoryModel::addRows(const std::function<void(InventoryRows &)> &read)
{
    read(m_rows);
    // Trace with slices of 10000: the first slice shows all (10000 - 0 >= 0); at 20000 stored,
    // 10000 hidden >= 10000 shown reveals all; 30000 waits; 40000 reveals.
    if (m_rows.size() - m_shown >= m_shown)
        showStoredRows(m_rows.size());
}

void InventoryModel::showAllRows()
{
    showStoredRows(m_rows.size());
}

void InventoryModel::showStoredRows(int count)
{
    // Keeps beginInsertRows from getting an empty or reversed range, as when a read appended
    // nothing.
    if (count <= m_shown)
        return;
    beginInsertRows({}, m_shown, count - 1);
    m_shown = count;
    endInsertRows();
}

// Rows stored but not yet shown change without telling the views.
void InventoryModel::refreshRow(qint64 id, const InventoryRows &fresh)
{
    const int at = m_rows.lowerBound(id);
    const bool present = at < m_rows.size() && m_rows.id(at) == id;
    // A position past the shown rows belongs to rows the views have not been told of.
    const bool shown = at < m_shown;
    if (present && fresh.size() > 0) {
        m_rows.replace(at, fresh, 0);
        if (shown)
            emit dataChanged(index(at, 0), index(at, columnCount() - 1));
    } else if (present) {
        if (shown)
            beginRemoveRows({}, at, at);
        // The row leaves storage between beginRemoveRows and endRemoveRows, and m_shown drops
        // before endRemoveRows so rowCount already agrees when the views update.
        m_rows.remove(at);
        if (shown) {
            --m_shown;
            endRemoveRows();
        }
    } else if (fresh.size() > 0) {
        // When every stored row is shown, an insert at the end (at equals m_shown) must be told
        // too, or the new row would stay hidden until another slice.
        const bool tell = shown || m_shown == m_rows.size();
        if (tell)
            beginInsertRows({}, at, at);
        m_rows.insert(at, fresh, 0);
        if (tell) {
            ++m_shown;
            endInsertRows();
        }
    }
}

qint64 InventoryModel::productId(int row) const
{
    // Rows outside the shown ones, negative or hidden, give 0.
    return row >= 0 && row < m_shown ? m_rows.id(row) : 0;
}

int InventoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int InventoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Columns.size());
}

QVariant InventoryModel::data(const QModelIndex &index, int role) const
{
    // Stored but hidden rows are answered as if absent.
    if (!index.isValid() || index.row() >= m_shown || index.column() >= Columns.size())
        return {};
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Columns[index.column()].alignment);
    case ProductIdRole:
        return m_rows.id(index.row());
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QString::number(m_rows.id(index.row()));
        return m_rows.text(index.row(), InventoryPart(index.column() - 1));
    default:
        return {};
    }
}

QVariant InventoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ListColumnHeader(Columns, section, orientation, role);
}
