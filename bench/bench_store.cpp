// The store's own paths: opening the database and reading product names.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

BENCH_CASE("store: read every product name", Products)
{
    store::Database db;
    db.open(bench::SharedShop(), store::DatabasePassword());
    // The name lengths are summed so that each row's text is actually read.
    const double ours = bench::Measure(QStringLiteral("Recordset over 库存表"), [&] {
        int n = 0;
        // Recordset fields count from 1, so field(2) is the same column that the raw loop reads as
        // column 1.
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
    const double ours = bench::Measure(
        QStringLiteral("open with key, first read and table check"),
        [] {
            store::Database db;
            db.open(bench::SharedShop(), store::DatabasePassword());
        },
        15);
    // The same open without the check of the fixed tables: the difference
    // is what the check costs every start.
    const double raw = bench::Measure(
        QStringLiteral("raw open with key and first read"),
        [] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(QFile::encodeName(bench::SharedShop()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            const QByteArray key = store::DatabasePassword();
            sqlite3_key(db, key.constData(), int(key.size()));
            // The count over sqlite_master is the first read. It is the first point where the key
            // has to decrypt a page.
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        },
        15);
    bench::Compare(QStringLiteral("open with the table check"), ours, raw);
    // A connection already open, so the next run times the fixed-table check without the open
    // around it.
    store::Database db;
    db.open(bench::SharedShop(), store::DatabasePassword());
    bench::Measure(QStringLiteral("table check again on the open connection"),
                   [&] { store::HasWorkingFixedTables(db); });
}
