// The sales list of one order: the order combo, the order's lines with the
// consignee, the handler and the company's lines (checked through the PDF
// the viewer writes), the search by date, and the two ways it is opened:
// the toolbar, and Yes to the completion question.

#include "StartedShop.h"

#include "core/reports/engine/ReportServices.h"
#include "core/sales/OrderDates.h"
#include "core/sales/OrderTable.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Settings.h"
#include "ui/reports/SalesListWindow.h"
#include "ui/reports/viewer/ReportViewer.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/EntryComboBox.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

void AddOrder(const QString &number, const QString &customer, const QList<std::pair<QString, QDate>> &lines)
{
    OrderTable table(App().Database, number);
    QVERIFY(table.create());
    int i = 0;
    for (const auto &[product, date] : lines) {
        ++i;
        QVERIFY(table.append({customer, product, "规格" + QString::number(i), QString::number(i), "个", "2.5",
                              QString::number(2.5 * i), "备注" + QString::number(i), date}));
    }
}

// A shop on 15 May 2026 with its templates, logged in as 小李: order 3
// (first line 3 May, second 4 May) for 张三, order 17 (3 May) for 李四, who
// is not among the customers, an empty order table 20 and a table added by
// hand. Two customers are named 张三; the first one's details count.
class ListShop : public TestShop {
public:
    ListShop()
    {
        installTemplates();
        App().CompanyName = QStringLiteral("岚禾商店");
        App().CurrentUser = QStringLiteral("小李");
        App().ReportConnectionString = store::BuildConnectionString(databasePath(), store::DatabasePassword());
        exec("insert into [单位名称] values ('岚禾商店','地址：城南路8号','电话：0571-8888')");
        const QString customer = "insert into [提货商] ([提货商名称],[地址],[电话],[姓名]) values (?,?,?,?)";
        exec(customer, {"张三", "北街1号", "13800000001", "张小三"});
        exec(customer, {"张三", "南街2号", "13900000002", "张二"});
        AddOrder("3", "张三", {{"苹果", QDate(2026, 5, 3)}, {"香蕉", QDate(2026, 5, 4)}});
        AddOrder("17", "李四", {{"螺丝", QDate(2026, 5, 3)}});
        AddOrder("20", "张三", {});
        exec("create table [手工表] (x TEXT)");
        exec("insert into [手工表] values ('y')");
    }
};

struct ListWindow {
    explicit ListWindow(const QString &completedOrder = QString()) : window(completedOrder) {}

    SalesListWindow window;
    EntryComboBox *combo = Find<EntryComboBox>(&window, "组合框_订单号");
    ReportViewer *viewer = Find<ReportViewer>(&window, "打印显示器1");
    QDateEdit *day = Find<QDateEdit>(&window, "日期框_选择日期");
    QTreeWidget *dates = Find<QTreeWidget>(&window, "超级列表框1");
    QLabel *hint = Find<QLabel>(&window, "标签_提示");

    reports::Report &report() { return *App().Reports.SalesListReport; }
    QString memo(const QString &name)
    {
        reports::ReportItem *item = reports::FindReportMemo(report(), name);
        return item ? item->text : QStringLiteral("<none>");
    }
    // Types a number into the combo and presses Enter, as the user does.
    void enter(const QString &text)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        TypeText(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    QStringList dateRows() const
    {
        QStringList rows;
        for (int i = 0; i < dates->topLevelItemCount(); ++i)
            rows << dates->topLevelItem(i)->text(0);
        return rows;
    }
    QStringList pages(const QString &folder)
    {
        const QString path = folder + "/shown.pdf";
        return viewer->exportToPdfFile(path) ? PdfPages(path) : QStringList();
    }
};

} // namespace

