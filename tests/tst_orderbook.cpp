// The order book without its window: the checks of a line, saving it into
// the order's table, completing the order in one transaction and cancelling it.

#include "TestSupport.h"

#include "core/admin/Maintenance.h"
#include "core/reports/SalesList.h"
#include "core/sales/OrderBook.h"
#include "core/sales/OrderDates.h"
#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QFile>
#include <QTest>
#include <cmath>
#include <future>

namespace {

const QString Screw = QStringLiteral("螺丝");

// Helper that pairs a TestShop with the picker state the sales window would hold. Every save goes
// through WriteOrderLine into App().Order, so successive saves build up one order. The number
// defaults to "7", which is why the tests look for OrderTable "7".
struct Sale {
    TestShop &shop;
    PickerState pick;
    QString number = QStringLiteral("7");

    // Picks a product as the sales window's picker records it.
    void pickProduct(int id)
    {
        // Reads the product's row by id and keeps its name, stock and purchase price as text, the
        // form in which the line checks and the stock label later use them.
        store::Recordset rs = App().Database.query("select * from [库存表] where [编号]=?", {id});
        pick.PickedProductId = id;
        pick.PickedProductName = rs.field("商品名称").text();
        pick.PickedProductStock = rs.field("库存量").text();
        pick.PickedProductCost = rs.field("进价").text();
    }

    // Builds a line with a fixed customer, spec, unit and the date 2026-3-9. A missing amount
    // stays a null string. The stock label is the picked stock text plus the unit, so a stock of 5
    // gives "5个".
    LineEntry entry(const QString &quantity, const QString &price = "2", const QString &amount = {}) const
    {
        LineEntry e;
        e.line = {"老王", pick.PickedProductName, "M6", quantity, "个", price, amount.isNull() ? QString() : amount,
                  "",     QDate(2026, 3, 9)};
        e.stockLabel = pick.PickedProductStock + "个";
        e.orderNumber = number;
        return e;
    }

    SaveResult save(const QString &quantity, const QString &price = "2", const QString &amount = {})
    {
        // Returns only the SaveResult and drops the refusal reason; tests that need the reason
        // call WriteOrderLine themselves.
        return WriteOrderLine(App().Database, App().Order, entry(quantity, price, amount), pick).result;
    }

    // One piece of the picked product as the first line of order `orderNumber` on `date`.
    SaveResult saveOn(const QString &orderNumber, const QDate &date)
    {
        // Changes the helper's number for good, so later save() calls go on under the same order
        // number.
        number = orderNumber;
        LineEntry e = entry("1");
        // Only the date of this line changes; every other field comes from entry().
        e.line.date = date;
        return WriteOrderLine(App().Database, App().Order, e, pick).result;
    }
};

// True only when the completion reaches Completed. The customer is fixed because these tests care
// only about the dates and numbers of orders.
bool CompleteSale()
{
    return WriteOrderCompletion(App().Database, App().Order, "老王").step == CompletionOutcome::Completed;
}

// Checks sqlite_master instead of counting rows, because one completion case drops the table
// before completing.
bool salesTableExists(TestShop &shop)
{
    return shop.scalar("select count(*) from sqlite_master where name='销售表'").toInt() == 1;
}

int salesRows(TestShop &shop)
{
    // Returns 0 when the table is gone, so the rollback checks can count sales rows in every data
    // row.
    return salesTableExists(shop) ? shop.count("销售表") : 0;
}

} // namespace

// Each slot builds its own TestShop, but all of them read and write the shared App().Database and
// App().Order.
class OrderBookTest : public QObject {
    Q_OBJECT
private slots:
    void lineChecks_data();
    void lineChecks();
    void pendingLinesCountAgainstThePickedStock();
    void totalsAddEachLineTruncated_data();
    void totalsAddEachLineTruncated();
    void lineLeavingTheTotalsRangeIsRefused_data();
    void lineLeavingTheTotalsRangeIsRefused();
    void firstLineCreatesTheOrderTable();
    void leftoverTableIsEmptiedButAnEmptyOneIsUsed();
    void completionRecordsDeductsAndRegisters();
    void completionWithoutCustomerRegistersNobody();
    void completionOfManyProductsDeductsEach();
    void stockLeftIsRoundedToTheTypedPrecision_data();
    void stockLeftIsRoundedToTheTypedPrecision();
    void stockLabelLeavesOutThePendingLines();
    void numberCompletedElsewhereIsNotReused();
    void failedStepRollsTheWholeCompletionBack_data();
    void failedStepRollsTheWholeCompletionBack();
    void completionWithoutPendingLinesWritesNothing();
    void cancelDropsTheTableAndTheNumberIsUsedAgain();
    void newOrdersCounterIsFoundFirst();
    void ordersOfADayFollowTheProgramsOwnWrites();
    void ordersOfADayStayRightWhileTheirDatesAreRead_data();
    void ordersOfADayStayRightWhileTheirDatesAreRead();
    void datesReadAheadBesideTheOwnersReads();
};

