#pragma once
// The rows of 库存表 as the product pickers read them: the list of every
// product variant and the lookup by exact name, and the texts the pickers
// show for them. A pick reads its product with ReadProduct (Inventory.h).

#include <QString>
#include <QStringView>
#include <vector>

namespace store { class Database; }

// One product variant as the pickers list it.
struct ProductListItem {
    qint64 id = 0; // 编号
    QString name;  // 商品名称
    QString spec;  // 规格
    QString unit;  // 单位
};

// "螺丝[M6/个]"; an empty part is written "?" ("螺丝[?/个]"); the bare name
// when both are empty.
QString ProductItemText(const QString &name, const QString &spec, const QString &unit);

// The item texts of a whole product list, held compactly: 100,000 rows
// make one block of text and a row of numbers each, rather than three
// strings each, so reading them is quick and so is letting them go.
class ProductItems {
public:
    void append(qint64 id, const QString &name, const QString &spec, const QString &unit);
    int size() const { return int(m_rows.size()); }
    qint64 id(int row) const { return m_rows[size_t(row)].id; }
    QStringView itemText(int row) const;
    QStringView name(int row) const; // the start of its item text

private:
    struct Row {
        qint64 id;
        qsizetype start;
        int nameLength;
        int textLength;
    };
    QString m_text;
    std::vector<Row> m_rows;
};

// Every row, in the database's own order.
ProductItems ReadProductItems(const store::Database &db);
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
