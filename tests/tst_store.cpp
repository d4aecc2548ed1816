// The database access: the key, record sets and their reads, the kinds of
// values, bound parameters, order-table names and transactions.

#include "TestSupport.h"

#include "core/sales/InventoryRows.h"
#include "core/sales/ProductCatalogue.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Database.h"
#include "core/store/DateText.h"
#include "core/store/NumberText.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "core/store/Sql.h"
#include "core/store/StatementCache.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

using namespace store;

// Each slot that needs data opens its own TestShop; others call the pure text, date and
// connection-string functions directly.
class StoreTest : public QObject {
    Q_OBJECT
private slots:
    void wrongKeyFailsTheOpen();
    void fileIsUnreadableWithoutKeyAndHoldsNoPassword();
    void newRecordsetStandsOnFirstRow();
    void readsWithoutRowGiveEmptyText();
    void failedQueryBehavesAsEmpty();
    void valuesKeepTheirKinds();
    void wrongKindIsADataFault_data();
    void wrongKindIsADataFault();
    void typedQuotesAreStoredAsTyped();
    void orderTableNames_data();
    void orderTableNames();
    void listOrderTablesSkipsFixedTables();
    void transactionRollsBackUnlessCommitted();
    void damagedPageMetByAStatementSendsToTheRestore_data();
    void damagedPageMetByAStatementSendsToTheRestore();
    void damagedPageMetByTheProductListsSendsToTheRestore_data();
    void damagedPageMetByTheProductListsSendsToTheRestore();
    void numberText_data();
    void numberText();
    void numberTextIsPlainDecimal_data();
    void numberTextIsPlainDecimal();
    void truncationStaysInRange_data();
    void truncationStaysInRange();
    void plainDateHasNoLeadingZeros();
    void storedDateReadsAsQtsParserReadsIt_data();
    void storedDateReadsAsQtsParserReadsIt();
    void connectionStringCarriesAnyFolderAndKey_data();
    void connectionStringCarriesAnyFolderAndKey();
    void keptStatementsAreBoundAfreshEachTime();
    void keptStatementsLetTablesGoAndTheFileReopen();
    void keptStatementsStayBounded();
    void movedConnectionStaysOneAndResetClosesIt();
    void readThroughRunsBesideTheOwnersReads_data();
    void readThroughRunsBesideTheOwnersReads();
};

void StoreTest::wrongKeyFailsTheOpen()
{
    TestShop shop;
    // The shop's own connection is closed so that this Database is the only one on the file.
    App().Database.close();
    Database db;
    // A wrong key fails the open and leaves the object closed.
    QVERIFY(!db.open(shop.databasePath(), "not the key"));
    QVERIFY(!db.isOpen());
    // A missing file is not created by open; the call returns false.
    QVERIFY(!db.open(shop.folder() + "/missing.mdb", DatabasePassword()));
    QVERIFY(db.open(shop.databasePath(), DatabasePassword()));
}

void StoreTest::fileIsUnreadableWithoutKeyAndHoldsNoPassword()
{
    TestShop shop;
    QFile file(shop.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A plain SQLite file begins with this header; its absence, and the absence of the admin
    // password and of the table name in UTF-8, show the bytes are encrypted.
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains(AdminDefaultPassword().toUtf8()));
    QVERIFY(!bytes.contains(QStringLiteral("用户信息").toUtf8()));
    // Inside, the password is a salted hash, not the password.
    const QString stored = shop.scalar("select [密码] from [用户信息] where [用户名]='admin'").toString();
    // The prefix is that of an Argon2id hash string, so the column holds a hash and not the
    // password.
    QVERIFY(stored.startsWith("$argon2id$"));
}

void StoreTest::newRecordsetStandsOnFirstRow()
{
    TestShop shop;
    shop.addProduct("甲", "", "个", 1);
    shop.addProduct("乙", "", "个", 2);
    // The record set is already on the first row when query returns; no move is needed before
    // reading.
    Recordset rs = App().Database.query("select * from [库存表] order by [编号]");
    QVERIFY(!rs.isEof());
    QCOMPARE(rs.field("商品名称").text(), QString("甲"));
    rs.moveNext();
    // Field indexes start at 1: in select * the second column of 库存表 is 商品名称.
    QCOMPARE(rs.field(2).text(), QString("乙"));
    rs.moveNext();
    QVERIFY(rs.isEof());
    // moveFirst returns to the first row after the end has been reached.
    rs.moveFirst();
    QCOMPARE(rs.field("商品名称").text(), QString("甲"));
}