void OrderBookTest::lineChecks_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("expected");
    // LineCheck values are stored as ints so they can be test-table columns; lineChecks casts the
    // refusal back to int to compare.
    const int passed = int(LineCheck::Passed), product = int(LineCheck::Product), quantity = int(LineCheck::Quantity),
              price = int(LineCheck::Price), totals = int(LineCheck::TotalsOutOfRange);
    // Picked stock: 5.
    QTest::newRow("whole stock") << Screw << "5个"
                                 << "5"
                                 << "2" << passed;
    // 5.00000005 against a stock of 5 passes, while 5.001 in the next row is refused, so the stock
    // check allows a small tolerance above the stock.
    QTest::newRow("within tolerance") << Screw << "5个"
                                      << "5.00000005"
                                      << "2" << passed;
    QTest::newRow("above stock") << Screw << "5个"
                                 << "5.001"
                                 << "2" << quantity;
    // Zero, empty, non-numeric and negative quantities all give the Quantity refusal.
    QTest::newRow("zero") << Screw << "5个"
                          << "0"
                          << "2" << quantity;
    QTest::newRow("empty quantity") << Screw << "5个"
                                    << ""
                                    << "2" << quantity;
    QTest::newRow("not a number") << Screw << "5个"
                                  << "abc"
                                  << "2" << quantity;
    QTest::newRow("negative quantity") << Screw << "5个"
                                       << "-1"
                                       << "2" << quantity;
    // An empty price passes, so the price may be left blank.
    QTest::newRow("empty price") << Screw << "5个"
                                 << "1"
                                 << "" << passed;
    // -0.00000005 is taken as zero and passes, while -0.01 in the next row is refused as a
    // negative price.
    QTest::newRow("price just below zero") << Screw << "5个"
                                           << "1"
                                           << "-0.00000005" << passed;
    QTest::newRow("negative price") << Screw << "5个"
                                    << "1"
                                    << "-0.01" << price;
    // An empty product name gives the Product refusal before the quantity is looked at.
    QTest::newRow("no product") << ""
                                << "5个"
                                << "1"
                                << "2" << product;
    // These two stock labels replace a stock figure, and with either one the product is refused
    // even though its name matches the pick.
    QTest::newRow("no such product") << Screw << "没有此商品"
                                     << "1"
                                     << "2" << product;
    QTest::newRow("no stock") << Screw << "没有库存"
                              << "1"
                              << "2" << product;
    // The typed name must match the picked product's name; a different name is refused.
    QTest::newRow("another name than the pick") << "螺母"
                                                << "5个"
                                                << "1"
                                                << "2" << product;
    // Quantity 9 is above the stock and price -1 is negative; Quantity is reported, so the
    // quantity check runs before the price check.
    QTest::newRow("checks run in order") << Screw << "5个"
                                         << "9"
                                         << "-1" << quantity;
    // The totals are 32-bit; the product's purchase price is 1.
    QTest::newRow("largest amount the totals hold") << Screw << "5个"
                                                    << "1"
                                                    << "2147483647" << passed;
    // 3000000000 is above 2147483647, the largest 32-bit int, so the line would push the amount
    // total out of range.
    QTest::newRow("amount beyond the totals") << Screw << "5个"
                                              << "1"
                                              << "3000000000" << totals;
    // 2147483648 is exactly one past the int maximum; the row above it, at 2147483647, still
    // passes.
    QTest::newRow("one yuan beyond the totals") << Screw << "5个"
                                                << "1"
                                                << "2147483648" << totals;
    // Each price fits, but 5 × 500000000 = 2500000000 does not, so the check looks at the line
    // amount, not the price alone.
    QTest::newRow("amount beyond, many pieces") << Screw << "5个"
                                                << "5"
                                                << "500000000" << totals;
}

void OrderBookTest::lineChecks()
{
    QFETCH(QString, product);
    QFETCH(QString, label);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(int, expected);
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5));
    // The amount is computed from quantity and price with LineAmountText, as the window fills it
    // in. The product and label are then overridden while the pick stays on the screw.
    LineEntry entry = sale.entry(quantity, price, LineAmountText(quantity, price));
    entry.line.product = product;
    entry.stockLabel = label;

    // Called directly rather than through save() so the refusal reason can be compared too; a
    // saved line reports Passed.
    const SaveOutcome outcome = WriteOrderLine(App().Database, App().Order, entry, sale.pick);
    QCOMPARE(int(outcome.refusal), expected);
    QCOMPARE(outcome.result, expected == int(LineCheck::Passed) ? SaveResult::Saved : SaveResult::Refused);
    // A refused line leaves no trace: no table for order 7, no order in progress and no last line
    // date.
    if (expected != int(LineCheck::Passed)) {
        QVERIFY(!OrderTable(App().Database, "7").exists());
        QVERIFY(!App().Order.inProgress());
        QVERIFY(App().Order.LastLineDate.isEmpty());
    }
}

void OrderBookTest::pendingLinesCountAgainstThePickedStock()
{
    TestShop shop;
    Sale sale{shop, {}};
    const int nut = shop.addProduct("螺母", "", "个", 5);
    sale.pickProduct(nut);
    // The nut's 4 pieces stay pending, but only lines of the picked product count against that
    // product's stock.
    QCOMPARE(sale.save("4"), SaveResult::Saved); // another product's line: not counted
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5));
    QCOMPARE(sale.save("3"), SaveResult::Saved);

    // 3 already pending plus 4 more is 7, above the stock of 5.
    QVERIFY(!QuantityFitsStock("4", sale.pick, App().Order)); // 3 + 4 of 5
    QCOMPARE(sale.save("4"), SaveResult::Refused);
    // 3 + 2 = 5 uses the whole stock and still fits.
    QVERIFY(QuantityFitsStock("2", sale.pick, App().Order));
    QCOMPARE(sale.save("2"), SaveResult::Saved);
    // With 5 of 5 pending, even 0.001 is beyond the tolerance.
    QVERIFY(!QuantityFitsStock("0.001", sale.pick, App().Order));
    // Nut 4, screw 3 and screw 2 are pending; the refused line added nothing.
    QCOMPARE(App().Order.PendingStockLines.size(), 3);

    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, "老王").step, CompletionOutcome::Completed);
    // The screw is deducted 5 - 3 - 2 = 0 and the nut 5 - 4 = 1, each against its own row.
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {sale.pick.PickedProductId}).toDouble(), 0.0);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {nut}).toDouble(), 1.0);
}

