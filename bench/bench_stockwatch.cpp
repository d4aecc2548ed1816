// The stock watch's tick, once a second on the one connection: with
// a large shop and none short it must not be felt.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/admin/AlarmThreshold.h"
#include "core/session/AppState.h"
#include "core/shell/StockWatch.h"
#include "core/store/Database.h"
#include "core/store/Settings.h"
#include "ui/shell/MainWindow.h"

#include <sqlcipher/sqlite3.h>

BENCH_CASE("stock watch: one tick, none short", Orders)
{
    App().Database.open(bench::SharedShop(), store::DatabasePassword());
    App().AlarmThreshold = ReadAlarmThreshold(App().Database);
    MainWindow window;

    const double tick = bench::Measure(QStringLiteral("OnStockWatchTick"), [&] { window.OnStockWatchTick(); });
    const QByteArray query = FirstShortProductQuery.toUtf8();
    const double raw = bench::Measure(QStringLiteral("raw sqlite3: first short product"), [&] {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(App().Database.handle(), query.constData(), -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, App().AlarmThreshold);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    });
    // What reading every row to find the first short one costs.
    const double scan = bench::Measure(QStringLiteral("raw sqlite3: read the whole table"), [&] {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(App().Database.handle(), "select * from [库存表]", -1, &stmt, nullptr);
        bool shortFound = false;
        while (!shortFound && sqlite3_step(stmt) == SQLITE_ROW)
            shortFound = sqlite3_column_int64(stmt, 4) <= App().AlarmThreshold;
        sqlite3_finalize(stmt);
    });
    bench::Compare(QStringLiteral("tick against the indexed query"), tick, raw);
    bench::Compare(QStringLiteral("reading the whole table against the tick"), scan, tick);
    App().Database.close();
}