class SalesListTest : public QObject {
    Q_OBJECT
private slots:
    void completedOrderIsShownOnce();
    void opensEmptyListingEveryOrderTable_data();
    void opensEmptyListingEveryOrderTable();
    void enterAndChoiceShowTheTypedOrder();
    void consigneeFollowsEachOrder();
    void handlerMemo_data();
    void handlerMemo();
    void ordersWithoutLinesOrNumberGiveAnEmptyList_data();
    void ordersWithoutLinesOrNumberGiveAnEmptyList();
    void searchByTheFirstLinesDate();
    void damagedOrderTableIsSaidToBeDamaged();
    void toolbarOpensItEmpty();
    void completionYesOpensItOnTheOrder();
};

void SalesListTest::completedOrderIsShownOnce()
{
    ListShop shop;
    {
        ListWindow list("3");
        QCOMPARE(list.combo->currentText(), QString("3"));
        QCOMPARE(list.combo->currentIndex(), -1);
        QCOMPARE(list.report().rowCount(), 2);
        const QStringList pages = list.pages(shop.folder());
        QCOMPARE(pages.size(), 1);
        const QString &page = pages[0];
        for (const char *text : {"岚禾商店销售清单", "收货人：张小三", "手机号：13800000001", "地址：北街1号",
                                 "1张三苹果规格11个2.502.50备注12026-05-03", "2张三香蕉规格22个2.505.00备注22026-05-04",
                                 "合计7.50", "经手人：小李", "地址：城南路8号", "电话：0571-8888", "共2项商品"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), qPrintable(text + (" not in: " + page)));
        QVERIFY(shop.messages.shown.isEmpty());
    }
    // The next opening starts empty.
    ListWindow again;
    QCOMPARE(again.combo->currentText(), QString());
    QVERIFY(!again.report().isGenerated());
    QCOMPARE(again.viewer->pageCount(), 0);
}

void SalesListTest::opensEmptyListingEveryOrderTable_data()
{
    QTest::addColumn<bool>("idleFill");
    QTest::addColumn<bool>("writesSince");
    QTest::addColumn<QStringList>("orders");
    const QStringList all{"3", "17", "20", "手工表"};
    QTest::newRow("listed from the file") << false << false << all;
    QTest::newRow("listed by the idle fill") << true << false << all;
    QTest::newRow("idle fill, then an order made and one deleted")
        << true << true << QStringList{"3", "20", "手工表", "21"};
}

void SalesListTest::opensEmptyListingEveryOrderTable()
{
    QFETCH(bool, idleFill);
    QFETCH(bool, writesSince);
    QFETCH(QStringList, orders);
    ListShop shop;
    if (idleFill) {
        while (ReadOrderDatesSlice(App().Database, 1, 2)) {}
    }
    if (writesSince) {
        AddOrder("21", "李四", {{"螺母", QDate(2026, 5, 15)}});
        NoteOrderFirstLine(App().Database, "21", QDate(2026, 5, 15));
        shop.exec("drop table [17]");
        NoteOrderTableDropped(App().Database, "17");
    }
    ListWindow list;
    // In the file's order; the hand-made table counts as an order table.
    QCOMPARE(list.comboItems(), orders);
    QCOMPARE(list.combo->currentText(), QString());
    QCOMPARE(list.viewer->pageCount(), 0);
    QVERIFY(list.dates->isHidden());
    QVERIFY(list.hint->isHidden());
    QCOMPARE(list.memo("单位"), QString("岚禾商店销售清单"));
}

void SalesListTest::enterAndChoiceShowTheTypedOrder()
{
    ListShop shop;
    ListWindow list;
    list.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&list.window));
    list.enter("17");
    QCOMPARE(list.report().rowCount(), 1);
    QCOMPARE(list.report().cellText(0, 2), QString("螺丝"));
    // The typed text is added to no list.
    QCOMPARE(list.combo->count(), 4);

    list.combo->setCurrentIndex(0);
    emit list.combo->activated(0);
    QCOMPARE(list.report().rowCount(), 2);
    QCOMPARE(list.report().cellText(1, 2), QString("香蕉"));
}