void OrderBookTest::totalsAddEachLineTruncated_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("addedAmount");
    QTest::addColumn<int>("addedProfit");
    // 10.5 × 3 = 31.5 adds 31 to the amount total; profit 31.5 - 8 × 3 = 7.5 adds 7.
    QTest::newRow("profit 7.5") << "10.5"
                                << "8"
                                << "3"
                                << "31.5" << 31 << 7;
    // Amount 7.5 adds 7; profit 7.5 - 12 = -4.5 adds -4, so truncation goes toward zero, not down
    // to -5.
    QTest::newRow("loss 4.5") << "5"
                              << "8"
                              << "1.5"
                              << "7.5" << 7 << -4;
    // The amount total takes the typed -4.5 and adds -4, but the profit adds 0. The profit is
    // therefore worked from price and cost times quantity (-0.00000005 × 1 - 0 truncates to 0),
    // not from the typed amount.
    QTest::newRow("negative amount") << "-0.00000005"
                                     << "0"
                                     << "1"
                                     << "-4.5" << -4 << 0;
    // No price and no amount add 0 to the amount, while the cost still counts: 0 - 1 × 2 adds -2
    // to the profit.
    QTest::newRow("no price") << ""
                              << "1"
                              << "2"
                              << "" << 0 << -2;
    // A plain double product of 1.15 and 100 falls just below 115 and would truncate to 114. Both
    // totals must get 115, so the product is worked in decimal.
    QTest::newRow("1.15 x 100 is 115") << "1.15"
                                       << "0"
                                       << "100"
                                       << "115" << 115 << 115;
}

void OrderBookTest::totalsAddEachLineTruncated()
{
    QFETCH(QString, price);
    QFETCH(QString, cost);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(int, addedAmount);
    QFETCH(int, addedProfit);
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 1000, cost));
    // Starting totals of 100 and 10, a pending line and an existing table make this an order in
    // progress, so the save adds to the totals already there.
    App().Order.RunningAmount = 100;
    App().Order.RunningProfit = 10;
    App().Order.PendingStockLines = {{sale.pick.PickedProductId, "1"}}; // an order in progress
    OrderTable(App().Database, "7").create();

    QCOMPARE(sale.save(quantity, price, amount), SaveResult::Saved);
    QCOMPARE(App().Order.RunningAmount, 100 + addedAmount);
    QCOMPARE(App().Order.RunningProfit, 10 + addedProfit);
}

void OrderBookTest::lineLeavingTheTotalsRangeIsRefused_data()
{
    QTest::addColumn<int>("runningAmount");
    QTest::addColumn<int>("runningProfit");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("price");
    // 2147483000 + 1000 goes past 2147483647; the profit row below does the same with the profit
    // total.
    QTest::newRow("amount added to the total") << 2147483000 << 0 << "0"
                                               << "1000";
    QTest::newRow("profit added to the total") << 0 << 2147483000 << "0"
                                               << "1000";
    // Price 1 against cost 3000000000 gives a loss below -2147483648 even with both totals at
    // zero.
    QTest::newRow("loss beyond the range alone") << 0 << 0 << "3000000000"
                                                 << "1";
    // -2147483000 plus a loss of 1 - 1001 = -1000 gives -2147484000, below the int minimum.
    QTest::newRow("loss added to the total") << 0 << -2147483000 << "1001"
                                             << "1";
}

void OrderBookTest::lineLeavingTheTotalsRangeIsRefused()
{
    QFETCH(int, runningAmount);
    QFETCH(int, runningProfit);
    QFETCH(QString, cost);
    QFETCH(QString, price);
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 1000, "0"));
    // A first line at cost 0 starts the order, so the refused line below meets an order in
    // progress whose table holds one line.
    QCOMPARE(sale.save("1", "1", "1"), SaveResult::Saved);
    // Only the picker's cost changes; the profit check takes the cost from the pick, not from the
    // product's row.
    sale.pick.PickedProductCost = cost;
    App().Order.RunningAmount = runningAmount;
    App().Order.RunningProfit = runningProfit;

    const SaveOutcome outcome = WriteOrderLine(App().Database, App().Order,
                                               sale.entry("1", price, LineAmountText("1", price)), sale.pick);
    // A line refused for range changes neither the totals, the pending lines nor the order's
    // table.
    QCOMPARE(outcome.result, SaveResult::Refused);
    QCOMPARE(outcome.refusal, LineCheck::TotalsOutOfRange);
    QCOMPARE(App().Order.RunningAmount, runningAmount);
    QCOMPARE(App().Order.RunningProfit, runningProfit);
    QCOMPARE(App().Order.PendingStockLines.size(), 1);
    QCOMPARE(OrderTable(App().Database, "7").lines().size(), 1);
}