void StoreTest::readsWithoutRowGiveEmptyText()
{
    TestShop shop;
    // An empty set reports isEof at once; reading a field then gives empty text, and moveNext
    // stays at the end.
    Recordset rs = App().Database.query("select * from [单位名称]");
    QVERIFY(rs.isEof());
    QCOMPARE(rs.field("单位名称").text(), QString());
    rs.moveNext();
    QVERIFY(rs.isEof());
    shop.exec("insert into [单位名称] ([单位名称]) values ('岚禾')");
    Recordset one = App().Database.query("select * from [单位名称]");
    QCOMPARE(one.field("信息1").text(), QString()); // a column holding no value
    one.moveNext();
    QCOMPARE(one.field("单位名称").text(), QString()); // past the end
    // None of these empty reads counts as a data fault.
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::failedQueryBehavesAsEmpty()
{
    TestShop shop;
    // A statement SQLite refuses gives a failed record set that still behaves as an empty one for
    // every read, move and close.
    Recordset rs = App().Database.query("select * from [没有这张表]");
    QVERIFY(rs.failed());
    QVERIFY(rs.isEof());
    QCOMPARE(rs.field("x").text(), QString());
    QCOMPARE(rs.field(1).text(), QString());
    rs.moveNext();
    rs.close();
    // execute reports the failure by returning false.
    QVERIFY(!App().Database.execute("insert into [没有这张表] values (1)"));
    // Ordinary SQL failures add nothing to dataFaults, which holds only faults the user must see.
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::valuesKeepTheirKinds()
{
    TestShop shop;
    // 库存量 is bound as the text "7.5" but reads back as a Number 7.5, while 总金额 bound as "120"
    // reads back as the text "120".
    shop.exec("insert into [库存表] ([商品名称],[库存量]) values (?,?)", {"螺丝", "7.5"});
    shop.exec("insert into [销售表] ([日期],[订单号],[总金额]) values (?,?,?)", {QDate(2026, 1, 9), 3, "120"});
    Recordset stock = App().Database.query("select * from [库存表]");
    QCOMPARE(stock.field("库存量").kind(), FieldKind::Number);
    QCOMPARE(stock.field("库存量").number(), 7.5);
    QCOMPARE(stock.field("库存量").text(), QString("7.5"));
    Recordset sale = App().Database.query("select * from [销售表]");
    QCOMPARE(sale.field("日期").kind(), FieldKind::Date);
    QCOMPARE(sale.field("日期").date(), QDate(2026, 1, 9));
    QCOMPARE(sale.field("订单号").whole(), 3);
    QCOMPARE(sale.field("总金额").text(), QString("120"));
    Recordset user = App().Database.query("select * from [用户信息]");
    // The admin row of the delivered file has 清空数据库 as a Yes/No value that is set.
    QCOMPARE(user.field("清空数据库").kind(), FieldKind::Boolean);
    QVERIFY(user.field("清空数据库").yes());
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::wrongKindIsADataFault_data()
{
    QTest::addColumn<QString>("sql");
    // The read column picks which typed read is made on the first column of the query.
    QTest::addColumn<int>("read"); // 0 number, 1 Yes/No, 2 date
    QTest::addColumn<QString>("message");
    QTest::newRow("text as number") << "select [商品名称] from [库存表]" << 0
                                    << "数据类型错误：字段 商品名称 应为数字，实为文本。";
    // "where 0" gives no row, so the number read finds no value at all and the message says 空值.
    QTest::newRow("nothing as number") << "select [库存量] from [库存表] where 0" << 0
                                       << "数据类型错误：字段 库存量 应为数字，实为空值。";
    // The cast makes the value a blob, reported as 二进制数据 under the column's alias.
    QTest::newRow("bytes as number") << "select cast([商品名称] as blob) as [名称] from [库存表]" << 0
                                     << "数据类型错误：字段 名称 应为数字，实为二进制数据。";
    QTest::newRow("text as Yes/No") << "select [用户名] from [用户信息]" << 1
                                    << "数据类型错误：字段 用户名 应为是/否，实为文本。";
    QTest::newRow("text as date") << "select [商品名称] from [库存表]" << 2
                                  << "数据类型错误：字段 商品名称 应为日期，实为文本。";
    QTest::newRow("number as date") << "select [库存量] from [库存表]" << 2
                                    << "数据类型错误：字段 库存量 应为日期，实为数字。";
    QTest::newRow("Yes/No as date") << "select [清空数据库] from [用户信息]" << 2
                                    << "数据类型错误：字段 清空数据库 应为日期，实为是/否。";
}

// The message is the user's: every word of it Chinese.
void StoreTest::wrongKindIsADataFault()
{
    QFETCH(QString, sql);
    QFETCH(int, read);
    QFETCH(QString, message);
    TestShop shop;
    // One product makes each query return a row for the read.
    shop.addProduct("螺丝", "M6", "个", 1);
    Recordset rs = App().Database.query(sql);
    const Field f = rs.field(1);
    if (read == 0)
        f.number();
    else if (read == 1)
        f.yes();
    else
        f.date();
    // Each wrong-kind read adds exactly one message, naming the column, the kind asked for and the
    // kind found.
    QCOMPARE(shop.dataFaults, QStringList{message});
    shop.dataFaults.clear();
}

void StoreTest::typedQuotesAreStoredAsTyped()
{
    TestShop shop;
    const QString typed = "O'Brien'; drop table [库存表]; --";
    // The text is bound as a parameter, so its quote and SQL are stored as data.
    QVERIFY(shop.exec("insert into [提货商] ([提货商名称]) values (?)", {typed}));
    QCOMPARE(shop.scalar("select [提货商名称] from [提货商] where [提货商名称]=?", {typed}).toString(), typed);
    // 库存表 still exists and is empty, so the text ran as no statement.
    QCOMPARE(shop.count("库存表"), 0);
    QVERIFY(App().Database.query("select * from [库存表]").failed() == false);
}

void StoreTest::orderTableNames_data()
{
    // OrderTableName returns the number wrapped in double quotes, or no value, read here as an
    // empty text.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("table");
    QTest::newRow("plain") << "17"
                           << "\"17\"";
    QTest::newRow("one") << "1"
                         << "\"1\"";
    QTest::newRow("empty") << ""
                           << "";
    // Only a positive decimal written with ASCII digits and no leading zero, sign, blank or point
    // is accepted; "017", "0", "-3", " 5", "5.0", injected SQL and full-width digits all give no
    // name.
    QTest::newRow("leading zero") << "017"
                                  << "";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("negative") << "-3"
                              << "";
    QTest::newRow("blank") << " 5"
                           << "";
    QTest::newRow("fraction") << "5.0"
                              << "";
    QTest::newRow("injection") << "5; DROP TABLE [库存表]"
                               << "";
    QTest::newRow("full-width digits") << "１２"
                                       << "";
}

void StoreTest::orderTableNames()
{
    QFETCH(QString, number);
    QFETCH(QString, table);
    QCOMPARE(OrderTableName(number).value_or(QString()), table);
}

void StoreTest::listOrderTablesSkipsFixedTables()
{
    TestShop shop;
    // The delivered file holds only fixed tables, so the list starts empty.
    QVERIFY(ListOrderTables(App().Database).isEmpty());
    QVERIFY(shop.exec("create table \"12\" (x)"));
    QVERIFY(shop.exec("create table \"3\" (x)"));
    QVERIFY(shop.exec("create table [手工表] (x)")); // added by hand: counts as an order table
    // Any table outside the fixed ones counts, names come back without quotes, and "12" comes
    // before "3".
    QCOMPARE(ListOrderTables(App().Database), (QStringList{"12", "3", "手工表"}));
}

void StoreTest::transactionRollsBackUnlessCommitted()
{
    TestShop shop;
    {
        // The transaction is open once constructed; addProduct writes through the same connection,
        // so it joins it.
        Transaction tx(App().Database);
        QVERIFY(tx.active());
        shop.addProduct("甲", "", "个", 1);
    }
    // Leaving the scope without commit rolls the insert back.
    QCOMPARE(shop.count("库存表"), 0);
    {
        Transaction tx(App().Database);
        shop.addProduct("甲", "", "个", 1);
        // Only after commit does the row survive the end of the scope.
        QVERIFY(tx.commit());
    }
    QCOMPARE(shop.count("库存表"), 1);
}

namespace {
// The one message every damaged-page fault must produce, naming the 数据恢复 item in 系统维护.
const QString DamagedFileMessage = QStringLiteral("数据文件已损坏，本系统不能再使用它！请重新启动本系统，"
                                                  "在“系统维护”菜单中用“数据恢复”恢复最近的一份备份。");
} // namespace

void StoreTest::damagedPageMetByAStatementSendsToTheRestore_data()
{
    // "last page" damages the file's last page; any other value names the table or index whose
    // page is damaged.
    QTest::addColumn<QString>("damaged"); // a table or index, or the file's last page
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("write");
    QTest::newRow("reading an order table") << "7"
                                            << "select * from [7]" << false;
    QTest::newRow("writing into an order table") << "7"
                                                 << "insert into [7] ([提货厂商]) values ('乙')" << true;
    QTest::newRow("reading on to a damaged page") << "last page"
                                                  << "select * from [7]" << false;
    QTest::newRow("a lookup through a damaged index") << "库存表_名称"
                                                      << "select * from [库存表] where [商品名称]='牙刷'" << false;
    QTest::newRow("a write through a damaged index") << "库存表_名称"
                                                     << "insert into [库存表] ([商品名称]) values ('牙膏')" << true;
}

// Damage the open did not read (an order table) or that came later: the
// statement that meets it says the file is damaged and names the restore,
// rather than failing like any statement or giving fewer rows. A write
// changes nothing.
void StoreTest::damagedPageMetByAStatementSendsToTheRestore()
{
    QFETCH(QString, damaged);
    QFETCH(QString, sql);
    QFETCH(bool, write);
    TestShop shop;
    shop.addProduct("牙刷", "", "支", 5);
    QVERIFY(shop.exec("create table [7] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [提货厂商] TEXT)"));
    // Enough rows for pages beyond the first, the last of them ending the file.
    const int lines = damaged == "last page" ? 3000 : 3;
    QVERIFY(shop.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                      "insert into [7] ([提货厂商]) select '客户' || i from n",
                      {lines}));
    QVERIFY(damaged == "last page" ? DamageLastPage(shop.databasePath())
                                   : DamageTablePage(shop.databasePath(), damaged));
    // StructureOnly reopens the damaged file without reading the damaged page, so the statement is
    // the first to meet it.
    QVERIFY(App().Database.open(shop.databasePath(), DatabasePassword(), Database::Check::StructureOnly));

    if (write) {
        QVERIFY(!App().Database.execute(sql));
    } else {
        int rows = 0;
        for (Recordset rs = App().Database.query(sql); !rs.isEof(); rs.moveNext())
            ++rows;
        // The read must stop short of the rows written. With 3000 rows, the scan ends at the
        // damaged last page instead of reading all of them.
        QVERIFY(rows < lines);
    }
    // Every fault raised is exactly the damaged-file message; an ordinary failure would add none.
    QVERIFY(!shop.dataFaults.isEmpty());
    for (const QString &fault : std::as_const(shop.dataFaults))
        QCOMPARE(fault, DamagedFileMessage);
    shop.dataFaults.clear();
    // Read off the damaged page: nothing was written.
    QCOMPARE(shop.scalar("select count([商品名称]) from [库存表] not indexed").toInt(), 1);
    if (damaged.startsWith("库存表"))
        QCOMPARE(shop.scalar("select count(*) from [7]").toInt(), lines);
    // These checks raised no fault, so they did not touch the damaged page.
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::damagedPageMetByTheProductListsSendsToTheRestore_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("the product pickers' list") << "products";
    QTest::newRow("库存管理's list") << "inventory";
    QTest::newRow("库存管理's row after a write") << "inventory row";
}

// The pickers and 库存管理 read 库存表 straight from SQLite's buffers: a
// damaged page met there says so too, rather than ending the list early as
// if the table ended there.
void StoreTest::damagedPageMetByTheProductListsSendsToTheRestore()
{
    QFETCH(QString, list);
    TestShop shop;
    const int id = shop.addProduct("牙刷", "", "支", 5);
    // A page of 库存表 itself is damaged after one product was added.
    QVERIFY(DamageTablePage(shop.databasePath(), "库存表"));
    QVERIFY(App().Database.open(shop.databasePath(), DatabasePassword(), Database::Check::StructureOnly));

    if (list == "products") {
        ProductItems items;
        // The product pickers' read returns 0 items and no partial list.
        QCOMPARE(ReadProductItems(App().Database, 0, 100, items), 0);
    } else {
        InventoryRows rows;
        if (list == "inventory")
            QCOMPARE(ReadInventoryRows(App().Database, 0, 100, rows), 0);
        else
            ReadInventoryRow(App().Database, id, rows);
        QCOMPARE(rows.size(), 0);
    }
    // Each list read raises the damaged-file message exactly once.
    QCOMPARE(shop.dataFaults, QStringList{DamagedFileMessage});
    shop.dataFaults.clear();
}

void StoreTest::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("back");
    QTest::newRow("whole") << "12" << 12.0 << "12";
    QTest::newRow("whole with point") << "12.0" << 12.0 << "12";
    QTest::newRow("fraction") << "7.5" << 7.5 << "7.5";
    // Text that is not a whole number gives 0, as do empty text, a sign alone, a sign inside and
    // two points; blanks around a number and an exponent are accepted.
    QTest::newRow("not a number") << "abc" << 0.0 << "0";
    QTest::newRow("empty") << "" << 0.0 << "0";
    QTest::newRow("blanks") << " 3 " << 3.0 << "3";
    QTest::newRow("negative") << "-2.5" << -2.5 << "-2.5";
    QTest::newRow("nearest double") << "0.1" << 0.1 << "0.1";
    QTest::newRow("leading zeros") << "007" << 7.0 << "7";
    // ToText keeps 15 significant digits: 1.2345678901234568e34 is written 123456789012346
    // followed by twenty zeros.
    QTest::newRow("long digits") << "12345678901234567890123456789012345" << 1.2345678901234568e34
                                 << "12345678901234600000000000000000000";
    QTest::newRow("sign alone") << "-" << 0.0 << "0";
    QTest::newRow("sign inside") << "1-2" << 0.0 << "0";
    QTest::newRow("two points") << "1.2.3" << 0.0 << "0";
    QTest::newRow("exponent") << "1e3" << 1000.0 << "1000";
}

void StoreTest::numberText()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, back);
    QCOMPARE(ToNumber(text), number);
    QCOMPARE(ToNumber(QStringView(text)), number);
    QCOMPARE(ToText(ToNumber(text)), back);
    // 3 * 1.1 is 3.3000000000000003 as a double and is shown as 3.3.
    QCOMPARE(ToText(3 * 1.1), QString("3.3"));
    // Truncate drops the fraction toward zero, so -2.5 gives -2.
    QCOMPARE(Truncate(-2.5), -2);
    QCOMPARE(Truncate(3.9), 3);
}

