#include "sales/ProductListModel.h"

#include "sales/InputCodeMatch.h"

#include <numeric>

void ProductListModel::setProducts(std::vector<ProductRow> products)
{
    beginResetModel();
    m_products = std::move(products);
    m_itemTexts.clear();
    m_itemTexts.reserve(m_products.size());
    for (const ProductRow &p : m_products)
        m_itemTexts.push_back(ProductItemText(p.name, p.spec, p.unit));
    m_listed.resize(m_products.size());
    std::iota(m_listed.begin(), m_listed.end(), 0);
    endResetModel();
}

void ProductListModel::listAll()
{
    beginResetModel();
    m_listed.resize(m_products.size());
    std::iota(m_listed.begin(), m_listed.end(), 0);
    endResetModel();
}

void ProductListModel::listMatching(const QString &typed)
{
    std::vector<int> listed;
    for (int i = 0; i < int(m_products.size()); ++i) {
        if (InputCodeMatch(typed, m_products[i].name, true))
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
    const int stored = m_listed[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_itemTexts[stored];
    case ProductIdRole:
        return m_products[stored].id;
    default:
        return {};
    }
}

qint32 ProductListModel::productId(int row) const
{
    return row >= 0 && row < int(m_listed.size()) ? m_products[m_listed[row]].id : 0;
}
