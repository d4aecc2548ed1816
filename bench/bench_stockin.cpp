// Receiving goods: the supplier check, the match on the five texts among
// the shop's products, and the stock change with its purchase record in one
// transaction.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/sales/StockIn.h"
#include "core/store/Database.h"

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

namespace {

// A product of the generated shop, typed exactly as it is stored.
StockIn KnownProduct(const store::Database &db, int id)
{
    // The Recordset's fields count from 1 in the select's order, so field(1) is 商品名称 and field(5)
    // is 售价. The five texts are read back exactly as stored, so the stock-in's match on them finds
    // this row.
    store::Recordset rs =
        db.query(QStringLiteral("select [商品名称],[规格],[单位],[进价],[售价] from [库存表] where [编号]=?"), {id});
    StockIn in;
    in.date = QDate(2026, 5, 15);
    in.supplier = QStringLiteral("供货商7");
    in.name = rs.field(1).text();
    in.spec = rs.field(2).text();
    in.unit = rs.field(3).text();
    in.cost = rs.field(4).text();
    in.price = rs.field(5).text();
    // The quantity is the same 3 that RawStockIn adds to the stock, so both paths change the stock
    // by the same amount.
    in.quantity = QStringLiteral("3");
    return in;
}

void BindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes. `bytes` is gone when this returns, before the
    // statement is stepped.
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// The same statements through the bare SQLite interface.
bool RawStockIn(sqlite3 *db, const StockIn &in)
{
    // All four handles start as null, so the finalize loop can take each of them whichever steps
    // ran.
    sqlite3_stmt *supplier = nullptr, *match = nullptr, *update = nullptr, *record = nullptr;
    sqlite3_prepare_v2(db, "select [供货商名称] from [供货商] where [供货商名称]=?", -1, &supplier, nullptr);
    BindText(supplier, 1, in.supplier);
    // `ok` starts from the supplier being known. Each later step joins it with &&, so one failure
    // turns the end into ROLLBACK.
    bool ok = sqlite3_step(supplier) == SQLITE_ROW;
    // The write lock is taken before the stock is read, so nothing can change 库存量 between the read
    // and the update.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "select [编号],[库存量] from [库存表] where [商品名称]=? and ifnull([规格],'')=? and "
                       "ifnull([单位],'')=? and ifnull([进价],'')=? and ifnull([售价],'')=? order by [编号]",
                       -1, &match, nullptr);
    // The texts go in the select's placeholder order. ifnull lets a stored NULL match an empty
    // text.
    const QString texts[] = {in.name, in.spec, in.unit, in.cost, in.price};
    for (int i = 0; i < 5; ++i)
        BindText(match, i + 1, texts[i]);
    // Only the first row is used, the one with the lowest 编号 among rows whose five texts are
    // equal.
    ok = ok && sqlite3_step(match) == SQLITE_ROW;
    const qint64 id = sqlite3_column_int64(match, 0);
    const double stock = sqlite3_column_double(match, 1);
    sqlite3_prepare_v2(db, "update [库存表] set [库存量]=? where [编号]=?", -1, &update, nullptr);
    sqlite3_bind_double(update, 1, stock + 3);
    sqlite3_bind_int64(update, 2, id);
    ok = ok && sqlite3_step(update) == SQLITE_DONE;
    // The eight values are the date as a literal at 1, then the seven texts at 2 to 8, in the
    // table's column order.
    sqlite3_prepare_v2(db, "insert into [进货表] values (?,?,?,?,?,?,?,?)", -1, &record, nullptr);
    sqlite3_bind_text(record, 1, "2026-05-15", -1, SQLITE_STATIC);
    const QString values[] = {in.supplier, in.name, in.spec, in.unit, in.cost, in.quantity, in.remark};
    for (int i = 0; i < 7; ++i)
        BindText(record, i + 2, values[i]);
    ok = ok && sqlite3_step(record) == SQLITE_DONE;
    // Every statement is finalized before the transaction ends.
    for (sqlite3_stmt *stmt : {supplier, match, update, record})
        sqlite3_finalize(stmt);
    // This is true only when every step succeeded and the COMMIT itself was accepted.
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

} // namespace

BENCH_CASE("stock-in: add to a known product", Products)
{
    // A copy of the shop: the stock-ins stay in it.
    QTemporaryDir dir;
    store::Database db;
    bench::OpenShopCopy(dir.path(), db);
    int id = 0;
    const double ours = bench::Measure(QStringLiteral("PostStockIn"), [&] {
        // The product number steps by 7919 modulo the product count. With 1,000 products, id 0, 1
        // and 2 pick products 1, 920 and 839. `id` goes on into the raw run, so the two runs add
        // to different products.
        if (PostStockIn(db, KnownProduct(db, 1 + (id++ * 7919) % bench::CurrentShopSize().products))
            != StockInOutcome::Posted)
            qFatal("stock-in failed");
    });
    const double raw = bench::Measure(QStringLiteral("raw sqlite3, same statements"), [&] {
        if (!RawStockIn(db.handle(), KnownProduct(db, 1 + (id++ * 7919) % bench::CurrentShopSize().products)))
            qFatal("raw stock-in failed");
    });
    bench::Compare(QStringLiteral("PostStockIn"), ours, raw);
}