void OrderBookTest::firstLineCreatesTheOrderTable()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5, "1.5"));
    // Set so the test can show that a new first line clears JustCompleted.
    App().Order.JustCompleted = true; // the order before was just completed
    LineEntry entry = sale.entry("2", "3.5", "7");
    // Quotes and SQL text in the customer and remark must come back exactly, and the other table
    // still holds its single row afterwards.
    entry.line.customer = "O'Brien\"; DROP TABLE [库存表]; --";
    entry.line.remark = "它's 好";

    QCOMPARE(WriteOrderLine(App().Database, App().Order, entry, sale.pick).result, SaveResult::Saved);
    const QList<OrderLine> lines = OrderTable(App().Database, "7").lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].customer, entry.line.customer);
    QCOMPARE(lines[0].remark, entry.line.remark);
    QCOMPARE(lines[0].quantity, QString("2"));
    QCOMPARE(lines[0].amount, QString("7"));
    QCOMPARE(lines[0].date, QDate(2026, 3, 9));
    QCOMPARE(shop.count("库存表"), 1);

    const SalesOrder &order = App().Order;
    QCOMPARE(order.OrderNumber, QString("7"));
    QCOMPARE(order.JustCompleted, false);
    // The last line date is kept without zero padding, as "2026-3-9".
    QCOMPARE(order.LastLineDate, QString("2026-3-9"));
    // The amount total takes the typed 7; the profit is 3.5 × 2 - 1.5 × 2 = 4.
    QCOMPARE(order.RunningAmount, 7);
    QCOMPARE(order.RunningProfit, 4);
    QCOMPARE(order.PendingStockLines.size(), 1);
    QCOMPARE(order.PendingStockLines[0].ProductId, sale.pick.PickedProductId);
    QCOMPARE(order.PendingStockLines[0].Quantity, QString("2"));

    // An order number that is no number names no table.
    sale.number = "7; DROP TABLE [库存表]";
    // Resetting the order makes the next save a first line, which must create the table for the
    // bad number.
    App().Order = {};
    // A number that is not purely digits gets no table, and the save reports TableNotCreated.
    QCOMPARE(sale.save("1"), SaveResult::TableNotCreated);
    QCOMPARE(shop.count("库存表"), 1);
}

void OrderBookTest::leftoverTableIsEmptiedButAnEmptyOneIsUsed()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 50));
    // Left by a run that ended while order 7 was entered.
    OrderTable leftover(App().Database, "7");
    QVERIFY(leftover.create());
    // The leftover line of an earlier run must not survive into order 7.
    QVERIFY(leftover.append({"旧", "旧货", "", "9", "", "", "99", "", QDate(2026, 1, 1)}));

    // The first line empties the leftover table; the second line is appended, so only the order's
    // two lines remain, in order.
    QCOMPARE(sale.save("1"), SaveResult::Saved);
    QCOMPARE(sale.save("2"), SaveResult::Saved); // the order's own lines stay
    QList<OrderLine> lines = leftover.lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].quantity, QString("1"));
    QCOMPARE(lines[1].quantity, QString("2"));

    // An empty table of the next number (a first insert that failed) is used.
    QVERIFY(WriteOrderCancellation(App().Database, App().Order));
    QVERIFY(leftover.create());
    QCOMPARE(sale.save("3"), SaveResult::Saved);
    QCOMPARE(leftover.lines().size(), 1);
}

void OrderBookTest::completionRecordsDeductsAndRegisters()
{
    TestShop shop;
    // A known customer exists beforehand, so the final count of 2 shows O'Brien was added only
    // once.
    shop.exec("insert into [提货商] ([提货商名称]) values ('老客户')");
    Sale sale{shop, {}};
    const int nut = shop.addProduct("螺母", "", "个", 10, "1");
    sale.pickProduct(nut);
    QCOMPARE(sale.save("2.5", "3", "7.5"), SaveResult::Saved);
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5, "1"));
    QCOMPARE(sale.save("3", "2", "6"), SaveResult::Saved);
    const QString customer = "O'Brien";

    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, customer).step, CompletionOutcome::Completed);
    QCOMPARE(shop.count("销售表"), 1);
    store::Recordset row = App().Database.query("select * from [销售表]");
    // The sales row takes its date from the order's last line date, 2026-3-9.
    QCOMPARE(row.field("日期").date(), QDate(2026, 3, 9));
    QCOMPARE(row.field("订单号").whole(), 7);
    QCOMPARE(row.field("客户名称").text(), customer);
    QCOMPARE(row.field("总金额").text(), QString("13"));
    QCOMPARE(row.field("利润额").text(), QString("8")); // 5 + 3
    // Each product is deducted by its own pending lines: nut 10 - 2.5 = 7.5 and screw 5 - 3 = 2.
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {nut}).toDouble(), 7.5);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {sale.pick.PickedProductId}).toDouble(), 2.0);
    QCOMPARE(shop.scalar("select count(*) from [提货商] where [提货商名称]=?", {customer}).toInt(), 1);

    const SalesOrder &order = App().Order;
    // After completion the totals are zeroed and nothing is pending, but the number stays 7 and
    // JustCompleted is set.
    QVERIFY(!order.inProgress());
    QCOMPARE(order.JustCompleted, true);
    QCOMPARE(order.OrderNumber, QString("7"));
    QCOMPARE(order.RunningAmount, 0);
    QCOMPARE(order.RunningProfit, 0);
    QVERIFY(OrderTable(App().Database, "7").exists()); // kept: the order's list reads it

    // A known customer is not entered twice.
    sale.number = "8";
    sale.pickProduct(nut);
    QCOMPARE(sale.save("1"), SaveResult::Saved);
    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, customer).step, CompletionOutcome::Completed);
    // The second completion with the same customer leaves the count at 2, so a known customer is
    // not inserted again.
    QCOMPARE(shop.count("提货商"), 2);
}

void OrderBookTest::completionWithoutCustomerRegistersNobody()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5));
    QCOMPARE(sale.save("1"), SaveResult::Saved);
    // An empty customer registers nobody and leaves the sales row's customer empty.
    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, "").step, CompletionOutcome::Completed);
    QCOMPARE(shop.count("提货商"), 0);
    QCOMPARE(shop.scalar("select [客户名称] from [销售表]").toString(), QString());
}

