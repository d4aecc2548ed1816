// Completing a sales order: the customer, the 销售表 row and the stock
// deduction of every line in one transaction.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/sales/OrderBook.h"
#include "core/sales/OrderTable.h"
#include "core/store/Database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

namespace {

constexpr int LinesPerOrder = 50;
const QString Customer = QStringLiteral("客户5"); // a known customer, as most orders have

SalesOrder FiftyLineOrder(int number, QRandomGenerator &rng)
{
    SalesOrder order;
    for (int i = 0; i < LinesPerOrder; ++i)
        order.PendingStockLines.append({qint32(1 + rng.bounded(bench::CurrentShopSize().products)), QStringLiteral("2")});
    order.OrderNumber = QString::number(number);
    order.RunningAmount = 600;
    order.RunningProfit = 150;
    order.LastLineDate = QStringLiteral("2026-5-15");
    return order;
}

// The same reads and writes through the bare SQLite interface, with each
// statement prepared once.
bool RawCompletion(sqlite3 *db, const SalesOrder &order)
{
    sqlite3_stmt *customer = nullptr, *sale = nullptr, *read = nullptr, *write = nullptr;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "select 1 from [提货商] where [提货商名称]=? limit 1", -1, &customer, nullptr);
    const QByteArray name = Customer.toUtf8();
    sqlite3_bind_text(customer, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(customer) == SQLITE_ROW;
    sqlite3_prepare_v2(db, "insert into [销售表]([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
                       -1, &sale, nullptr);
    sqlite3_bind_text(sale, 1, "2026-05-15", -1, SQLITE_STATIC);
    sqlite3_bind_int64(sale, 2, order.OrderNumber.toLongLong());
    sqlite3_bind_text(sale, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(sale, 4, "600", -1, SQLITE_STATIC);
    sqlite3_bind_text(sale, 5, "150", -1, SQLITE_STATIC);
    ok = ok && sqlite3_step(sale) == SQLITE_DONE;
    sqlite3_prepare_v2(db, "select [库存量] from [库存表] where [编号]=?", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "update [库存表] set [库存量]=? where [编号]=?", -1, &write, nullptr);
    for (const PendingStockLine &line : order.PendingStockLines) {
        sqlite3_bind_int64(read, 1, line.ProductId);
        const double stock = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_double(read, 0) : 0.0;
        sqlite3_reset(read);
        sqlite3_bind_double(write, 1, stock - 2);
        sqlite3_bind_int64(write, 2, line.ProductId);
        ok = ok && sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
    }
    for (sqlite3_stmt *stmt : {customer, sale, read, write})
        sqlite3_finalize(stmt);
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

} // namespace

BENCH_CASE("sales: complete an order of 50 lines", Orders)
{
    // A copy of the shop: the completed orders stay in it.
    QTemporaryDir dir;
    store::Database db;
    bench::OpenShopCopy(dir.path(), db);
    QRandomGenerator rng(7);
    int number = 1000000;

    const double ours = bench::Measure(QStringLiteral("CompleteOrder"), [&] {
        SalesOrder order = FiftyLineOrder(++number, rng);
        if (CompleteOrder(db, order, Customer).step != CompletionOutcome::Completed)
            qFatal("completion failed");
    }, 20);
    const double raw = bench::Measure(QStringLiteral("raw SQLite transaction"), [&] {
        if (!RawCompletion(db.handle(), FiftyLineOrder(++number, rng)))
            qFatal("raw completion failed");
    }, 20);
    bench::Compare(QStringLiteral("CompleteOrder"), ours, raw);
}

// A later line of an order on a shop with many past orders: the insert
// finds the order's counter in sqlite_sequence, beside the same insert on
// a table whose counter row SQLite keeps last (as it writes it itself).
BENCH_CASE("sales: save a later line of an order", Orders)
{
    QTemporaryDir dir;
    store::Database db;
    bench::OpenShopCopy(dir.path(), db);
    OrderTable ours(db, QStringLiteral("1000001"));
    const OrderLine line{Customer, QStringLiteral("螺丝"), QStringLiteral("M6"), QStringLiteral("2"),
                         QStringLiteral("个"), QStringLiteral("3"), QStringLiteral("6"), {}, QDate(2026, 5, 15)};
    if (!ours.create() || !ours.append(line))
        qFatal("order table not made");
    // In one open transaction: the file's sync would hide the insert itself.
    sqlite3 *raw = db.handle();
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    const double measured = bench::Measure(QStringLiteral("OrderTable::append"), [&] {
        if (!ours.append(line))
            qFatal("line not saved");
    }, 50);
    sqlite3_exec(raw, "create table [1000002] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT,[商品名称] TEXT);"
                      "insert into [1000002] ([商品名称]) values ('螺丝')", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(raw, "insert into [1000002] ([商品名称]) values ('螺丝')", -1, &insert, nullptr);
    const double baseline = bench::Measure(QStringLiteral("raw insert, counter row last"), [&] {
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }, 50);
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    bench::Compare(QStringLiteral("later line"), measured, baseline);
}
