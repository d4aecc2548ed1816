// The sales list's search by date over every order table of the shop: the
// first line of every order table is read, beside the same reads through
// the bare SQLite interface; the first search of a run with and without the
// read of the dates while the login shows and when idle after it; and the
// sales list of the order just completed, as the sales window opens it on a
// Yes.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/reports/SalesList.h"
#include "core/sales/OrderDates.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "ui/reports/SalesListWindow.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <future>
#include <thread>

namespace {

// The program's work the raw way: the order tables listed, then the first
// line's date of 500 tables read by one statement, as the program batches
// them.
int RawOrdersOfDay(sqlite3 *db, const QByteArray &day)
{
    QList<QByteArray> tables;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type='table' order by rowid", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
        const QByteArray table(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
        bool number = !table.isEmpty();
        for (const char c : table)
            number = number && c >= '0' && c <= '9';
        if (number)
            tables << table;
    }
    sqlite3_finalize(list);
    constexpr int TablesPerStatement = OrderDatesReadAtOnce;
    int found = 0;
    for (qsizetype from = 0; from < tables.size(); from += TablesPerStatement) {
        const qsizetype to = std::min(tables.size(), from + TablesPerStatement);
        QByteArray sql = "select ";
        for (qsizetype i = from; i < to; ++i) {
            if (i > from)
                sql += ',';
            sql += "(select [出货日期] from \"" + tables[i] + "\" order by [编号] limit 1)";
        }
        sqlite3_stmt *dates = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &dates, nullptr);
        if (sqlite3_step(dates) == SQLITE_ROW) {
            for (int column = 0; column < int(to - from); ++column) {
                const auto *date = reinterpret_cast<const char *>(sqlite3_column_text(dates, column));
                found += date && day == date;
            }
        }
        sqlite3_finalize(dates);
    }
    return found;
}

} // namespace

BENCH_CASE("sales list: orders of a day", Orders)
{
    store::Database db;
    const QDate day(2026, 5, 15);
    // Each run opens the file afresh: the search reads every order's date,
    // from a cold page cache, as the raw reads below do.
    const double measured = bench::Measure(
        QStringLiteral("OrdersOfDay, every date read"),
        [&] { db.open(bench::SharedShop(), store::DatabasePassword()); }, [&] { OrdersOfDay(db, day); }, 3);
    bench::Measure(
        QStringLiteral("OrdersOfDay, the dates held"), [&] { OrdersOfDay(db, day); }, 3);
    db.close();

    sqlite3 *raw = nullptr;
    const auto rawOpen = [&] {
        sqlite3_close(raw);
        sqlite3_open_v2(QFile::encodeName(bench::SharedShop()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray key = store::DatabasePassword();
        sqlite3_key(raw, key.constData(), int(key.size()));
        sqlite3_exec(raw, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    };
    const double baseline = bench::Measure(
        QStringLiteral("raw SQLite, every date read"), rawOpen, [&] { RawOrdersOfDay(raw, "2026-05-15"); }, 3);
    sqlite3_close(raw);
    bench::Compare(QStringLiteral("OrdersOfDay, every date read"), measured, baseline);
}

BENCH_CASE("sales list: first search after the login's idle fill", Orders)
{
    store::Database db;
    const QDate day(2026, 5, 15);
    const auto reopen = [&] { db.open(bench::SharedShop(), store::DatabasePassword()); };
    bench::Measure(QStringLiteral("first search, no idle fill"), reopen, [&] { OrdersOfDay(db, day); });
    double longestSlice = 0;
    bench::Measure(QStringLiteral("idle fill, every slice"), reopen, [&] {
        QElapsedTimer slice;
        bool more = true;
        while (more) {
            slice.start();
            more = ReadOrderDatesSlice(db);
            longestSlice = std::max(longestSlice, slice.nsecsElapsed() / 1e6);
        }
    });
    QTextStream(stdout)
        << QStringLiteral("  longest idle slice                             : %1 ms\n").arg(longestSlice, 0, 'f', 1);
    // As the program starts: the dates are read ahead while the login
    // shows; somebody logs in after a second and searches at once, before
    // any idle slice.
    bench::Measure(
        QStringLiteral("first search, logged in 1 s after the login showed"),
        [&] {
            db.open(bench::SharedShop(), store::DatabasePassword(), store::Database::Check::StructureOnly);
            OrderDatesAhead ahead(db);
            std::future<void> worker = std::async(std::launch::async, [&] {
                store::FixedTablesReadThrough(db.handle());
                ahead.readUntilStopped();
            });
            std::this_thread::sleep_for(std::chrono::seconds(1));
            ahead.stop();
            worker.get();
            ahead.handOver();
        },
        [&] { OrdersOfDay(db, day); });
    bench::Measure(
        QStringLiteral("first search after the idle fill"),
        [&] {
            reopen();
            while (ReadOrderDatesSlice(db)) {}
        },
        [&] { OrdersOfDay(db, day); });
}

BENCH_CASE("sales list: the order just completed (answer Yes)", Orders)
{
    App().Database.open(bench::SharedShop(), store::DatabasePassword());
    // The report reads the order's lines through the start-up's connection.
    App().ReportConnectionString = store::BuildConnectionString(bench::SharedShop(), store::DatabasePassword());
    const QString lastOrder = store::ListOrderTables(App().Database).constLast();
    const auto open = [&] {
        SalesListWindow window(lastOrder);
        window.show();
        QApplication::processEvents();
    };
    bench::Measure(QStringLiteral("sales list window, no idle fill"), open);
    // As after the login: the idle slices have listed the order tables.
    while (ReadOrderDatesSlice(App().Database)) {}
    bench::Measure(QStringLiteral("sales list window after the idle fill"), open);
    App().ReportConnectionString.clear();
    App().Reports.release();
    App().Database.close();
}