// Each value is rounded to 15 significant digits and at most 9 decimals, half away from zero, then
// written without an exponent or trailing zeros.
void StoreTest::numberTextIsPlainDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    QTest::newRow("-1e20") << -1e20 << "-100000000000000000000";
    QTest::newRow("15 significant digits") << 1234567890123456789.0 << "1234567890123460000";
    QTest::newRow("1e300") << 1e300 << QString("1") + QString(300, '0');
    QTest::newRow("1e15") << 1e15 << "1000000000000000";
    // 1e15 + 0.5 has 16 significant digits; at 15 the half is dropped.
    QTest::newRow("1e15 and a half") << 1e15 + 0.5 << "1000000000000000";
    QTest::newRow("-0.00000001") << -0.00000001 << "-0.00000001";
    QTest::newRow("-0.00000005") << -0.00000005 << "-0.00000005";
    QTest::newRow("nine decimals") << 0.000000001 << "0.000000001";
    QTest::newRow("tenth decimal below half") << 0.12345678949 << "0.123456789";
    // 0.1234567895 rounds its ninth decimal up to 0.123456790, and the trailing zero goes:
    // 0.12345679.
    QTest::newRow("tenth decimal half, up") << 0.12345678950 << "0.12345679";
    QTest::newRow("half away from zero") << -0.0000000015 << "-0.000000002";
    // 4e-10 is below half a billionth, so it rounds to 0, written without a minus sign, as -0 is.
    QTest::newRow("rounds to nothing") << 4e-10 << "0";
    QTest::newRow("negative, rounds to nothing") << -4e-10 << "0";
    QTest::newRow("rounds up at the ninth decimal") << 1.6e-9 << "0.000000002";
    QTest::newRow("within a billionth of 0") << 6e-10 << "0";
    // 0.09999999996 rounds at the ninth decimal to 0.100000000, which carries into "0.1".
    QTest::newRow("carry through nines") << 0.09999999996 << "0.1";
    QTest::newRow("within a billionth of whole") << 99999.9999999996 << "100000";
    QTest::newRow("large with a fraction") << 123456789.125 << "123456789.125";
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("1.15 × 100") << 1.15 * 100 << "115";
    QTest::newRow("ordinary") << 2.5 << "2.5";
    QTest::newRow("ordinary negative") << -7.25 << "-7.25";
    QTest::newRow("whole") << 42.0 << "42";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("-0") << -0.0 << "0";
}

