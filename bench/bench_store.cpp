// The store's own paths: opening the database and reading product names.

#include "Bench.h"
#include "ShopGenerator.h"

#include "store/Database.h"
#include "store/Settings.h"

#include <sqlcipher/sqlite3.h>

BENCH_CASE("store: read every product name", Products)
{
    store::Database db;
    db.open(bench::SharedShop(), store::DatabasePassword());
    const double ours = bench::Measure(QStringLiteral("Recordset over 库存表"), [&] {
        int n = 0;
        for (store::Recordset rs = db.query(QStringLiteral("select [编号],[商品名称] from [库存表]")); !rs.isEof();
             rs.moveNext())
            n += int(rs.field(2).text().size());
    });
    const double raw = bench::Measure(QStringLiteral("raw sqlite3_step"), [&] {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db.handle(), "select [编号],[商品名称] from [库存表]", -1, &stmt, nullptr);
        int n = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            n += sqlite3_column_bytes(stmt, 1);
        sqlite3_finalize(stmt);
    });
    bench::Compare(QStringLiteral("Recordset"), ours, raw);
}

BENCH_CASE("store: open the database", Orders)
{
    bench::Measure(QStringLiteral("open with key and first read"), [] {
        store::Database db;
        db.open(bench::SharedShop(), store::DatabasePassword());
    });
}