void OrderBookTest::completionOfManyProductsDeductsEach()
{
    TestShop shop;
    SalesOrder &order = App().Order;
    {
        // The 1200 products are inserted in one transaction. Odd indexes get a pending line of 1
        // and even ones a line of 2.5, so 600 of each.
        store::Transaction tx(App().Database);
        for (int i = 0; i < 1200; ++i) {
            const int id = shop.addProduct(QString("货%1").arg(i), "", "个", 10);
            order.PendingStockLines.append({id, i % 2 ? "1" : "2.5"});
        }
        QVERIFY(tx.commit());
    }
    // The first product now has two pending lines, and both must be deducted.
    order.PendingStockLines.append(order.PendingStockLines.first()); // the first product twice
    // The number and date are set directly, with no saved lines; completion works from these
    // fields and the pending lines.
    order.OrderNumber = "7";
    order.LastLineDate = "2026-3-9";

    QCOMPARE(WriteOrderCompletion(App().Database, order, "").step, CompletionOutcome::Completed);
    // 12000 - 600 × 1 - 600 × 2.5 - 2.5 = 9897.5 in all. The first product, index 0, ends at 10 -
    // 2.5 - 2.5 = 5.
    QCOMPARE(shop.scalar("select sum([库存量]) from [库存表]").toDouble(), 1200 * 10 - 600 * 3.5 - 2.5);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] order by [编号] limit 1").toDouble(), 5.0);
}

void OrderBookTest::stockLeftIsRoundedToTheTypedPrecision_data()
{
    QTest::addColumn<double>("stock");
    QTest::addColumn<QStringList>("sold");
    QTest::addColumn<double>("left");
    // 1 - 1.00000005 is within the tolerance and must be stored as a plain 0, not as a tiny
    // negative.
    QTest::newRow("within the tolerance of the stock") << 1.0 << QStringList{"1.00000005"} << 0.0;
    QTest::newRow("tenths") << 0.3 << QStringList{"0.1"} << 0.2;
    // Three separate lines of 0.1 from 1 must leave exactly 0.7, so no per-line binary error may
    // build up.
    QTest::newRow("tenths, line by line") << 1.0 << QStringList{"0.1", "0.1", "0.1"} << 0.7;
    // 12.5 - 0.125 - 2.255 = 10.12, with three decimals typed.
    QTest::newRow("kilograms") << 12.5 << QStringList{"0.125", "2.255"} << 10.12;
}

// What a sale leaves in stock is the decimal difference, not the binary one
// (0.3 - 0.1 is 0.19999999999999998 in binary).
void OrderBookTest::stockLeftIsRoundedToTheTypedPrecision()
{
    QFETCH(double, stock);
    QFETCH(QStringList, sold);
    QFETCH(double, left);
    TestShop shop;
    const int id = shop.addProduct(Screw, "M6", "个", 0);
    // The fractional stock is written with an update, bound as a double, after the product is
    // added with 0.
    shop.exec("update [库存表] set [库存量]=?", {stock});
    SalesOrder &order = App().Order;
    for (const QString &quantity : sold)
        order.PendingStockLines.append({id, quantity});
    order.OrderNumber = "7";
    order.LastLineDate = "2026-3-9";

    QCOMPARE(WriteOrderCompletion(App().Database, order, "").step, CompletionOutcome::Completed);
    const double stored = shop.scalar("select [库存量] from [库存表]").toDouble();
    // Exact comparison on purpose; a failure prints all 17 significant digits of what was stored.
    QVERIFY2(stored == left, qPrintable(QString::number(stored, 'g', 17)));
    // The == above treats -0.0 and 0.0 as equal; comparing sign bits rejects a stored -0.0.
    QVERIFY(std::signbit(stored) == std::signbit(left));
}

void OrderBookTest::stockLabelLeavesOutThePendingLines()
{
    TestShop shop;
    Sale sale{shop, {}};
    const int nut = shop.addProduct("螺母", "", "个", 5);
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 23));
    // With nothing pending, the stored stock text is returned unchanged.
    QCOMPARE(StockLeftForOrder("23", App().Order, sale.pick.PickedProductId), QString("23"));
    QCOMPARE(sale.save("2.5"), SaveResult::Saved);
    QCOMPARE(sale.save("0.5"), SaveResult::Saved);
    sale.pickProduct(nut);
    QCOMPARE(sale.save("4"), SaveResult::Saved);
    const qint32 screw = App().Order.PendingStockLines.first().ProductId;
    // The screw's two pending lines give 23 - 2.5 - 0.5 = 20; the nut's line is not counted here.
    QCOMPARE(StockLeftForOrder("23", App().Order, screw), QString("20"));
    QCOMPARE(StockLeftForOrder("5", App().Order, nut), QString("1"));
    // An id with no pending line returns the text as stored, even when it is no number.
    QCOMPARE(StockLeftForOrder("abc", App().Order, 999), QString("abc")); // no pending line: as stored
}