// The consignee is looked up anew for each order: a customer who is not
// among the customers leaves it empty, also right after one who is.
void SalesListTest::consigneeFollowsEachOrder()
{
    ListShop shop;
    ListWindow list;
    list.enter("3");
    QCOMPARE(list.memo("收货地址"), QString("北街1号"));
    QCOMPARE(list.memo("收货人手机号"), QString("13800000001"));
    QCOMPARE(list.memo("收货人姓名"), QString("张小三"));

    list.enter("17");
    for (const char *name : {"收货地址", "收货人手机号", "收货人姓名"})
        QCOMPARE(list.memo(name), QString());

    // Without a row in 单位名称 the information lines are empty.
    shop.exec("delete from [单位名称]");
    list.enter("3");
    QCOMPARE(list.memo("信息1"), QString());
    QCOMPARE(list.memo("信息2"), QString());
}

void SalesListTest::handlerMemo_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("shown");
    QTest::newRow("admin keeps the template's text") << "admin"
                                                     << "";
    QTest::newRow("Admin is another user") << "Admin"
                                           << "Admin";
    QTest::newRow("a clerk") << "小李"
                             << "小李";
}

void SalesListTest::handlerMemo()
{
    QFETCH(QString, user);
    QFETCH(QString, shown);
    ListShop shop;
    App().CurrentUser = user;
    ListWindow list;
    list.enter("3");
    QCOMPARE(list.memo("经手人"), shown);
}

void SalesListTest::ordersWithoutLinesOrNumberGiveAnEmptyList_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("order table without lines") << "20";
    QTest::newRow("table added by hand") << "手工表";
    QTest::newRow("no such order") << "99";
    QTest::newRow("statement text") << "3; drop table [销售表]";
}

void SalesListTest::ordersWithoutLinesOrNumberGiveAnEmptyList()
{
    QFETCH(QString, order);
    ListShop shop;
    ListWindow list;
    list.enter("3");
    QCOMPARE(list.report().rowCount(), 2);
    list.enter(order);
    QVERIFY(list.report().isGenerated());
    QCOMPARE(list.report().rowCount(), 0);
    QCOMPARE(list.viewer->pageCount(), 1);
    QCOMPARE(list.memo("收货地址"), QString());
    QCOMPARE(list.memo("收货人姓名"), QString());
    QVERIFY(shop.messages.shown.isEmpty());
    QVERIFY(shop.dataFaults.isEmpty());
    QCOMPARE(shop.count("销售表"), 0);
    QCOMPARE(shop.count("手工表"), 1);
}

