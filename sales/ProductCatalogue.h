#pragma once
// The rows of 库存表 as the product pickers read them: the list of every
// product variant, the lookup by exact name, one product by its key, and
// the texts the pickers show for them.

#include <QString>
#include <vector>

namespace store { class Database; }

// One product variant as the product list shows it.
struct ProductRow {
    qint32 id = 0; // 编号
    QString name;  // 商品名称
    QString spec;  // 规格
    QString unit;  // 单位
};

// Everything a pick fills in, read again by key at the moment of the pick.
// A key whose row has gone reads as empty texts.
struct ProductDetails {
    QString name;
    QString spec;
    QString unit;
    QString stock; // 库存量 as text, whatever its stored kind
    QString cost;  // 进价
    QString price; // 售价
};

// "螺丝[M6/个]"; an empty part is written "?" ("螺丝[?/个]"); the bare name
// when both are empty.
QString ProductItemText(const QString &name, const QString &spec, const QString &unit);

// Every row, in the database's own order.
std::vector<ProductRow> ReadProductRows(const store::Database &db);
// The rows whose name is exactly `name`.
std::vector<ProductRow> LookupProductsByName(const store::Database &db, const QString &name);
ProductDetails ReadProduct(const store::Database &db, qint32 id);

// The captions of the stock label. Saving a sales line refuses a line
// while the label reads one of the last two.
inline const QString StockLabelWaiting = QStringLiteral("等待显示");
inline const QString StockLabelNoSuchProduct = QStringLiteral("没有此商品");
inline const QString StockLabelNoStock = QStringLiteral("没有库存");

// The stock label after a pick: "没有库存" for an empty stock, and for a
// stock of exactly "0" unless `showZero`; otherwise the stock followed by
// the unit ("12个", "-2个").
QString StockLabelText(const QString &stock, const QString &unit, bool showZero = false);