// Two runs on one book: the first completes order 1 while the second still
// shows 1 as its next number. The second's first line leaves order 1 as it
// was and starts order 2.
void OrderBookTest::numberCompletedElsewhereIsNotReused()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.number = "1";
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 50));
    // Two SalesOrder values on the one database act as the two runs.
    SalesOrder first;
    QCOMPARE(WriteOrderLine(App().Database, first, sale.entry("3", "2", "6"), sale.pick).result, SaveResult::Saved);
    QCOMPARE(WriteOrderLine(App().Database, first, sale.entry("4", "2", "8"), sale.pick).result, SaveResult::Saved);
    QCOMPARE(WriteOrderCompletion(App().Database, first, "甲").step, CompletionOutcome::Completed);

    SalesOrder second;
    // The entry still says order 1, but table 1 already holds completed lines, so the line starts
    // order 2 and leaves table 1 untouched.
    QCOMPARE(WriteOrderLine(App().Database, second, sale.entry("5", "2", "10"), sale.pick).result, SaveResult::Saved);
    QCOMPARE(second.OrderNumber, QString("2"));
    const QList<OrderLine> completed = OrderTable(App().Database, "1").lines();
    QCOMPARE(completed.size(), 2);
    QCOMPARE(completed[0].quantity, QString("3"));
    QCOMPARE(completed[1].quantity, QString("4"));
    QCOMPARE(OrderTable(App().Database, "2").lines().size(), 1);
    // Its later lines go on in order 2, whatever the window still showed.
    LineEntry later = sale.entry("1", "2", "2");
    // The later line carries the number the second order actually received.
    later.orderNumber = second.OrderNumber;
    QCOMPARE(WriteOrderLine(App().Database, second, later, sale.pick).result, SaveResult::Saved);
    QCOMPARE(WriteOrderCompletion(App().Database, second, "乙").step, CompletionOutcome::Completed);

    QCOMPARE(shop.scalar("select count(*) from [销售表] where [订单号]=1").toInt(), 1);
    // Order 1 records 6 + 8 = 14 and order 2 records 10 + 2 = 12, each once.
    QCOMPARE(shop.scalar("select [总金额] from [销售表] where [订单号]=1").toString(), QString("14"));
    QCOMPARE(shop.scalar("select [总金额] from [销售表] where [订单号]=2").toString(), QString("12"));
    QCOMPARE(OrderTable(App().Database, "1").lines().size(), 2);
    QCOMPARE(OrderTable(App().Database, "2").lines().size(), 2);
}

void OrderBookTest::failedStepRollsTheWholeCompletionBack_data()
{
    QTest::addColumn<QString>("breakIt"); // run on the shop before completing
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("blamesTheSecondProduct");
    // %2 is the only placeholder, so arg(second) fills in the second product's id. The update then
    // fails only for that product, after the first product's deduction has run.
    QTest::newRow("stock update") << "create trigger t before update on [库存表] when old.[编号]=%2 "
                                     "begin select raise(abort, 'refused'); end"
                                  << int(CompletionOutcome::StockNotDeducted) << true;
    // Both a failed sales insert and a missing sales table report OrderNotRecorded with no product
    // id.
    QTest::newRow("sales row") << "create trigger t before insert on [销售表] begin select raise(abort, 'no'); end"
                               << int(CompletionOutcome::OrderNotRecorded) << false;
    QTest::newRow("sales table gone") << "drop table [销售表]" << int(CompletionOutcome::OrderNotRecorded) << false;
    // A failed customer insert also reports OrderNotRecorded, so registering the customer belongs
    // to the same transaction.
    QTest::newRow("customer registration")
        << "create trigger t before insert on [提货商] begin select raise(abort, 'no'); end"
        << int(CompletionOutcome::OrderNotRecorded) << false;
}

void OrderBookTest::failedStepRollsTheWholeCompletionBack()
{
    QFETCH(QString, breakIt);
    QFETCH(int, step);
    QFETCH(bool, blamesTheSecondProduct);
    TestShop shop;
    Sale sale{shop, {}};
    const int first = shop.addProduct("螺母", "", "个", 10);
    sale.pickProduct(first);
    QCOMPARE(sale.save("2", "3", "6"), SaveResult::Saved);
    const int second = shop.addProduct(Screw, "M6", "个", 5);
    sale.pickProduct(second);
    QCOMPARE(sale.save("3", "2", "6"), SaveResult::Saved);
    // A copy of the order's state, so the failed completion can be shown to leave it as it was.
    const SalesOrder before = App().Order;
    QVERIFY(shop.exec(breakIt.arg(second)));

    const CompletionOutcome outcome = WriteOrderCompletion(App().Database, App().Order, "新客户");
    QCOMPARE(int(outcome.step), step);
    QCOMPARE(outcome.productId, blamesTheSecondProduct ? second : 0);
    // Everything is rolled back: the first product keeps its 10 even though its deduction ran
    // before the failure. No customer and no sales row remain.
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {first}).toDouble(), 10.0);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {second}).toDouble(), 5.0);
    QCOMPARE(shop.count("提货商"), 0);
    QCOMPARE(salesRows(shop), 0);
    const SalesOrder &after = App().Order;
    // The order stays in progress with the same pending lines and totals, so it can be completed
    // again.
    QVERIFY(after.inProgress());
    QCOMPARE(after.PendingStockLines.size(), before.PendingStockLines.size());
    QCOMPARE(after.RunningAmount, before.RunningAmount);
    QCOMPARE(after.RunningProfit, before.RunningProfit);
    QCOMPARE(after.JustCompleted, false);

    // Mended, the same order completes.
    shop.exec("drop trigger if exists t");
    // With the sales table dropped there is nothing to mend, so this row stops here.
    if (!salesTableExists(shop))
        return;
    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, "新客户").step, CompletionOutcome::Completed);
    // The retried completion deducts the screw once: 5 - 3 = 2.
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {second}).toDouble(), 2.0);
}

void OrderBookTest::completionWithoutPendingLinesWritesNothing()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5));
    QCOMPARE(sale.save("1"), SaveResult::Saved);
    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, "甲").step, CompletionOutcome::Completed);
    // A second completion finds nothing pending and writes no second sales row; the order number
    // is kept.
    QCOMPARE(WriteOrderCompletion(App().Database, App().Order, "甲").step, CompletionOutcome::NothingPending);
    QCOMPARE(shop.count("销售表"), 1);
    QCOMPARE(App().Order.OrderNumber, QString("7"));
}