// Stock, amounts and report cells are shown and stored through ToText:
// never an exponent, and what is shown reads back as the same number.
void StoreTest::numberTextIsPlainDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ToText(value), text);
    QVERIFY(!ToText(value).contains('e', Qt::CaseInsensitive));
    // The text read back through ToNumber gives the same text again.
    QCOMPARE(ToText(ToNumber(text)), text);
}

void StoreTest::truncationStaysInRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("whole");
    // Truncate saturates at the qint64 limits and gives 0 for infinities and NaN.
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    const double twoTo63 = std::ldexp(1.0, 63);

    QTest::newRow("2^63") << twoTo63 << Max;
    // The double just below 2^63 is 9223372036854774784, which fits and is kept exactly.
    QTest::newRow("just below 2^63") << std::nextafter(twoTo63, 0.0) << qint64(9223372036854774784LL);
    QTest::newRow("-2^63 fits") << -twoTo63 << Min;
    // Just past -2^63 no longer fits and saturates at the minimum.
    QTest::newRow("just beyond -2^63") << std::nextafter(-twoTo63, -1e300) << Min;
    QTest::newRow("huge") << 1e300 << Max;
    QTest::newRow("huge negative") << -1e300 << Min;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << Max;
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << qint64(0);
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << qint64(0);
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::newRow("negative, toward zero") << -2.5 << qint64(-2);
}

