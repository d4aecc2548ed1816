#include "core/sales/ProductListModel.h"

#include "core/sales/InputCodeMatch.h"

#include <numeric>

namespace {
// Does every name `typed` finds lie among the finds of `before`? A match is
// one typed character against one character of the name, each on its own,
// so a name that matches the longer text at some place matches its start
// there too. Not so when the added text completes a surrogate pair that
// `before` ended half of: the lone half matched only itself.
bool ExtendsFilter(const QString &before, const QString &typed)
{
    return typed.startsWith(before) && (before.isEmpty() || !before.back().isHighSurrogate());
}
} // namespace

void ProductListModel::setProducts(ProductItems products)
{
    beginResetModel();
    m_products = std::move(products);
    m_keys.clear();
    storeKeysFrom(0);
    m_listed.resize(size_t(m_products.size()));
    std::iota(m_listed.begin(), m_listed.end(), 0);
    m_listedFor.clear();
    endResetModel();
}

void ProductListModel::addProducts(const std::function<void(ProductItems &)> &read)
{
    const int first = m_products.size();
    read(m_products);
    storeKeysFrom(first);
    std::vector<int> added;
    const InputCodeMatcher matcher(m_listedFor);
    for (int i = first; i < m_products.size(); ++i) {
        if (matcher.mayMatch(m_keys[size_t(i)]) && (matcher.keyDecides() || matcher.matches(m_products.name(i))))
            added.push_back(i);
    }
    if (added.empty())
        return;
    beginInsertRows({}, rowCount(), rowCount() + int(added.size()) - 1);
    m_listed.insert(m_listed.end(), added.begin(), added.end());
    endInsertRows();
}

void ProductListModel::storeKeysFrom(int first)
{
    for (int i = first; i < m_products.size(); ++i)
        m_keys.push_back(InputCodeKeyOf(m_products.name(i)));
}

void ProductListModel::listAll()
{
    beginResetModel();
    m_listed.resize(size_t(m_products.size()));
    std::iota(m_listed.begin(), m_listed.end(), 0);
    m_listedFor.clear();
    endResetModel();
}

void ProductListModel::listMatching(const QString &typed)
{
    std::vector<int> listed;
    const InputCodeMatcher matcher(typed);
    const bool keyDecides = matcher.keyDecides();
    const auto keepIfFound = [&](int i) {
        if (matcher.mayMatch(m_keys[size_t(i)]) && (keyDecides || matcher.matches(m_products.name(i))))
            listed.push_back(i);
    };
    if (ExtendsFilter(m_listedFor, typed)) {
        for (const int i : m_listed)
            keepIfFound(i);
    } else {
        for (int i = 0; i < m_products.size(); ++i)
            keepIfFound(i);
    }
    beginResetModel();
    m_listed = std::move(listed);
    m_listedFor = typed;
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
