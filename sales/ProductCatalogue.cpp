/*
 * Reads the product rows of 库存表 for the pickers and builds their display texts. ReadProductItems
 * steps a prepared SQLite statement directly and appends each row to a ProductItems, which keeps
 * every row's name, spec and unit back to back in one string, with an offset and lengths per row.
 * itemText and name cut their parts out of that string again. LookupProductsByName goes through a
 * Recordset instead.
 */
#include "sales/ProductCatalogue.h"

#include "store/Database.h"

#include <sqlcipher/sqlite3.h>

namespace {
// Columns by number: the product list reads 100,000 rows per opening.
const QString ItemColumns = QStringLiteral("select [编号],[商品名称],[规格],[单位] from [库存表]");

std::vector<ProductListItem> ReadItems(store::Recordset rs)
{
    std::vector<ProductListItem> items;
    for (; !rs.isEof(); rs.moveNext())
        items.push_back({rs.field(1).whole(), rs.field(2).text(), rs.field(3).text(), rs.field(4).text()});
    return items;
}
} // namespace

QString ProductItemText(QStringView name, QStringView spec, QStringView unit)
{
    if (spec.isEmpty() && unit.isEmpty())
        return name.toString();
    const QStringView unknown = u"?";
    QString text;
    // The 3 counts the '[', '/' and ']'.
    text.reserve(name.size() + spec.size() + unit.size() + 3);
    text.append(name).append(u'[').append(spec.isEmpty() ? unknown : spec).append(u'/');
    text.append(unit.isEmpty() ? unknown : unit).append(u']');
    return text;
}

void ProductItems::append(qint64 id, QStringView name, QStringView spec, QStringView unit)
{
    const qsizetype start = m_text.size();
    // Parts go in with no separator; the lengths alone mark the bounds: 螺丝, M6, 个 at start 0 span
    // 0–2, 2–4 and 4–5.
    m_text.append(name).append(spec).append(unit);
    m_rows.push_back({id, start, int(name.size()), int(spec.size()), int(unit.size())});
}

QString ProductItems::itemText(int row) const
{
    const Row &r = m_rows[size_t(row)];
    return ProductItemText(part(r.start, r.nameLength), part(r.start + r.nameLength, r.specLength),
                           part(r.start + r.nameLength + r.specLength, r.unitLength));
}

QStringView ProductItems::name(int row) const
{
    const Row &r = m_rows[size_t(row)];
    return part(r.start, r.nameLength);
}

// Straight from SQLite's own buffers: a million rows read as Field values
// would be most of the sales window's opening.
ProductItems ReadProductItems(const store::Database &db)
{
    ProductItems items;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = ItemColumns.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        // A failed prepare leaves a null statement, which finalize accepts; the list is then
        // empty.
        sqlite3_finalize(stmt);
        return items;
    }
    const auto text = [stmt](int column) {
        const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(stmt, column));
        // Bytes halved give UTF-16 units; a NULL column gives an empty view. The view lasts only
        // until the next step, but append copies it first.
        return data ? QStringView(data, sqlite3_column_bytes16(stmt, column) / 2) : QStringView();
    };
    while (sqlite3_step(stmt) == SQLITE_ROW)
        items.append(sqlite3_column_int64(stmt, 0), text(1), text(2), text(3));
    sqlite3_finalize(stmt);
    return items;
}

std::vector<ProductListItem> LookupProductsByName(const store::Database &db, const QString &name)
{
    return ReadItems(db.query(ItemColumns + QStringLiteral(" where [商品名称]=?"), {name}));
}

QString StockLabelText(const QString &stock, const QString &unit, bool showZero)
{
    if (stock.isEmpty() || (!showZero && stock == QLatin1String("0")))
        return StockLabelNoStock;
    return stock + unit;
}
