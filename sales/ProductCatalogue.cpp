#include "sales/ProductCatalogue.h"

#include "store/Database.h"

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

QString ProductItemText(const QString &name, const QString &spec, const QString &unit)
{
    if (spec.isEmpty() && unit.isEmpty())
        return name;
    const QString unknown = QStringLiteral("?");
    return name + QLatin1Char('[') + (spec.isEmpty() ? unknown : spec) + QLatin1Char('/')
           + (unit.isEmpty() ? unknown : unit) + QLatin1Char(']');
}

void ProductItems::append(qint64 id, const QString &name, const QString &spec, const QString &unit)
{
    const qsizetype start = m_text.size();
    m_text += ProductItemText(name, spec, unit);
    m_rows.push_back({id, start, int(name.size()), int(m_text.size() - start)});
}

QStringView ProductItems::itemText(int row) const
{
    const Row &r = m_rows[size_t(row)];
    return QStringView(m_text).mid(r.start, r.textLength);
}

QStringView ProductItems::name(int row) const
{
    const Row &r = m_rows[size_t(row)];
    return QStringView(m_text).mid(r.start, r.nameLength);
}

ProductItems ReadProductItems(const store::Database &db)
{
    ProductItems items;
    for (store::Recordset rs = db.query(ItemColumns); !rs.isEof(); rs.moveNext())
        items.append(rs.field(1).whole(), rs.field(2).text(), rs.field(3).text(), rs.field(4).text());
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
