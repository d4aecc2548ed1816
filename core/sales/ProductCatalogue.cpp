/*
 * Reads 库存表 for the product pickers in two shapes. ProductItems packs a whole list into one text
 * block with a row of offsets per product, filled slice by slice by ReadProductItems straight from
 * SQLite's UTF-8 buffers, while LookupProductsByName returns whole ProductListItem values for one
 * exact name. ProductItemText and StockLabelText build the texts the pickers and the stock label
 * show.
 */
#include "core/sales/ProductCatalogue.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"

#include <QStringDecoder>
#include <sqlcipher/sqlite3.h>

namespace {
// Columns by number: the product list reads 100,000 rows per opening.
const QString ItemColumns = QStringLiteral("select [编号],[商品名称],[规格],[单位] from [库存表]");

// Recordset fields are numbered from 1 in the order of ItemColumns: field(1) is 编号, then name, 规格
// and unit.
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
    // The 3 extra units are the brackets and the slash; a "?" standing in for an empty part may
    // grow the string by one more.
    text.reserve(name.size() + spec.size() + unit.size() + 3);
    text.append(name).append(u'[').append(spec.isEmpty() ? unknown : spec).append(u'/');
    text.append(unit.isEmpty() ? unknown : unit).append(u']');
    return text;
}

void ProductItems::append(qint64 id, QStringView name, QStringView spec, QStringView unit)
{
    const qsizetype start = m_text.size();
    // The three parts follow each other with no separator: "螺丝", "M6", "个" appended at 0 give the
    // block "螺丝M6个" and the row {id, 0, 2, 2, 1}, from which part() slices each back.
    m_text.append(name).append(spec).append(unit);
    m_rows.push_back({id, start, int(name.size()), int(spec.size()), int(unit.size())});
}

// Decoded straight into the block: no string per column, neither here nor
// in SQLite.
void ProductItems::appendUtf8(qint64 id, QByteArrayView name, QByteArrayView spec, QByteArrayView unit)
{
    const qsizetype start = m_text.size();
    // UTF-16 takes no more units than UTF-8 takes bytes.
    m_text.resize(start + name.size() + spec.size() + unit.size());
    // Stateless: each part is decoded on its own, so an incomplete sequence at the end of one part
    // is not joined to the next.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar *out = m_text.data() + start;
    const auto decode = [&](QByteArrayView part) {
        QChar *const begin = out;
        out = utf8.appendToBuffer(out, part);
        // Lengths are counted in the UTF-16 units actually written, not in bytes, so the Row
        // matches the block.
        return int(out - begin);
    };
    const int nameLength = decode(name);
    const int specLength = decode(spec);
    const int unitLength = decode(unit);
    m_text.truncate(out - m_text.constData());
    m_rows.push_back({id, start, nameLength, specLength, unitLength});
}

QString ProductItems::itemText(int row) const
{
    // `row` must lie in 0..size()-1; nothing is checked here.
    const Row &r = m_rows[size_t(row)];
    // 规格 starts where the name ends, the unit where 规格 ends.
    return ProductItemText(part(r.start, r.nameLength), part(r.start + r.nameLength, r.specLength),
                           part(r.start + r.nameLength + r.specLength, r.unitLength));
}

QStringView ProductItems::name(int row) const
{
    const Row &r = m_rows[size_t(row)];
    return part(r.start, r.nameLength);
}

// Straight from SQLite's own buffers: a million rows read as Field values
// would be most of the sales window's opening. 编号 is the table's row
// key: each slice starts with a seek.
int ReadProductItems(const store::Database &db, qint64 afterId, int maxRows, ProductItems &items)
{
    // The count from before the read, so the result is only this slice's rows.
    const int before = items.size();
    // Paging by key: afterId 0 and maxRows 5000 read the first 5000 rows; the next call passes the
    // last 编号 read. A slice shorter than maxRows is the end of the table.
    db.stepThrough((ItemColumns + QStringLiteral(" where [编号]>? order by [编号] limit ?")).toUtf8(),
                   [&items](sqlite3_stmt *stmt) {
                       // SQLite's column numbers start at 0, unlike the Recordset fields above.
                       // The byte views last only until the next step, and appendUtf8 copies them
                       // before then.
                       items.appendUtf8(sqlite3_column_int64(stmt, 0), store::ColumnBytes(stmt, 1),
                                        store::ColumnBytes(stmt, 2), store::ColumnBytes(stmt, 3));
                   },
                   {afterId, maxRows});
    return items.size() - before;
}

std::vector<ProductListItem> LookupProductsByName(const store::Database &db, const QString &name)
{
    // Every variant with that exact name comes back, in the order SQLite returns them; there is no
    // order by.
    return ReadItems(db.query(ItemColumns + QStringLiteral(" where [商品名称]=?"), {name}));
}

QString StockLabelText(const QString &stock, const QString &unit, bool showZero)
{
    // The stock is compared as text: "0.0" or "00" is not "0", and with unit 个 shows as "0.0个".
    if (stock.isEmpty() || (!showZero && stock == QLatin1String("0")))
        return StockLabelNoStock;
    return stock + unit;
}