void StoreTest::truncationStaysInRange()
{
    QFETCH(double, value);
    QFETCH(qint64, whole);
    QCOMPARE(Truncate(value), whole);
}

void StoreTest::plainDateHasNoLeadingZeros()
{
    // PlainDateText writes month and day without leading zeros; ParsePlainDate reads both forms;
    // StoredDate pads to two digits.
    QCOMPARE(PlainDateText(QDate(2026, 1, 9)), QString("2026-1-9"));
    QCOMPARE(ParsePlainDate("2026-1-9"), QDate(2026, 1, 9));
    QCOMPARE(ParsePlainDate("2026-01-09"), QDate(2026, 1, 9));
    QCOMPARE(StoredDate(QDate(2026, 3, 9)), QString("2026-03-09"));
}

void StoreTest::storedDateReadsAsQtsParserReadsIt_data()
{
    QTest::addColumn<QString>("text");
    // The texts cover valid and impossible dates, missing zeros, blanks, other separators,
    // trailing text, non-digits and the empty text.
    for (const char *text : {"2026-03-09", "2024-02-29", "2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31",
                             "0000-01-01", "0001-01-01", "9999-12-31", " 2026-03-09 ", "2026-3-9", "2026-03-9",
                             "2026/03/09", "2026-03-09x", "20260309", "abcd-ef-gh", "-026-03-09", ""})
        QTest::newRow(text) << QString(text);
    QTest::newRow("full-width digits") << QStringLiteral("２０２６-03-09");
    QTest::newRow("Chinese date") << QStringLiteral("2026年3月9日");
}

