#include "sales/ProductCatalogue.h"

#include "store/Database.h"

namespace {
// Columns by number: the product list reads 100,000 rows per opening.
const QString RowColumns = QStringLiteral("select [编号],[商品名称],[规格],[单位] from [库存表]");

std::vector<ProductRow> ReadRows(store::Recordset rs)
{
    std::vector<ProductRow> rows;
    for (; !rs.isEof(); rs.moveNext()) {
        const store::Field id = rs.field(1);
        rows.push_back({qint32(id.isEmpty() ? 0 : id.whole()), rs.field(2).text(), rs.field(3).text(),
                        rs.field(4).text()});
    }
    return rows;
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

std::vector<ProductRow> ReadProductRows(const store::Database &db)
{
    return ReadRows(db.query(RowColumns));
}

std::vector<ProductRow> LookupProductsByName(const store::Database &db, const QString &name)
{
    return ReadRows(db.query(RowColumns + QStringLiteral(" where [商品名称]=?"), {name}));
}

ProductDetails ReadProduct(const store::Database &db, qint32 id)
{
    const store::Recordset rs = db.query(QStringLiteral("select * from [库存表] where [编号]=?"), {id});
    if (rs.isEof())
        return {};
    return {rs.field(QStringLiteral("商品名称")).text(), rs.field(QStringLiteral("规格")).text(),
            rs.field(QStringLiteral("单位")).text(),     rs.field(QStringLiteral("库存量")).text(),
            rs.field(QStringLiteral("进价")).text(),     rs.field(QStringLiteral("售价")).text()};
}

QString StockLabelText(const QString &stock, const QString &unit, bool showZero)
{
    if (stock.isEmpty() || (!showZero && stock == QLatin1String("0")))
        return StockLabelNoStock;
    return stock + unit;
}
