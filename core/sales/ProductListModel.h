#pragma once
// The product combo's list: every row of 库存表, read when the list is
// loaded (in slices, added as they come) and kept here, and the rows the
// typed input code finds. Filtering
// keeps row numbers, so a keystroke costs one pass over the rows and no
// read of the database; a keystroke that adds to the typed text passes over
// the rows the text before it found, not over every name. Each stored name
// keeps its input-code key (8 bytes a row), so the first keystroke into an
// empty field matches only the names whose key allows it; a Han character
// typed first asks only the names that hold it.

#include "core/sales/NameCharacterIndex.h"
#include "core/sales/ProductCatalogue.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

class ProductListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Item data of each row, beside its text.
    static constexpr int ProductIdRole = Qt::UserRole;

    // Replaces the stored rows; all of them are listed.
    void setProducts(ProductItems products);
    // Stores the rows `read` appends to the stored ones, listed when every
    // row is listed or when the typed input code finds them.
    void addProducts(const std::function<void(ProductItems &)> &read);
    // Lists every stored row again.
    void listAll();
    // Lists the rows whose name the typed input code finds, the same rows
    // whether or not they were narrowed from the last ones.
    void listMatching(const QString &typed);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    qint64 productId(int row) const;
    // 编号 of the last stored row; 0 when none is stored.
    qint64 lastStoredId() const { return m_products.size() ? m_products.id(m_products.size() - 1) : 0; }
    int storedCount() const { return m_products.size(); }

private:
    void indexFrom(int first);

    ProductItems m_products;
    std::vector<std::uint64_t> m_keys; // InputCodeKeyOf each stored name
    NameCharacterIndex m_rowsByCharacter;
    std::vector<int> m_listed; // stored row numbers, in stored order
    QString m_listedFor;       // the typed text m_listed holds the finds of; empty for all rows
};
