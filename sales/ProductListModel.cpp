/*
 * Lists product items through an index of shown rows: m_listed holds, for each row shown, the
 * number of its item in m_products. setProducts and listAll show every item in stored order, and
 * listMatching keeps only those whose name matches the typed text. data and productId translate
 * shown rows through that index.
 */
#include "sales/ProductListModel.h"

#include "sales/InputCodeMatch.h"

#include <numeric>

void ProductListModel::setProducts(ProductItems products)
{
    beginResetModel();
    m_products = std::move(products);
    m_listed.resize(size_t(m_products.size()));
    std::iota(m_listed.begin(), m_listed.end(), 0);
    endResetModel();
}

void ProductListModel::listAll()
{
    beginResetModel();
    m_listed.resize(size_t(m_products.size()));
    std::iota(m_listed.begin(), m_listed.end(), 0);
    endResetModel();
}

void ProductListModel::listMatching(const QString &typed)
{
    std::vector<int> listed;
    // The matcher is built once for all names, and filtering runs before the reset, so views keep
    // the old rows until the new list is complete.
    const InputCodeMatcher matcher(typed);
    for (int i = 0; i < m_products.size(); ++i) {
        if (matcher.matches(m_products.name(i)))
            listed.push_back(i);
    }
    beginResetModel();
    m_listed = std::move(listed);
    endResetModel();
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_listed.size());
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_listed.size()))
        return {};
    const int stored = m_listed[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_products.itemText(stored);
    case ProductIdRole:
        return m_products.id(stored);
    default:
        return {};
    }
}

qint64 ProductListModel::productId(int row) const
{
    return row >= 0 && row < int(m_listed.size()) ? m_products.id(m_listed[size_t(row)]) : 0;
}