// The quick way through the stored form agrees with Qt's parser on every
// text, from a string and from the file's bytes.
void StoreTest::storedDateReadsAsQtsParserReadsIt()
{
    QFETCH(QString, text);
    // Qt's parser is given the trimmed text, so the blanks around " 2026-03-09 " are accepted by
    // both.
    const QDate qts = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(ParseStoredDate(text), qts);
    // The same answer is expected from the UTF-8 bytes as stored in the file, an invalid QDate
    // included.
    QCOMPARE(ParseStoredDate(QByteArrayView(text.toUtf8())), qts);
}

void StoreTest::connectionStringCarriesAnyFolderAndKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("key");
    // Paths and keys hold the separators, quotes and "Password=" that the string itself uses;
    // building and then parsing must give back both unchanged.
    QTest::newRow("plain") << "/opt/岚禾/kq.mdb" << QByteArray("kw.*~.36");
    QTest::newRow("folder holding the key's name") << "/home/a;Password=b/kq.mdb" << QByteArray("kw.*~.36");
    QTest::newRow("folder with quotes") << "/x\"y\";\"/kq.mdb" << QByteArray("k");
    QTest::newRow("GBK key") << "/opt/kq.mdb" << QByteArray("\xc4\xe3\xba\xc3\xc3\xdc\xc2\xeb"); // 你好密码
    QTest::newRow("key with separators") << "/opt/kq.mdb" << QByteArray("a;Password=\"b\";");
    // The explicit length keeps the zero byte, so the key is three bytes long.
    QTest::newRow("key with a zero byte") << "/opt/kq.mdb" << QByteArray("a\0b", 3);
    QTest::newRow("empty key") << "/opt/kq.mdb" << QByteArray();
}

