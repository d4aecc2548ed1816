// The stock-in without its window: the checks, the supplier registration,
// the match on the five texts, and the stock change with its purchase
// record written together or not at all.

#include "TestSupport.h"

#include "core/sales/StockIn.h"
#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "core/store/Settings.h"

#include <QTest>

Q_DECLARE_METATYPE(StockInOutcome)

namespace {
// Every text is filled so that a test can change one field and leave the rest matching a product
// added as "螺丝", "M6", "个", cost "12", price "15". The default quantity "2.5" on a stock of 5
// gives the 7.5 that sameFiveTextsAddToTheRow expects.
StockIn Screw(const QString &quantity = QStringLiteral("2.5"))
{
    StockIn in;
    // The purchase record is expected to store this date as "2026-05-15".
    in.date = QDate(2026, 5, 15);
    in.supplier = QStringLiteral("华东五金");
    in.name = QStringLiteral("螺丝");
    in.spec = QStringLiteral("M6");
    in.unit = QStringLiteral("个");
    in.quantity = quantity;
    in.cost = QStringLiteral("12");
    in.price = QStringLiteral("15");
    in.remark = QStringLiteral("首批");
    return in;
}

// Reads the 库存量 of one row by its 编号 as a double, so callers can compare the stock after a post
// with a plain number.
double StockOf(TestShop &shop, int id)
{
    return shop.scalar("select [库存量] from [库存表] where [编号]=?", {id}).toDouble();
}
} // namespace

// Each slot makes its own TestShop, so 库存表, 进货表 and 供货商 start empty and the first product added
// gets 编号 1.
class StockInTest : public QObject {
    Q_OBJECT
private slots:
    void checksRefuseInOrder_data();
    void checksRefuseInOrder();
    void supplierRegisteredOnceEvenWhenRefused();
    void sameFiveTextsAddToTheRow();
    void stockIsRoundedToTheTypedPrecision_data();
    void stockIsRoundedToTheTypedPrecision();
    void anyOtherTextMakesANewRow_data();
    void anyOtherTextMakesANewRow();
    void emptyPricesMatchAndAreWrittenEmpty();
    void quotesAreStoredAsTyped();
    void failedWriteLeavesNothingWritten_data();
    void failedWriteLeavesNothingWritten();
    void damagedIndexLeavesNothingWritten();
};

// Each row holds enough faults to show the order of the checks. "no product" has an empty quantity
// and a cost of -1 but still gets MissingProduct, so the name is checked first. "empty quantity"
// has a cost of -1 but gets BadQuantity. "negative cost" has a price of -1 but gets BadCost. So
// the order is name, quantity, cost, then price.
void StockInTest::checksRefuseInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("price");
    QTest::addColumn<StockInOutcome>("outcome");
    using O = StockInOutcome;
    QTest::newRow("no product") << ""
                                << ""
                                << "-1"
                                << "-1" << O::MissingProduct;
    // A single blank passes as a product name, so the name is not trimmed before the check. Empty
    // cost and price are accepted.
    QTest::newRow("blank is a name") << " "
                                     << "1"
                                     << ""
                                     << "" << O::Posted;
    QTest::newRow("empty quantity") << "螺丝"
                                    << ""
                                    << "-1"
                                    << "" << O::BadQuantity;
    QTest::newRow("zero quantity") << "螺丝"
                                   << "0"
                                   << ""
                                   << "" << O::BadQuantity;
    // 0.00000005 is refused like 0, so the quantity has to be above a small tolerance and not
    // merely above zero.
    QTest::newRow("quantity within tolerance of zero") << "螺丝"
                                                       << "0.00000005"
                                                       << ""
                                                       << "" << O::BadQuantity;
    QTest::newRow("negative quantity") << "螺丝"
                                       << "-1"
                                       << ""
                                       << "" << O::BadQuantity;
    // Text that is not a number reads as no quantity at all and is refused like zero.
    QTest::newRow("non-numeric quantity") << "螺丝"
                                          << "abc"
                                          << ""
                                          << "" << O::BadQuantity;
    QTest::newRow("negative cost") << "螺丝"
                                   << "3"
                                   << "-1"
                                   << "-1" << O::BadCost;
    // A cost of -0.00000005 lies within the same tolerance of zero, so it counts as zero and is
    // accepted.
    QTest::newRow("cost within tolerance") << "螺丝"
                                           << "3"
                                           << "-0.00000005"
                                           << "" << O::Posted;
    QTest::newRow("negative price") << "螺丝"
                                    << "3"
                                    << ""
                                    << "-0.01" << O::BadPrice;
    // Empty cost and price are allowed together; the empty-price test shows how they are stored.
    QTest::newRow("both prices empty") << "螺丝"
                                       << "3"
                                       << ""
                                       << "" << O::Posted;
}

