// Saving an order's lines and completing the order: the first line makes
// the order's table, a later line only adds its row, and the completion
// writes the customer, the 销售表 row and the stock deduction of every line
// in one transaction; cancelling an order drops its table.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/sales/OrderBook.h"
#include "core/sales/OrderTable.h"
#include "core/sales/PickerState.h"
#include "core/store/Database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

namespace {

constexpr int LinesPerOrder = 50;
const QString Customer = QStringLiteral("客户5"); // a known customer, as most orders have

// The line every case saves: the raw baselines write the same values.
const OrderLine Line{Customer,
                     QStringLiteral("螺丝"),
                     QStringLiteral("M6"),
                     QStringLiteral("2"),
                     QStringLiteral("个"),
                     QStringLiteral("3"),
                     QStringLiteral("6"),
                     {},
                     QDate(2026, 5, 15)};

SalesOrder FiftyLineOrder(int number, QRandomGenerator &rng)
{
    SalesOrder order;
    for (int i = 0; i < LinesPerOrder; ++i)
        order.PendingStockLines.append(
            {qint32(1 + rng.bounded(bench::CurrentShopSize().products)), QStringLiteral("2")});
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
    sqlite3_prepare_v2(db, "insert into [销售表]([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)", -1,
                       &sale, nullptr);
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

// An order table as the program makes it.
QByteArray RawCreateTable(int number)
{
    return "create table [" + QByteArray::number(number)
        + "] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT,[提货厂商] TEXT,[商品名称] TEXT,[规格] TEXT,"
          "[出库数量] TEXT,[单位] TEXT,[售价] TEXT,[总金额] TEXT,[备注] TEXT,[出货日期] DATE)";
}

// The sample line's insert into order table `number`.
QByteArray RawInsertLine(int number)
{
    return "insert into [" + QByteArray::number(number)
        + "] ([提货厂商],[商品名称],[规格],[出库数量],[单位],[售价],[总金额],[备注],[出货日期]) "
          "values ('客户5','螺丝','M6','2','个','3','6','','2026-05-15')";
}

// The first line of an order through the bare SQLite interface: the order's
// table made and the line inserted in one transaction, as SQLite does it
// alone (the insert writes the table's counter row into sqlite_sequence).
bool RawFirstLine(sqlite3 *db, int number)
{
    const QByteArray create = RawCreateTable(number);
    const QByteArray insert = RawInsertLine(number);
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

} // namespace

// The first line of a new order, as the user saves it: the order's table is
// made and the line stored, committed to the file. Each run is the first
// line of another order, so every run makes a table.
BENCH_CASE("sales: save the first line of an order", Orders)
{
    QTemporaryDir dir;
    store::Database db;
    bench::OpenShopCopy(dir.path(), db);
    PickerState pick;
    pick.PickedProductId = 1;
    pick.PickedProductName = QStringLiteral("螺丝");
    pick.PickedProductStock = QStringLiteral("1000000");
    pick.PickedProductCost = QStringLiteral("2");
    LineEntry entry;
    entry.line = Line;
    int number = 2000000;

    const double ours = bench::Measure(
        QStringLiteral("SaveOrderLine, first line"),
        [&] {
            SalesOrder order;
            entry.orderNumber = QString::number(++number);
            if (WriteOrderLine(db, order, entry, pick).result != SaveResult::Saved)
                qFatal("first line not saved");
        },
        7);
    const double raw = bench::Measure(
        QStringLiteral("raw create table and insert"),
        [&] {
            if (!RawFirstLine(db.handle(), ++number))
                qFatal("raw first line failed");
        },
        7);
    bench::Compare(QStringLiteral("first line"), ours, raw);
}

BENCH_CASE("sales: complete an order of 50 lines", Orders)
{
    // A copy of the shop: the completed orders stay in it.
    QTemporaryDir dir;
    store::Database db;
    bench::OpenShopCopy(dir.path(), db);
    QRandomGenerator rng(7);
    int number = 1000000;

    const double ours = bench::Measure(
        QStringLiteral("CompleteOrder"),
        [&] {
            SalesOrder order = FiftyLineOrder(++number, rng);
            if (WriteOrderCompletion(db, order, Customer).step != CompletionOutcome::Completed)
                qFatal("completion failed");
        },
        20);
    const double raw = bench::Measure(
        QStringLiteral("raw SQLite transaction"),
        [&] {
            if (!RawCompletion(db.handle(), FiftyLineOrder(++number, rng)))
                qFatal("raw completion failed");
        },
        20);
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
    if (!ours.create() || !ours.append(Line))
        qFatal("order table not made");
    // In one open transaction: the file's sync would hide the insert itself.
    sqlite3 *raw = db.handle();
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    const double measured = bench::Measure(
        QStringLiteral("OrderTable::append"),
        [&] {
            if (!ours.append(Line))
                qFatal("line not saved");
        },
        50);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    // The baseline's table made and given its first line as ours was, and
    // its lines added in a transaction of their own as ours were.
    const QByteArray insertSql = RawInsertLine(1000002);
    sqlite3_exec(raw, (RawCreateTable(1000002) + ";" + insertSql).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(raw, insertSql.constData(), -1, &insert, nullptr);
    const double baseline = bench::Measure(
        QStringLiteral("raw insert, counter row last"),
        [&] {
            sqlite3_step(insert);
            sqlite3_reset(insert);
        },
        50);
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    bench::Compare(QStringLiteral("later line"), measured, baseline);
}

// 取消订单 on an order of one line: the order's table is dropped. Each run
// cancels another order, its first line saved untimed just before.
BENCH_CASE("sales: cancel an order", Orders)
{
    QTemporaryDir dir;
    store::Database db;
    bench::OpenShopCopy(dir.path(), db);
    int number = 2000000;
    const auto saveFirstLine = [&](int orderNumber) {
        if (!RawFirstLine(db.handle(), orderNumber))
            qFatal("first line not saved");
    };
    SalesOrder order;
    const double ours = bench::Measure(
        QStringLiteral("CancelOrder"),
        [&] {
            order = SalesOrder();
            order.OrderNumber = QString::number(++number);
            order.PendingStockLines.append({1, QStringLiteral("2")});
            saveFirstLine(number);
        },
        [&] {
            if (!WriteOrderCancellation(db, order))
                qFatal("order not cancelled");
        },
        7);
    const double raw = bench::Measure(
        QStringLiteral("raw drop table"), [&] { saveFirstLine(++number); },
        [&] {
            const QByteArray drop = "drop table [" + QByteArray::number(number) + "]";
            if (sqlite3_exec(db.handle(), drop.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                qFatal("raw drop failed");
        },
        7);
    bench::Compare(QStringLiteral("cancel"), ours, raw);
}
