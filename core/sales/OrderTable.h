#pragma once
// The table that holds one sales order's lines, named by the bare order
// number. It is created with the order's first line, kept after completion
// (the order's list and its receipts read it) and dropped when the order is
// cancelled or discarded.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace store {
class Database;
}

// One saved line, with the texts as the user typed them.
struct OrderLine {
    QString customer; // 提货厂商
    QString product;  // 商品名称
    QString spec;     // 规格
    QString quantity; // 出库数量
    QString unit;     // 单位
    QString price;    // 售价
    QString amount;   // 总金额
    QString remark;   // 备注
    QDate date;       // 出货日期
};

class OrderTable {
public:
    // Only a positive decimal order number names a table; for anything else
    // valid() is false and every operation fails without touching the file.
    OrderTable(store::Database &db, const QString &orderNumber);

    bool valid() const { return m_name.has_value(); }
    bool exists() const;
    bool holdsRows() const;

    bool create();
    bool clear();
    bool append(const OrderLine &line);
    bool drop();

    // The lines in the order they were saved.
    QList<OrderLine> lines() const;
    // The line saved first; nothing for an empty or missing table.
    std::optional<OrderLine> firstLine() const;

private:
    store::Database &m_db;
    QString m_number;
    std::optional<QString> m_name; // quoted, ready for a statement
};