void StockInTest::checksRefuseInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, price);
    QFETCH(StockInOutcome, outcome);

    TestShop shop;
    StockIn in = Screw(quantity);
    in.name = name;
    in.cost = cost;
    in.price = price;
    // The stock-in is otherwise Screw's, so only the fetched fields decide the outcome.
    QCOMPARE(PostStockIn(App().Database, in), outcome);
    // A new product finds no row to add to: reading that is no data fault.
    QCOMPARE(shop.dataFaults, QStringList());
    // A posted stock-in into the empty shop writes exactly one new 库存表 row and one 进货表 record; a
    // refused one writes neither.
    const int written = outcome == StockInOutcome::Posted ? 1 : 0;
    QCOMPARE(shop.count("库存表"), written);
    QCOMPARE(shop.count("进货表"), written);
}

// The supplier is registered before any check: a stock-in refused for its missing name still
// leaves the supplier in 供货商.
void StockInTest::supplierRegisteredOnceEvenWhenRefused()
{
    TestShop shop;
    StockIn in = Screw();
    in.name.clear();
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::MissingProduct);
    QCOMPARE(shop.scalar("select [供货商名称] from [供货商]").toString(), in.supplier);

    in.name = QStringLiteral("螺丝");
    // Posting again with the same supplier name must not add a second 供货商 row.
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    QCOMPARE(shop.count("供货商"), 1);

    // An empty supplier is not registered: the count stays 1, and the second purchase record
    // (rowid 2) reads back an empty 供货商.
    in.supplier.clear();
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    QCOMPARE(shop.count("供货商"), 1);
    QCOMPARE(shop.scalar("select [供货商] from [进货表] where rowid=2").toString(), QString());
}

// The product's name, spec, unit, cost and price equal the stock-in's texts, so the quantity is
// added to its row: 5 + 2.5 = 7.5, still one row.
void StockInTest::sameFiveTextsAddToTheRow()
{
    TestShop shop;
    const int id = shop.addProduct("螺丝", "M6", "个", 5, "12", "15");
    QCOMPARE(PostStockIn(App().Database, Screw("2.5")), StockInOutcome::Posted);
    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(StockOf(shop, id), 7.5);

    QCOMPARE(shop.count("进货表"), 1);
    // The record keeps the date in yyyy-MM-dd form and the other texts as typed, with "12" and
    // "2.5" unchanged; 售价 is not among the columns checked here.
    QCOMPARE(shop.scalar("select [日期]||'|'||[供货商]||'|'||[商品名称]||'|'||[规格]||'|'||[单位]||'|'||[进价]||'|'||"
                         "[进货数量]||'|'||[备注] from [进货表]")
                 .toString(),
             QString("2026-05-15|华东五金|螺丝|M6|个|12|2.5|首批"));
}

