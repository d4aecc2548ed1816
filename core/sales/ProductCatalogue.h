#pragma once
// The rows of 库存表 as the product pickers read them: the list of every
// product variant and the lookup by exact name, and the texts the pickers
// show for them. A pick reads its product with ReadProduct (Inventory.h).

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

namespace store {
class Database;
}

// One product variant as the pickers list it.
struct ProductListItem {
    qint64 id = 0; // 编号
    QString name;  // 商品名称
    QString spec;  // 规格
    QString unit;  // 单位
};

// "螺丝[M6/个]"; an empty part is written "?" ("螺丝[?/个]"); the bare name
// when both are empty.
QString ProductItemText(QStringView name, QStringView spec, QStringView unit);

// A whole product list, held compactly: the names, 规格 and units of
// 1,000,000 rows make one block of text and a row of numbers each, rather
// than strings each. Item texts are built when the list shows a row, so
// reading the list costs no more than copying the columns.
class ProductItems {
public:
    void append(qint64 id, QStringView name, QStringView spec, QStringView unit);
    // The same from UTF-8, as SQLite holds the texts.
    void appendUtf8(qint64 id, QByteArrayView name, QByteArrayView spec, QByteArrayView unit);
    int size() const { return int(m_rows.size()); }
    qint64 id(int row) const { return m_rows[size_t(row)].id; }
    QString itemText(int row) const;
    QStringView name(int row) const;

private:
    struct Row {
        qint64 id;
        qsizetype start; // of the name; 规格 and unit follow it
        int nameLength;
        int specLength;
        int unitLength;
    };
    // The stored lengths are in bounds: no checks in the filter's loop.
    QStringView part(qsizetype start, int length) const { return QStringView(m_text.constData() + start, length); }

    QString m_text;
    std::vector<Row> m_rows;
};

// Appends to `items` at most `maxRows` rows in the order of 编号, the
// table's own order, from the one after `afterId` on; returns how many. A
// whole list is read in slices, each a statement of its own, so that
// nothing is left open between them.
int ReadProductItems(const store::Database &db, qint64 afterId, int maxRows, ProductItems &items);
// The rows whose name is exactly `name`.
std::vector<ProductListItem> LookupProductsByName(const store::Database &db, const QString &name);

// The captions of the stock label. Saving a sales line refuses a line
// while the label reads one of the last two.
inline const QString StockLabelWaiting = QStringLiteral("等待显示");
inline const QString StockLabelNoSuchProduct = QStringLiteral("没有此商品");
inline const QString StockLabelNoStock = QStringLiteral("没有库存");

// The stock label after a pick: "没有库存" for an empty stock, and for a
// stock of exactly "0" unless `showZero`; otherwise the stock followed by
// the unit ("12个", "-2个").
QString StockLabelText(const QString &stock, const QString &unit, bool showZero = false);
