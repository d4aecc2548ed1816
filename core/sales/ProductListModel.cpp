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
    m_rowsByCharacter.clear();
    indexFrom(0);
    m_listed.resize(size_t(m_products.size()));
    std::iota(m_listed.begin(), m_listed.end(), 0);
    m_listedFor.clear();
    endResetModel();
}

void ProductListModel::addProducts(const std::function<void(ProductItems &)> &read)
{
    const int first = m_products.size();
    read(m_products);
    indexFrom(first);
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

void ProductListModel::indexFrom(int first)
{
    for (int i = first; i < m_products.size(); ++i) {
        m_keys.push_back(InputCodeKeyOf(m_products.name(i)));
        m_rowsByCharacter.add(i, m_products.name(i));
    }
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
    const InputCodeMatcher matcher(typed);
    // Every name found holds the held character, and is among the names
    // found before when the typed text only grew: ask the fewer of those,
    // or else every row.
    const bool narrowing = ExtendsFilter(m_listedFor, typed);
    const std::span<const int> holding = m_rowsByCharacter.rowsHolding(matcher.heldCharacter());
    std::span<const int> asked;
    if (matcher.heldCharacter() && (!narrowing || holding.size() < m_listed.size()))
        asked = holding;
    else if (narrowing)
        asked = m_listed;
    const bool askEveryRow = !matcher.heldCharacter() && !narrowing;
    const size_t count = askEveryRow ? size_t(m_products.size()) : asked.size();

    // One loop, so that the match is inlined into it: a first keystroke
    // asks a million rows.
    std::vector<int> listed;
    const bool keyDecides = matcher.keyDecides();
    for (size_t k = 0; k < count; ++k) {
        const int i = askEveryRow ? int(k) : asked[k];
        if (matcher.mayMatch(m_keys[size_t(i)]) && (keyDecides || matcher.matches(m_products.name(i))))
            listed.push_back(i);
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