void OrderBookTest::cancelDropsTheTableAndTheNumberIsUsedAgain()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 5));
    // Cancelling with no order in progress returns false.
    QVERIFY(!WriteOrderCancellation(App().Database, App().Order)); // nothing in progress

    QCOMPARE(sale.save("2", "2", "4"), SaveResult::Saved);
    QVERIFY(WriteOrderCancellation(App().Database, App().Order));
    QVERIFY(!OrderTable(App().Database, "7").exists());
    const SalesOrder &order = App().Order;
    QVERIFY(!order.inProgress());
    QVERIFY(order.OrderNumber.isEmpty());
    QCOMPARE(order.RunningAmount, 0);
    QCOMPARE(order.RunningProfit, 0);
    // A cancelled order never deducts stock.
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 5.0);

    // All 5 fit again because the cancelled line of 2 is no longer pending, and the new table has
    // only this line.
    QCOMPARE(sale.save("5"), SaveResult::Saved); // the whole stock again: the cancelled line is gone
    QCOMPARE(OrderTable(App().Database, "7").lines().size(), 1);
}

// A later line finds the order's counter without walking past every
// order before it: the new table's row in sqlite_sequence comes first. The
// file stays as SQLite keeps it: the table is AUTOINCREMENT and its
// counter never goes back, even over deleted lines.
void OrderBookTest::newOrdersCounterIsFoundFirst()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 500));
    const auto firstCounter = [&] {
        // Returns the first row of sqlite_sequence in rowid order as "name:seq".
        return shop.scalar("select name || ':' || seq from sqlite_sequence order by rowid limit 1").toString();
    };
    for (const QString number : {"7", "8", "9"}) {
        sale.number = number;
        QCOMPARE(sale.save("1"), SaveResult::Saved);
        // After each line the counter of the current order is the first row, even while the rows
        // of earlier orders are still there.
        QCOMPARE(firstCounter(), number + ":1");
        QCOMPARE(sale.save("2"), SaveResult::Saved);
        QCOMPARE(firstCounter(), number + ":2");
        QCOMPARE(WriteOrderCompletion(App().Database, App().Order, "老王").step, CompletionOutcome::Completed);
    }
    // Completing an order keeps its table, so its counter row stays.
    QCOMPARE(shop.scalar("select count(*) from sqlite_sequence where name in ('7','8','9')").toInt(), 3);
    QVERIFY(shop.scalar("select sql from sqlite_master where name='9'").toString().contains("AUTOINCREMENT"));
    QCOMPARE(shop.scalar("select group_concat([编号]) from [8]").toString(), QString("1,2"));

    // The counter goes on past deleted lines, as AUTOINCREMENT promises.
    QVERIFY(shop.exec("delete from [9]"));
    // Appending after the delete gets id 3, not 1.
    QVERIFY(OrderTable(App().Database, "9").append(sale.entry("1").line));
    QCOMPARE(shop.scalar("select [编号] from [9]").toInt(), 3);

    // A dropped table takes its counter with it; its number starts afresh.
    sale.number = "10";
    QCOMPARE(sale.save("1"), SaveResult::Saved);
    QVERIFY(WriteOrderCancellation(App().Database, App().Order));
    // Cancelling drops table 10 together with its counter row. The next first line starts again at
    // 1 and its row comes first.
    QCOMPARE(shop.scalar("select count(*) from sqlite_sequence where name='10'").toInt(), 0);
    QCOMPARE(sale.save("1"), SaveResult::Saved);
    QCOMPARE(firstCounter(), QString("10:1"));
    // Moving rows in sqlite_sequence must leave the file intact.
    QCOMPARE(shop.scalar("pragma integrity_check").toString(), QString("ok"));
}

// The day's orders are read from the file once per open, then follow what
// the program itself writes: a first line saved, a cancel, clearing the
// books, another file restored.
void OrderBookTest::ordersOfADayFollowTheProgramsOwnWrites()
{
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 500));
    const QDate day(2026, 3, 9);
    QCOMPARE(sale.saveOn("3", day), SaveResult::Saved);
    QVERIFY(CompleteSale());
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"3"}));

    QCOMPARE(sale.saveOn("4", day), SaveResult::Saved);
    // The second line of order 4 carries the next day. The day lists below show that only the
    // first line's date decides an order's day.
    QCOMPARE(sale.saveOn("4", day.addDays(1)), SaveResult::Saved); // only the first line counts
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"3", "4"}));
    QCOMPARE(OrdersOfDay(App().Database, day.addDays(1)), QStringList());
    QVERIFY(WriteOrderCancellation(App().Database, App().Order));
    // Cancelling order 4 removes it from the day's list without a new read of the file.
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"3"}));

    // A leftover table of the number is emptied by the first line: its date goes with it.
    OrderTable leftover(App().Database, "5");
    // Table 5 is created empty; its first line, saved after order 6, makes order 5 part of the
    // day.
    QVERIFY(leftover.create());
    QCOMPARE(sale.saveOn("6", day.addDays(2)), SaveResult::Saved);
    QVERIFY(CompleteSale());
    QCOMPARE(sale.saveOn("5", day), SaveResult::Saved);
    QVERIFY(CompleteSale());
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"3", "5"}));
    QCOMPARE(OrdersOfDay(App().Database, day.addDays(2)), QStringList({"6"}));

    // Another file in the place of the database: read anew.
    const QString copy = shop.folder() + "/copy.mdb";
    // The copy is taken before order 8 exists, so it holds only orders 3 and 5 for the day.
    QVERIFY(QFile::copy(shop.databasePath(), copy));
    QCOMPARE(sale.saveOn("8", day), SaveResult::Saved);
    QVERIFY(CompleteSale());
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"3", "5", "8"}));
    // Opening the copy reads its dates anew; order 8 from the earlier file is gone from the list.
    QVERIFY(App().Database.open(copy, store::DatabasePassword()));
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"3", "5"}));

    // The two prompts of ClearDatabase are answered Ok and then No.
    shop.messages.answer({Answer::Ok, Answer::No});
    ClearDatabase();
    QCOMPARE(shop.messages.lastText(), QString("除 供货商 和 提货商外，其它所有的数据都已经清空完毕！"));
    // After clearing, the day has no orders left.
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList());
}

