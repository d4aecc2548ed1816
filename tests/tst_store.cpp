// The database access: the key, record sets and their reads, the kinds of
// values, bound parameters, order-table names and transactions.

#include "TestSupport.h"

#include "app/AppState.h"
#include "store/Database.h"
#include "store/DateText.h"
#include "store/NumberText.h"
#include "store/Schema.h"
#include "store/Settings.h"
#include "store/Sql.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace store;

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
    void numberText_data();
    void numberText();
    void plainDateHasNoLeadingZeros();
};

void StoreTest::wrongKeyFailsTheOpen()
{
    TestShop shop;
    App().Database.close();
    Database db;
    QVERIFY(!db.open(shop.databasePath(), "not the key"));
    QVERIFY(!db.isOpen());
    QVERIFY(!db.open(shop.folder() + "/missing.mdb", DatabasePassword()));
    QVERIFY(db.open(shop.databasePath(), DatabasePassword()));
}

void StoreTest::fileIsUnreadableWithoutKeyAndHoldsNoPassword()
{
    TestShop shop;
    QFile file(shop.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains(AdminDefaultPassword().toUtf8()));
    QVERIFY(!bytes.contains(QStringLiteral("用户信息").toUtf8()));
    // Inside, the password is a salted hash, not the password.
    const QString stored = shop.scalar("select [密码] from [用户信息] where [用户名]='admin'").toString();
    QVERIFY(stored.startsWith("$argon2id$"));
}

void StoreTest::newRecordsetStandsOnFirstRow()
{
    TestShop shop;
    shop.addProduct("甲", "", "个", 1);
    shop.addProduct("乙", "", "个", 2);
    Recordset rs = App().Database.query("select * from [库存表] order by [编号]");
    QVERIFY(!rs.isEof());
    QCOMPARE(rs.field("商品名称").text(), QString("甲"));
    rs.moveNext();
    QCOMPARE(rs.field(2).text(), QString("乙"));
    rs.moveNext();
    QVERIFY(rs.isEof());
    rs.moveFirst();
    QCOMPARE(rs.field("商品名称").text(), QString("甲"));
}

void StoreTest::readsWithoutRowGiveEmptyText()
{
    TestShop shop;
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
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::failedQueryBehavesAsEmpty()
{
    TestShop shop;
    Recordset rs = App().Database.query("select * from [没有这张表]");
    QVERIFY(rs.failed());
    QVERIFY(rs.isEof());
    QCOMPARE(rs.field("x").text(), QString());
    QCOMPARE(rs.field(1).text(), QString());
    rs.moveNext();
    rs.close();
    QVERIFY(!App().Database.execute("insert into [没有这张表] values (1)"));
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::valuesKeepTheirKinds()
{
    TestShop shop;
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
    QCOMPARE(user.field("清空数据库").kind(), FieldKind::Boolean);
    QVERIFY(user.field("清空数据库").yes());
    QVERIFY(shop.dataFaults.isEmpty());
}

void StoreTest::wrongKindIsADataFault_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("read"); // 0 number, 1 Yes/No, 2 date
    QTest::addColumn<QString>("message");
    QTest::newRow("text as number") << "select [商品名称] from [库存表]" << 0
                                    << "数据类型错误：字段 商品名称 应为数字，实为文本。";
    QTest::newRow("nothing as number") << "select [库存量] from [库存表] where 0" << 0
                                       << "数据类型错误：字段 库存量 应为数字，实为空值。";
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
    shop.addProduct("螺丝", "M6", "个", 1);
    Recordset rs = App().Database.query(sql);
    const Field f = rs.field(1);
    if (read == 0)
        f.number();
    else if (read == 1)
        f.yes();
    else
        f.date();
    QCOMPARE(shop.dataFaults, QStringList{message});
    shop.dataFaults.clear();
}

void StoreTest::typedQuotesAreStoredAsTyped()
{
    TestShop shop;
    const QString typed = "O'Brien'; drop table [库存表]; --";
    QVERIFY(shop.exec("insert into [提货商] ([提货商名称]) values (?)", {typed}));
    QCOMPARE(shop.scalar("select [提货商名称] from [提货商] where [提货商名称]=?", {typed}).toString(), typed);
    QCOMPARE(shop.count("库存表"), 0);
    QVERIFY(App().Database.query("select * from [库存表]").failed() == false);
}

void StoreTest::orderTableNames_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("table");
    QTest::newRow("plain") << "17" << "\"17\"";
    QTest::newRow("one") << "1" << "\"1\"";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("leading zero") << "017" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("negative") << "-3" << "";
    QTest::newRow("blank") << " 5" << "";
    QTest::newRow("fraction") << "5.0" << "";
    QTest::newRow("injection") << "5; DROP TABLE [库存表]" << "";
    QTest::newRow("full-width digits") << "１２" << "";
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
    QVERIFY(ListOrderTables(App().Database).isEmpty());
    QVERIFY(shop.exec("create table \"12\" (x)"));
    QVERIFY(shop.exec("create table \"3\" (x)"));
    QVERIFY(shop.exec("create table [手工表] (x)")); // added by hand: counts as an order table
    QCOMPARE(ListOrderTables(App().Database), (QStringList{"12", "3", "手工表"}));
}

void StoreTest::transactionRollsBackUnlessCommitted()
{
    TestShop shop;
    {
        Transaction tx(App().Database);
        QVERIFY(tx.active());
        shop.addProduct("甲", "", "个", 1);
    }
    QCOMPARE(shop.count("库存表"), 0);
    {
        Transaction tx(App().Database);
        shop.addProduct("甲", "", "个", 1);
        QVERIFY(tx.commit());
    }
    QCOMPARE(shop.count("库存表"), 1);
}

void StoreTest::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("back");
    QTest::newRow("whole") << "12" << 12.0 << "12";
    QTest::newRow("whole with point") << "12.0" << 12.0 << "12";
    QTest::newRow("fraction") << "7.5" << 7.5 << "7.5";
    QTest::newRow("not a number") << "abc" << 0.0 << "0";
    QTest::newRow("empty") << "" << 0.0 << "0";
    QTest::newRow("blanks") << " 3 " << 3.0 << "3";
    QTest::newRow("negative") << "-2.5" << -2.5 << "-2.5";
}

void StoreTest::numberText()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, back);
    QCOMPARE(ToNumber(text), number);
    QCOMPARE(ToText(ToNumber(text)), back);
    QCOMPARE(ToText(3 * 1.1), QString("3.3"));
    QCOMPARE(Truncate(-2.5), -2);
    QCOMPARE(Truncate(3.9), 3);
}

void StoreTest::plainDateHasNoLeadingZeros()
{
    QCOMPARE(PlainDateText(QDate(2026, 1, 9)), QString("2026-1-9"));
    QCOMPARE(ParsePlainDate("2026-1-9"), QDate(2026, 1, 9));
    QCOMPARE(ParsePlainDate("2026-01-09"), QDate(2026, 1, 9));
    QCOMPARE(StoredDate(QDate(2026, 3, 9)), QString("2026-03-09"));
}

QTEST_MAIN(StoreTest)
#include "tst_store.moc"