// Each row gives the stock before the post, the typed quantity, and the stock text expected after
// it.
void StockInTest::stockIsRoundedToTheTypedPrecision_data()
{
    QTest::addColumn<double>("stock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("stored"); // the stock column as SQLite writes it out
    // 0.2 + 0.1 is 0.30000000000000004 as a double; with one typed decimal the stock is stored as
    // 0.3.
    QTest::newRow("tenths") << 0.2 << "0.1"
                            << "0.3";
    // -0.00000005 + 10 is stored as a whole 10, which SQLite writes out as "10.0".
    QTest::newRow("a sale's leftover below zero") << -5.00000001402157e-08 << "10"
                                                  << "10.0";
    // 2.99999999 + 2 is 4.99999999; with no typed decimals it becomes 5, written "5.0".
    QTest::newRow("within the tolerance of a whole") << 2.99999999 << "2"
                                                     << "5.0";
    // 1.005 + 0.015 in doubles does not give 1.02 exactly; with three typed decimals the stored
    // value reads "1.02".
    QTest::newRow("kilograms") << 1.005 << "0.015"
                               << "1.02";
}

void StockInTest::stockIsRoundedToTheTypedPrecision()
{
    QFETCH(double, stock);
    QFETCH(QString, quantity);
    QFETCH(QString, stored);
    TestShop shop;
    const int id = shop.addProduct("螺丝", "M6", "个", 0, "12", "15");
    // The update has no where clause; the shop holds only the one product, so it sets just that
    // row's stock to the row's value.
    shop.exec("update [库存表] set [库存量]=?", {stock});
    QCOMPARE(PostStockIn(App().Database, Screw(quantity)), StockInOutcome::Posted);
    // The cast shows the stock as SQLite holds it, so a whole real is written with ".0".
    QCOMPARE(shop.scalar("select cast([库存量] as text) from [库存表] where [编号]=?", {id}).toString(), stored);
}

// Each row changes one of the four texts that the product stored as "M6", "pcs", "12", "15" must
// match, so the stock-in no longer matches it.
void StockInTest::anyOtherTextMakesANewRow_data()
{
    QTest::addColumn<int>("field"); // 0 spec, 1 unit, 2 cost, 3 price
    QTest::addColumn<QString>("typed");
    // "12.0" and "12" are equal numbers but different texts, so the match compares the texts and
    // not their values.
    QTest::newRow("purchase price 12.0 against 12") << 2 << "12.0";
    QTest::newRow("retail price") << 3 << "16";
    QTest::newRow("规格") << 0 << "M8";
    // "PCS" against "pcs" shows that the match is case-sensitive.
    QTest::newRow("unit letter case") << 1 << "PCS";
    QTest::newRow("empty unit") << 1 << "";
}

void StockInTest::anyOtherTextMakesANewRow()
{
    QFETCH(int, field);
    QFETCH(QString, typed);

    TestShop shop;
    // The product is stored with the unit "pcs" so that the stock-in, given the same unit, would
    // match it if no text were changed.
    shop.addProduct("螺丝", "M6", "pcs", 5, "12", "15");
    StockIn in = Screw("3");
    in.unit = QStringLiteral("pcs");
    // The pointers let the field column choose which member of the stock-in is overwritten.
    QString *const texts[] = {&in.spec, &in.unit, &in.cost, &in.price};
    *texts[field] = typed;

    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    // A mismatch adds a second row. Row 1 keeps its stock of 5, and row 2 holds the texts as typed
    // with stock 3, which reads "3.0" once concatenated.
    QCOMPARE(shop.count("库存表"), 2);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=1").toDouble(), 5.0);
    QCOMPARE(shop.scalar("select [规格]||'/'||[单位]||'/'||[进价]||'/'||[售价]||'/'||[库存量] from [库存表] "
                         "where [编号]=2")
                 .toString(),
             QStringList({in.spec, in.unit, in.cost, in.price, "3.0"}).join('/'));
}

// With both prices empty, 库存表 gets empty texts and not nulls. A null would make the concatenation
// null, so "|" together with no null rows shows this.
void StockInTest::emptyPricesMatchAndAreWrittenEmpty()
{
    TestShop shop;
    StockIn in = Screw("4");
    in.cost.clear();
    in.price.clear();
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    QCOMPARE(shop.scalar("select [进价]||'|'||[售价] from [库存表]").toString(), QString("|"));
    QCOMPARE(shop.scalar("select count(*) from [库存表] where [进价] is null or [售价] is null").toInt(), 0);
    QCOMPARE(shop.scalar("select [进价] from [进货表]").toString(), QString(""));

    // A second identical stock-in matches the row that has the empty prices: 4 + 4 = 8, still one
    // row.
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 8.0);

    // A row whose prices were never written counts as empty too.
    shop.exec("update [库存表] set [进价]=null, [售价]=null");
    // After the prices are set to null, the same stock-in still matches that row: 8 + 4 = 12.
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 12.0);
}

// The texts hold single and double quotes and SQL words; they must be stored unchanged and must
// not alter the statements.
void StockInTest::quotesAreStoredAsTyped()
{
    TestShop shop;
    StockIn in = Screw("1");
    in.supplier = QStringLiteral("O'Brien's \"五金\"");
    in.name = QStringLiteral("6' 尺' or '1'='1");
    in.spec = QStringLiteral("');drop table [库存表];--");
    in.remark = QStringLiteral("it's");
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);
    // The second post has to find the first row through these same texts; one row with stock 1 + 1
    // = 2 shows the match worked.
    QCOMPARE(PostStockIn(App().Database, in), StockInOutcome::Posted);

    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(shop.scalar("select [商品名称] from [库存表]").toString(), in.name);
    QCOMPARE(shop.scalar("select [规格] from [库存表]").toString(), in.spec);
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 2.0);
    // The supplier with quotes is also matched on the second post and registered only once.
    QCOMPARE(shop.count("供货商"), 1);
    QCOMPARE(shop.scalar("select [供货商名称] from [供货商]").toString(), in.supplier);
    QCOMPARE(shop.scalar("select [备注] from [进货表] where rowid=2").toString(), in.remark);
}

