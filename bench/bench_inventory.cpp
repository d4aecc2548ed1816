// Opening the inventory window lists every product: the window with
// the shop's products, beside a raw read of the same seven columns.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui/sales/InventoryWindow.h"

#include <QApplication>
#include <sqlcipher/sqlite3.h>

namespace {
void OpenInventoryWindow()
{
    InventoryWindow window;
    window.show();
    QApplication::processEvents();
}

void ReadProductTableRaw()
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(App().Database.handle(),
                       "select [编号],[商品名称],[规格],[单位],[库存量],[进价],[售价] from [库存表]", -1, &stmt,
                       nullptr);
    qint64 n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        n += sqlite3_column_int64(stmt, 0);
        for (int col = 1; col < 7; ++col)
            n += sqlite3_column_bytes(stmt, col);
    }
    sqlite3_finalize(stmt);
}

// Drops the connection's page cache, so that the next read takes every
// page from the file and decrypts it again, as the first opening of the
// window in a run does (without timing the key derivation of an open).
void DropPageCache()
{
    sqlite3_db_release_memory(App().Database.handle());
}
} // namespace

BENCH_CASE("inventory: open the window", Products)
{
    App().Database.open(bench::SharedShop(), store::DatabasePassword());
    const double cold = bench::Measure(QStringLiteral("window, empty page cache"), [] {
        DropPageCache();
        OpenInventoryWindow();
    });
    const double coldRaw = bench::Measure(QStringLiteral("raw read, empty page cache"), [] {
        DropPageCache();
        ReadProductTableRaw();
    });
    bench::Compare(QStringLiteral("window, cold"), cold, coldRaw);

    const double warm = bench::Measure(QStringLiteral("window, pages in the cache"), OpenInventoryWindow);
    const double warmRaw = bench::Measure(QStringLiteral("raw read, pages in the cache"), ReadProductTableRaw);
    bench::Compare(QStringLiteral("window, warm"), warm, warmRaw);
    App().Database.close();
}