void SalesListTest::searchByTheFirstLinesDate()
{
    ListShop shop;
    ListWindow list;
    list.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.window));

    // Only the first line counts; the empty table and the hand-made one are passed over.
    list.day->setDate(QDate(2026, 5, 3));
    QCOMPARE(list.dateRows(), QStringList({"3", "17"}));
    QVERIFY(!list.dates->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!list.hint->isHidden(), 2000);

    list.day->setDate(QDate(2026, 5, 4));
    QCOMPARE(list.dateRows(), QStringList());
    QVERIFY(list.dates->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(list.hint->isHidden(), 2000);

    // Choosing a row shows its order and leaves the list as it is.
    list.day->setDate(QDate(2026, 5, 3));
    const QRect second = list.dates->visualItemRect(list.dates->topLevelItem(1));
    QTest::mouseClick(list.dates->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(list.combo->currentText(), QString("17"));
    QCOMPARE(list.report().rowCount(), 1);
    QCOMPARE(list.dateRows(), QStringList({"3", "17"}));
    QVERIFY(!list.dates->isHidden());
    // The printed list names its order.
    QVERIFY(list.pages(shop.folder()).value(0).contains("订单号：17"));

    // Picking the row that is still highlighted shows its order again after
    // another order was typed.
    list.enter("3");
    QCOMPARE(list.report().rowCount(), 2);
    QTest::mouseClick(list.dates->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(list.combo->currentText(), QString("17"));
    QCOMPARE(list.report().rowCount(), 1);

    // The right button released over the list empties and hides it.
    QTest::mouseRelease(list.dates->viewport(), Qt::RightButton, {}, second.center());
    QCOMPARE(list.dates->topLevelItemCount(), 0);
    QVERIFY(list.dates->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(list.hint->isHidden(), 2000);
    QCOMPARE(list.report().rowCount(), 1);
}

// An order table, which the open does not read, damaged: the search by
// day and the order's own list say the file is damaged and name the
// restore, where they would leave the order out without a word.
void SalesListTest::damagedOrderTableIsSaidToBeDamaged()
{
    ListShop shop;
    QVERIFY(DamageTablePage(shop.databasePath(), "17"));
    QVERIFY(App().Database.open(shop.databasePath(), store::DatabasePassword()));
    const QString damaged =
        "数据文件已损坏，本系统不能再使用它！请重新启动本系统，在“系统维护”菜单中用“数据恢复”恢复最近的一份备份。";
    ListWindow list;
    list.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.window));

    list.day->setDate(QDate(2026, 5, 3));
    QCOMPARE(shop.dataFaults, QStringList{damaged});
    shop.dataFaults.clear();

    list.enter("17");
    QVERIFY(!shop.dataFaults.isEmpty());
    QCOMPARE(shop.dataFaults.filter(damaged).size(), shop.dataFaults.size());
    shop.dataFaults.clear();

    // Another order is read as ever.
    list.enter("3");
    QCOMPARE(list.report().rowCount(), 2);
    QVERIFY(shop.dataFaults.isEmpty());
}

void SalesListTest::toolbarOpensItEmpty()
{
    // A table of the file: the start-up lists them while the login shows.
    StartedShop started([](TestShop &shop) {
        shop.installTemplates();
        OrderTable(App().Database, "5").create();
    });
    QVERIFY(started.sales());
    QString opened, comboText;
    QStringList items;
    WhenModal([&](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        auto *combo = Find<EntryComboBox>(modal, "组合框_订单号");
        comboText = combo->currentText();
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        modal->close();
    });
    QTest::mouseClick(Find<QPushButton>(&started.main, "按钮_销售明细"), Qt::LeftButton);
    QCOMPARE(opened, QString("SalesListWindow"));
    QCOMPARE(comboText, QString());
    QCOMPARE(items, QStringList{"5"});
}

void SalesListTest::completionYesOpensItOnTheOrder()
{
    int screw = 0;
    StartedShop started([&](TestShop &shop) {
        shop.installTemplates();
        screw = shop.addProduct("螺丝", "M6", "个", 10);
    });
    SalesOutWindow *sale = started.sales();
    QVERIFY(sale);
    App().Picker.PickedProductId = screw;
    App().Picker.PickedProductName = "螺丝";
    App().Picker.PickedProductStock = "10";
    App().Picker.PickedProductCost = "1";
    Find<EntryComboBox>(sale, "组合框_提货厂商")->setEditText("王五");
    Find<EntryComboBox>(sale, "组合框_商品名")->setEditText("螺丝");
    Find<QLabel>(sale, "标签_当前库存显示")->setText("10个");
    Find<QLineEdit>(sale, "编辑框_出库数量")->setText("4");
    Find<QLineEdit>(sale, "编辑框_售价")->setText("3");
    QTest::mouseClick(Find<QPushButton>(sale, "按钮_保存"), Qt::LeftButton);
    QTRY_VERIFY(Find<QPushButton>(sale, "按钮_完成购买")->isEnabled());

    started.shop.messages.answer({Answer::Yes});
    QString comboText, product;
    bool salesOutOpen = false;
    WhenModal([&](QWidget *modal) {
        comboText = Find<EntryComboBox>(modal, "组合框_订单号")->currentText();
        reports::Report &report = *App().Reports.SalesListReport;
        product = report.rowCount() == 1 ? report.cellText(0, 2) : QString();
        salesOutOpen = started.sales() != nullptr;
        modal->close();
    });
    QTest::mouseClick(Find<QPushButton>(sale, "按钮_完成购买"), Qt::LeftButton);
    QCOMPARE(comboText, QString("1"));
    QCOMPARE(product, QString("螺丝"));
    QVERIFY(salesOutOpen);
}

QTEST_MAIN(SalesListTest)
#include "tst_saleslist.moc"