// Each trigger aborts one of the three writes a stock-in can make. The rows pair it with whether
// the product already exists, so the record fails after either an update of stock or an insert of
// a new product, or the stock write itself fails.
void StockInTest::failedWriteLeavesNothingWritten_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("existing");
    const QString failRecord = "create trigger [拒绝] before insert on [进货表] begin select raise(abort,'拒绝'); end";
    const QString failUpdate = "create trigger [拒绝] before update on [库存表] begin select raise(abort,'拒绝'); end";
    const QString failInsert = "create trigger [拒绝] before insert on [库存表] begin select raise(abort,'拒绝'); end";
    QTest::newRow("record fails after the stock was added") << failRecord << true;
    QTest::newRow("record fails after the product was inserted") << failRecord << false;
    QTest::newRow("stock update fails") << failUpdate << true;
    QTest::newRow("stock insert fails") << failInsert << false;
}

void StockInTest::failedWriteLeavesNothingWritten()
{
    QFETCH(QString, trigger);
    QFETCH(bool, existing);

    TestShop shop;
    // With no product, the row written by the later successful post is expected to get 编号 1 in the
    // empty table.
    const int id = existing ? shop.addProduct("螺丝", "M6", "个", 5, "12", "15") : 1;
    QVERIFY(shop.exec(trigger));

    // The stock change and the record are undone together: the existing row keeps 5, no new row
    // remains, and 进货表 stays empty.
    QCOMPARE(PostStockIn(App().Database, Screw("2.5")), StockInOutcome::WriteFailed);
    QCOMPARE(shop.count("库存表"), existing ? 1 : 0);
    QCOMPARE(shop.count("进货表"), 0);
    if (existing)
        QCOMPARE(StockOf(shop, id), 5.0);
    // The supplier is registered before the stock-in and stays.
    QCOMPARE(shop.count("供货商"), 1);

    // Once the fault is gone, pressing 入库 again adds the quantity once.
    QVERIFY(shop.exec("drop trigger [拒绝]"));
    // With the trigger dropped the same stock-in posts: 5 + 2.5 = 7.5 for the existing product, or
    // a new row holding 2.5.
    QCOMPARE(PostStockIn(App().Database, Screw("2.5")), StockInOutcome::Posted);
    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(shop.count("进货表"), 1);
    QCOMPARE(StockOf(shop, id), existing ? 7.5 : 2.5);
}

// A page of the product index damaged since the open: the stock-in is said
// to meet a damaged file, and neither the stock nor its record is written.
void StockInTest::damagedIndexLeavesNothingWritten()
{
    TestShop shop;
    shop.addProduct("螺丝", "M6", "个", 5, "12", "15");
    // Only a page of the 库存表_名称 index is damaged; the StructureOnly open below still succeeds, so
    // the damage is first met by the stock-in.
    QVERIFY(DamageTablePage(shop.databasePath(), "库存表_名称"));
    QVERIFY(App().Database.open(shop.databasePath(), store::DatabasePassword(), store::Database::Check::StructureOnly));

    // The stock-in's lookup through the damaged index ends the post as WriteFailed, with data
    // faults for the user and not a silent new row.
    QCOMPARE(PostStockIn(App().Database, Screw("2.5")), StockInOutcome::WriteFailed);
    QVERIFY(!shop.dataFaults.isEmpty());
    for (const QString &fault : std::as_const(shop.dataFaults))
        QVERIFY2(fault.startsWith("数据文件已损坏") && fault.contains("“数据恢复”"), qPrintable(fault));
    shop.dataFaults.clear();
    // "not indexed" reads the table pages around the damaged index: still one product with stock
    // 5, and no purchase record.
    QCOMPARE(shop.scalar("select count([商品名称]) from [库存表] not indexed").toInt(), 1);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] not indexed").toDouble(), 5.0);
    QCOMPARE(shop.count("进货表"), 0);
}

QTEST_MAIN(StockInTest)
#include "tst_stockin.moc"