void StoreTest::connectionStringCarriesAnyFolderAndKey()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, key);
    const ConnectionTarget target = ParseConnectionString(BuildConnectionString(path, key));
    QCOMPARE(target.path, path);
    QCOMPARE(target.key, key);
}

void StoreTest::keptStatementsAreBoundAfreshEachTime()
{
    TestShop shop;
    shop.addProduct("甲", "", "个", 1);
    shop.addProduct("乙", "", "个", 2);
    Database &db = App().Database;
    const QString byStock = "select [商品名称] from [库存表] where [库存量]=?";
    QCOMPARE(db.query(byStock, {1}).field(1).text(), QString("甲"));
    // The first query keeps its statement; later ones with the same text bind new values to it and
    // add nothing to the cache.
    const int kept = db.cachedStatements();
    QCOMPARE(db.query(byStock, {2}).field(1).text(), QString("乙"));
    QVERIFY(db.query(byStock, {3}).isEof());
    QCOMPARE(db.cachedStatements(), kept);

    // The same text while a record set still reads it: each reads its own rows.
    Recordset outer = db.query(byStock, {1});
    // A second query on the same text while the first is still read gets its own rows, so the kept
    // statement is not shared between live record sets.
    Recordset inner = db.query(byStock, {2});
    QCOMPARE(outer.field(1).text(), QString("甲"));
    QCOMPARE(inner.field(1).text(), QString("乙"));
    inner.close();
    outer.moveNext();
    QVERIFY(outer.isEof());

    // A refused binding leaves the statement usable.
    QVERIFY(db.query(byStock, {1, 2}).failed());
    QCOMPARE(db.query(byStock, {2}).field(1).text(), QString("乙"));
    QVERIFY(db.execute("update [库存表] set [库存量]=? where [商品名称]=?", {5, "甲"}));
    QVERIFY(db.execute("update [库存表] set [库存量]=? where [商品名称]=?", {6, "乙"}));
    // Both kept updates ran with their own values: 5 + 6 = 11.
    QCOMPARE(shop.scalar("select sum([库存量]) from [库存表]").toInt(), 11);
}

void StoreTest::keptStatementsLetTablesGoAndTheFileReopen()
{
    TestShop shop;
    Database &db = App().Database;
    for (int round = 0; round < 2; ++round) {
        QVERIFY(db.execute("create table [77] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT,[a] TEXT)"));
        QVERIFY(db.execute("insert into [77] ([a]) values (?)", {"x"}));
        QCOMPARE(db.query("select [a] from [77]").field(1).text(), QString("x"));
        // The drop succeeds although a kept statement read the table, and a later select reports
        // the table missing.
        QVERIFY2(db.execute("DROP TABLE [77]"), qPrintable(db.lastError()));
        QVERIFY(db.query("select [a] from [77]").failed());
    }
    QVERIFY(db.execute("create table [77] ([b] TEXT)"));
    QVERIFY(db.execute("insert into [77] ([b]) values ('y')"));
    // The recreated [77] has the column b, so the select * is prepared against the new table.
    QCOMPARE(db.query("select * from [77]").columnName(0), QString("b"));

    // A record set outliving the close reads nothing, and the file reopens.
    Recordset open = db.query("select * from [77]");
    db.close();
    // Closing the connection empties the cache even while a record set is still open.
    QCOMPARE(db.cachedStatements(), 0);
    open.close();
    // The file is removed and delivered afresh; the reopened connection sees no [77] and the one
    // delivered user.
    QVERIFY(QFile::remove(shop.databasePath()));
    QVERIFY(CreateDeliveredDatabase(shop.databasePath(), DatabasePassword(), AdminDefaultPassword()));
    QVERIFY(db.open(shop.databasePath(), DatabasePassword()));
    QVERIFY(db.query("select * from [77]").failed());
    QCOMPARE(db.query("select count(*) from [用户信息]").field(1).whole(), 1);
}

