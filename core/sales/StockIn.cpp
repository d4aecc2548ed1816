#include "core/sales/StockIn.h"

#include "core/sales/Inventory.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"

using store::NumberTolerance;
using store::ToNumber;

namespace {

struct StockRow {
    bool found = false;
    qint64 id = 0;
    QString stock;
};

// The row whose five texts equal the typed ones. A missing text in the
// table counts as empty, as an empty input does; prices are compared as
// texts, so "12" and "12.0" are different products.
StockRow FindSameProduct(const store::Database &db, const StockIn &in)
{
    store::Recordset rs = db.query(
        QStringLiteral("select [编号],[商品名称],[库存量] from [库存表] where [商品名称]=? and ifnull([规格],'')=? "
                       "and ifnull([单位],'')=? and ifnull([进价],'')=? and ifnull([售价],'')=? order by [编号]"),
        {in.name, in.spec, in.unit, in.cost, in.price});
    StockRow row;
    row.found = !rs.field(QStringLiteral("商品名称")).text().isEmpty();
    // Without a row there is no key to read: a missing number is a data fault.
    if (row.found) {
        row.id = rs.field(QStringLiteral("编号")).whole();
        row.stock = rs.field(QStringLiteral("库存量")).text();
    }
    return row;
}

bool WriteStock(store::Database &db, const StockIn &in)
{
    const StockRow row = FindSameProduct(db, in);
    if (row.found) {
        const QString stock = StockAfter(row.stock, in.quantity, 1);
        return db.execute(QStringLiteral("update [库存表] set [库存量]=? where [编号]=?"), {stock, row.id});
    }
    // The stock column holds numbers: the typed quantity goes in as its value.
    return db.execute(QStringLiteral("insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                                     "values (?,?,?,?,?,?)"),
                      {in.name, in.spec, in.unit, StockAfter(QString(), in.quantity, 1), in.cost, in.price});
}

bool WritePurchaseRecord(store::Database &db, const StockIn &in)
{
    return db.execute(QStringLiteral("insert into [进货表] ([日期],[供货商],[商品名称],[规格],[单位],[进价],"
                                     "[进货数量],[备注]) values (?,?,?,?,?,?,?,?)"),
                      {in.date, in.supplier, in.name, in.spec, in.unit, in.cost, in.quantity, in.remark});
}

} // namespace

void EnsureSupplierExists(store::Database &db, const QString &supplier)
{
    if (supplier.isEmpty())
        return;
    const QString known =
        db.query(QStringLiteral("select [供货商名称] from [供货商] where [供货商名称]=?"), {supplier}).field(1).text();
    if (known.isEmpty())
        db.execute(QStringLiteral("insert into [供货商] ([供货商名称]) values (?)"), {supplier});
}

StockInOutcome CheckStockIn(const StockIn &in)
{
    if (in.name.isEmpty())
        return StockInOutcome::MissingProduct;
    if (in.quantity.isEmpty() || ToNumber(in.quantity) <= NumberTolerance)
        return StockInOutcome::BadQuantity;
    // An empty or non-numeric price is worth 0 and passes.
    if (ToNumber(in.cost) < -NumberTolerance)
        return StockInOutcome::BadCost;
    if (ToNumber(in.price) < -NumberTolerance)
        return StockInOutcome::BadPrice;
    return StockInOutcome::Posted;
}

StockInOutcome PostStockIn(store::Database &db, const StockIn &in)
{
    EnsureSupplierExists(db, in.supplier);

    const StockInOutcome check = CheckStockIn(in);
    if (check != StockInOutcome::Posted)
        return check;

    // The stock and its purchase record land together: a stock-in that is
    // only half written would be added a second time when 入库 is pressed
    // again.
    store::Transaction transaction(db);
    if (!transaction.active() || !WriteStock(db, in) || !WritePurchaseRecord(db, in) || !transaction.commit())
        return StockInOutcome::WriteFailed;
    return StockInOutcome::Posted;
}