// The dates are read a slice at a time while the program is idle, the
// first step maybe ahead while the login shows; the program's writes
// between two slices are neither missed nor counted twice, and a table
// dropped before its slice is not read.
void OrderBookTest::ordersOfADayStayRightWhileTheirDatesAreRead_data()
{
    // Tables of the file the first step of the read lists; the fixed tables come first.
    QTest::addColumn<int>("listedFirst");
    // The first step taken ahead on a worker and handed over.
    QTest::addColumn<bool>("ahead");
    // The fixed tables plus two: the first step lists orders 1 and 2 only, and the rest come in
    // later slices. The -1 rows are the ones whose listing is done in the first step.
    const int halfListed = int(store::FixedTables().size()) + 2; // orders 1 and 2
    QTest::newRow("listing done") << -1 << false;
    QTest::newRow("listing half done") << halfListed << false;
    QTest::newRow("listing done ahead") << -1 << true;
    QTest::newRow("listing half done ahead") << halfListed << true;
}

void OrderBookTest::ordersOfADayStayRightWhileTheirDatesAreRead()
{
    QFETCH(int, listedFirst);
    QFETCH(bool, ahead);
    TestShop shop;
    Sale sale{shop, {}};
    sale.pickProduct(shop.addProduct(Screw, "M6", "个", 500));
    const QDate day(2026, 3, 9);
    // Orders 1 to 3 fall on the day and 6 on the next. Table 5 is left empty, and order 4 stays
    // under way when the file is reopened.
    for (const QString number : {"1", "2", "3"}) {
        QCOMPARE(sale.saveOn(number, day), SaveResult::Saved);
        QVERIFY(CompleteSale());
    }
    QCOMPARE(sale.saveOn("6", day.addDays(1)), SaveResult::Saved); // another day
    QVERIFY(CompleteSale());
    QVERIFY(OrderTable(App().Database, "5").create());  // a leftover, no line yet
    QCOMPARE(sale.saveOn("4", day), SaveResult::Saved); // under way

    // A new open of the file: its dates are read afresh, the first step now.
    QVERIFY(App().Database.open(shop.databasePath(), store::DatabasePassword()));
    if (ahead) {
        OrderDatesAhead read(App().Database);
        // The first step runs on a separate thread; handOver then passes what it read to the
        // program.
        QVERIFY(std::async(std::launch::async, [&] { return read.readSlice(1, listedFirst); }).get());
        read.handOver();
    } else {
        QVERIFY(ReadOrderDatesSlice(App().Database, 1, listedFirst));
    }

    // Order 4 is cancelled between slices, before its date is read, so it must not be listed.
    QVERIFY(WriteOrderCancellation(App().Database, App().Order)); // 4, not read yet
    // Order 5 gets its first line after the listing step, and order 7 is a new table. Both must be
    // listed once.
    QCOMPARE(sale.saveOn("5", day), SaveResult::Saved);           // the leftover's first line
    QVERIFY(CompleteSale());
    QCOMPARE(sale.saveOn("7", day), SaveResult::Saved); // a table made during the read
    QVERIFY(CompleteSale());

    int slices = 0;
    // Later slices are read until the read reports there is nothing more; at least one is needed.
    while (ReadOrderDatesSlice(App().Database, 2))
        ++slices;
    QVERIFY(slices > 0);
    QCOMPARE(OrdersOfDay(App().Database, day), QStringList({"1", "2", "3", "5", "7"}));
    QCOMPARE(OrdersOfDay(App().Database, day.addDays(1)), QStringList({"6"}));
}

// While the login shows, a worker reads the dates on the program's own
// connection as the login reads it; stopped at any point, what it read is
// handed over and the search finds exactly the orders of the day.
void OrderBookTest::datesReadAheadBesideTheOwnersReads()
{
    TestShop shop;
    constexpr int Orders = 3000;
    QVERIFY(shop.exec("begin"));
    // 3000 order tables, each with one line, inserted in one transaction. Every third order falls
    // on 2026-03-09 and the rest on the next day.
    for (int number = 1; number <= Orders; ++number) {
        OrderTable table(App().Database, QString::number(number));
        QVERIFY(table.create());
        QVERIFY(shop.exec(QString("insert into [%1] ([出货日期]) values ('%2')")
                              .arg(number)
                              .arg(number % 3 == 0 ? "2026-03-09" : "2026-03-10")));
    }
    QVERIFY(shop.exec("commit"));
    QVERIFY(App().Database.open(shop.databasePath(), store::DatabasePassword()));

    OrderDatesAhead read(App().Database);
    // The worker reads the dates on the program's connection while the main thread runs 50 login
    // queries on it; each query must still return admin.
    std::future<void> worker = std::async(std::launch::async, [&] { read.readUntilStopped(); });
    for (int i = 0; i < 50; ++i)
        QCOMPARE(App().Database.query("select [用户名] from [用户信息] where [编号] = ?", {1}).field(1).text(),
                 QString("admin"));
    // Stop is asked first and the worker is joined through get() before handOver, so the handover
    // never runs alongside the worker.
    read.stop();
    worker.get();
    read.handOver();

    QStringList third;
    // Orders 3, 6, …, 3000 make up the day: 1000 numbers in ascending order.
    for (int number = 3; number <= Orders; number += 3)
        third << QString::number(number);
    QCOMPARE(OrdersOfDay(App().Database, QDate(2026, 3, 9)), third);
    // All 3000 order tables are listed after the handover, whatever point the worker was stopped
    // at.
    QCOMPARE(ListedOrderTables(App().Database).size(), Orders);
}

QTEST_MAIN(OrderBookTest)
#include "tst_orderbook.moc"