void StoreTest::keptStatementsStayBounded()
{
    TestShop shop;
    Database &db = App().Database;
    // 3 × Capacity different texts are run, each returning its number through a kept statement.
    for (int i = 0; i < 3 * StatementCache::Capacity; ++i)
        QCOMPARE(db.query(QString("select %1").arg(i)).field(1).whole(), i);
    // The cache holds Capacity statements at most.
    QCOMPARE(db.cachedStatements(), StatementCache::Capacity);
}

// The session is reset by assignment: the connection taken over keeps
// working, and the one replaced is closed.
void StoreTest::movedConnectionStaysOneAndResetClosesIt()
{
    TestShop shop;
    const quint64 openNumber = App().Database.openNumber();
    // Moving takes the open connection with its openNumber and leaves the source closed.
    Database taken = std::move(App().Database);
    QVERIFY(!App().Database.isOpen());
    QCOMPARE(taken.openNumber(), openNumber);
    QCOMPARE(taken.query("select count(*) from [用户信息]").field(1).whole(), 1);

    App().Database = std::move(taken);
    // Moving back leaves taken closed, so only one object holds the connection.
    QVERIFY(!taken.isOpen());
    QVERIFY(App().Database.query("select * from [用户信息]").field(1).whole() > 0);
    QVERIFY(App().Database.cachedStatements() > 0);
    // Assigning a fresh AppState closes the connection it replaces: not open, openNumber 0, no
    // kept statements.
    App() = AppState{};
    QVERIFY(!App().Database.isOpen());
    QCOMPARE(App().Database.openNumber(), quint64(0));
    QCOMPARE(App().Database.cachedStatements(), 0);
}

void StoreTest::readThroughRunsBesideTheOwnersReads_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("whole file") << false;
    QTest::newRow("damaged page of 库存表") << true;
}

// The start-up reads the fixed tables through on a worker while the login
// reads the same connection: both get their answers, the worker's outcome
// reaches its callback once, and a damaged page that the open's structure
// check cannot see is found.
void StoreTest::readThroughRunsBesideTheOwnersReads()
{
    QFETCH(bool, damaged);
    TestShop shop;
    // 30000 rows make the background read-through long enough for the loop below to run reads
    // beside it.
    QVERIFY(shop.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
                      "insert into [库存表] ([商品名称],[库存量]) select '商品' || i, i from n"));
    if (damaged)
        QVERIFY(DamageTablePage(shop.databasePath(), "库存表"));
    Database &db = App().Database;
    db.close();
    QVERIFY(db.open(shop.databasePath(), DatabasePassword(), Database::Check::StructureOnly));

    std::atomic<int> calls = 0;
    // reported starts as the opposite of the expected outcome, so a match below shows the callback
    // set it.
    std::atomic<bool> reported = damaged;
    std::future<bool> whole = ReadThroughInBackground(db, [&](bool outcome) {
        ++calls;
        reported = outcome;
    });
    int reads = 0;
    do {
        QCOMPARE(db.query("select [用户名] from [用户信息] where [编号] = ?", {1}).field(1).text(), QString("admin"));
        ++reads;
    } while (whole.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    // The future gives false when the damaged page was met and true for the whole file.
    QCOMPARE(whole.get(), !damaged);
    // The callback ran exactly once.
    QCOMPARE(calls.load(), 1);
    QCOMPARE(reported.load(), !damaged);
    QVERIFY(reads > 0);
    if (!damaged) {
        // After a clean read-through, the connection still counts all 30000 rows and accepts a
        // write.
        QCOMPARE(db.query("select count(*) from [库存表]").field(1).whole(), 30000);
        QVERIFY(db.execute("insert into [库存表] ([商品名称]) values (?)", {QStringLiteral("新商品")}));
    }
}

QTEST_MAIN(StoreTest)
#include "tst_store.moc"
