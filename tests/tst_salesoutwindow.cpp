// The sales-out window: opened by the start-up and by "销  售", docked
// beside the order list, the next order number, the order buttons of each
// order state, and an order in progress surviving the window.

#include "StartedShop.h"

#include "ui/sales/PurchaseInWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {
// Inserts completed orders numbered 1 to count into the sales table, order n dated day n of May
// 2026. With a count of 0 nothing is inserted and the book stays empty; with 5 the orders are 1 to
// 5, so the next number the window should offer is 6.
void AddCompletedOrders(TestShop &shop, int count)
{
    for (int n = 1; n <= count; ++n) {
        shop.exec("insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
                  {QDate(2026, 5, n), n, "客户", "10", "2"});
    }
}

// Collects the tree's column widths in column order, so a whole layout can be compared against
// NarrowWidths or WideWidths in one QCOMPARE.
QList<int> ColumnWidths(const QTreeWidget *list)
{
    QList<int> widths;
    for (int i = 0; i < list->columnCount(); ++i)
        widths << list->columnWidth(i);
    return widths;
}

// The order list's column widths while the sales-out window is docked beside it, when the list is
// 540 wide.
const QList<int> NarrowWidths = {200, 120, 100, 50, 80, 120};
// The column widths after the sales-out window is closed during an order, when the list is 904
// wide.
const QList<int> WideWidths = {300, 150, 110, 90, 100, 130};

// Reads a named control's shown text by trying a label first, then a button. Only when neither
// exists is the control looked up as a combo and its current text returned, so one helper serves
// labels, buttons and combos alike.
QString Text(QWidget *window, const char *name)
{
    if (auto *label = window->findChild<QLabel *>(name))
        return label->text();
    if (auto *button = window->findChild<QPushButton *>(name))
        return button->text();
    return Find<QComboBox>(window, name)->currentText();
}

// Looks the control up as a plain QWidget, so it works for buttons, edits and combos alike.
bool Enabled(QWidget *window, const char *name)
{
    return Find<QWidget>(window, name)->isEnabled();
}
} // namespace

// QTest runs the private slots in declared order; each _data slot supplies the rows for the slot
// of the same name without the suffix.
class SalesOutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUpOpensItWithTheNextOrderNumber_data();
    void startUpOpensItWithTheNextOrderNumber();
    void opensOnTodayWithAnEmptyLine();
    void combosShareOneHeightAndOverlapNothing_data();
    void combosShareOneHeightAndOverlapNothing();
    void followsTheMainWindowWhenItMoves();
    void orderButtonsFollowTheOrderState_data();
    void orderButtonsFollowTheOrderState();
    void reopeningDuringAnOrderRestoresItsHeader();
    void sellButtonKeepsOneWindowAndNarrowsTheList();
};

// Each row pairs the number of completed orders already in the book with the order number the
// label must show: none gives 1, orders 1 to 5 give 6.
void SalesOutWindowTest::startUpOpensItWithTheNextOrderNumber_data()
{
    QTest::addColumn<int>("completedOrders");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty book") << 0 << "1";
    QTest::newRow("orders 1 to 5") << 5 << "6";
}

void SalesOutWindowTest::startUpOpensItWithTheNextOrderNumber()
{
    QFETCH(int, completedOrders);
    QFETCH(QString, shown);
    // The orders are added in the start-up's setup callback, before the window opens, so the
    // number shown must be computed from them at opening.
    StartedShop started([&](TestShop &shop) { AddCompletedOrders(shop, completedOrders); });
    QVERIFY(started.started);
    SalesOutWindow *sales = started.sales();
    QVERIFY(sales && sales->isVisible());
    QCOMPARE(sales->windowTitle(), QString("销售出库"));
    // The sales window must be a child of the main window, not a separate top-level window.
    QCOMPARE(sales->parentWidget(), &started.main);
    QCOMPARE(Text(sales, "标签_订单号"), shown);
}

void SalesOutWindowTest::opensOnTodayWithAnEmptyLine()
{
    StartedShop started;
    SalesOutWindow *sales = started.sales();
    // 15 May 2026 is the test shop's day. The unit combo holds 20 entries: index 10 is 公斤, and the
    // last one is empty and current. That combo, the spec edit and the total edit all start
    // disabled.
    QCOMPARE(Find<QDateEdit>(sales, "日期框_出货日期")->date(), QDate(2026, 5, 15));
    QCOMPARE(Text(sales, "标签_当前库存显示"), QString("等待显示"));
    QCOMPARE(Text(sales, "标签_累计金额"), QString("累计金额"));
    auto *unit = Find<QComboBox>(sales, "组合框_出库单位");
    QCOMPARE(unit->count(), 20);
    QCOMPARE(unit->itemText(10), QString("公斤"));
    QCOMPARE(unit->itemText(19), QString());
    QCOMPARE(unit->currentText(), QString());
    QVERIFY(!unit->isEnabled());
    QVERIFY(!Enabled(sales, "编辑框_规格"));
    QVERIFY(!Enabled(sales, "编辑框_总金额"));
    QVERIFY(Find<QWidget>(sales, "超级列表框1")->isHidden());
}

void SalesOutWindowTest::combosShareOneHeightAndOverlapNothing_data()
{
    // True tests the sales-out window from the start-up; false builds a separate PurchaseInWindow.
    QTest::addColumn<bool>("sales"); // else the purchase window
    QTest::newRow("销售出库") << true;
    QTest::newRow("进货入库") << false;
}

void SalesOutWindowTest::combosShareOneHeightAndOverlapNothing()
{
    QFETCH(bool, sales);
    StartedShop started;
    // The purchase window is owned here so it is destroyed when the test ends; the sales window
    // belongs to the started shop.
    std::unique_ptr<PurchaseInWindow> purchase;
    QWidget *window = started.sales();
    if (!sales) {
        purchase = std::make_unique<PurchaseInWindow>();
        window = purchase.get();
    }
    // Only direct children that are not hidden and not windows of their own count, so controls
    // nested inside containers and popups are left out.
    QList<QWidget *> drawn; // the window's own controls as it shows them
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden() && !child->isWindow())
            drawn << child;
    }
    QSet<int> heights;
    // Every shown combo adds its height to the set and is checked for overlap with every other
    // drawn child. One distinct height means all combos match; with no combos the set is empty and
    // the final check fails.
    for (QWidget *combo : drawn) {
        if (!qobject_cast<QComboBox *>(combo))
            continue;
        heights << combo->height();
        for (QWidget *other : drawn) {
            QVERIFY2(other == combo || !combo->geometry().intersects(other->geometry()),
                     qPrintable(combo->objectName() + " overlaps " + other->objectName()));
        }
    }
    QCOMPARE(heights.size(), 1);
}

void SalesOutWindowTest::followsTheMainWindowWhenItMoves()
{
    StartedShop started;
    QTreeWidget *list = started.main.orderList();
    // Docked means a fixed offset from the main window's position, a height 4 more than the order
    // list's, and a width of 369.
    const auto docked = [&] {
        SalesOutWindow *sales = started.sales();
        return sales->pos() == started.main.pos() + QPoint(547, 111) && sales->height() == list->height() + 4
            && sales->width() == 369;
    };
    started.main.move(QPoint(80, 45));
    // QTRY polls, because the window follows the main window after the move has been handled, not
    // during the move call itself.
    QTRY_VERIFY(docked());
    started.main.move(QPoint(20, 70));
    QTRY_VERIFY(docked());

    // Closed, it stays where it was left; reopened, it is docked again.
    started.sales()->close();
    QTRY_VERIFY(!started.sales());
    // The main window moves while no sales window exists. The reopened one is checked without
    // polling, so it must dock as it opens.
    started.main.move(started.main.pos() + QPoint(-30, 20));
    QTest::mouseClick(Find<QPushButton>(&started.main, "按钮_销售"), Qt::LeftButton);
    QVERIFY(docked());
}

void SalesOutWindowTest::orderButtonsFollowTheOrderState_data()
{
    // Columns: the in-progress order's pending lines, the just-completed flag, and the expected
    // enabled states and captions of the order and print buttons. Only a completed order with no
    // pending lines puts order 6 into the print captions.
    QTest::addColumn<int>("pendingLines");
    QTest::addColumn<bool>("justCompleted");
    QTest::addColumn<bool>("orderButtons");
    QTest::addColumn<bool>("printButtons");
    QTest::addColumn<QString>("receipt");
    QTest::addColumn<QString>("invoice");
    QTest::newRow("idle") << 0 << false << false << false << "打 印 收 据"
                          << "打 印 发 票";
    QTest::newRow("in progress") << 2 << false << true << false << "打 印 收 据"
                                 << "打 印 发 票";
    QTest::newRow("just completed") << 0 << true << false << true << "打印6号收据"
                                    << "打印6号发票";
    // Lines pending count first: a new order after a completion.
    QTest::newRow("new order after completion") << 1 << true << true << false << "打 印 收 据"
                                                << "打 印 发 票";
}

void SalesOutWindowTest::orderButtonsFollowTheOrderState()
{
    QFETCH(int, pendingLines);
    QFETCH(bool, justCompleted);
    QFETCH(bool, orderButtons);
    QFETCH(bool, printButtons);
    QFETCH(QString, receipt);
    QFETCH(QString, invoice);
    // All four buttons' states, both print captions and the save caption must match the row at
    // once.
    const auto shows = [&](QWidget *sales) {
        return Enabled(sales, "按钮_完成购买") == orderButtons && Enabled(sales, "按钮_取消订单") == orderButtons
            && Enabled(sales, "按钮_打印收据") == printButtons && Enabled(sales, "按钮_打印发票") == printButtons
            && Text(sales, "按钮_打印收据") == receipt && Text(sales, "按钮_打印发票") == invoice
            && Text(sales, "按钮_保存") == "保   存";
    };

    // Applied as the window opens, before the first tick.
    {
        // This shop is set up before its window exists and is checked once, without polling. The
        // second shop below changes the state on a running window and polls, so both paths are
        // covered.
        StartedShop started([&](TestShop &) {
            PutOrderInProgress("6", 0, pendingLines);
            App().Order.JustCompleted = justCompleted;
        });
        QVERIFY(shows(started.sales()));
    }
    // And on the ticks that follow a change of the order.
    StartedShop started;
    PutOrderInProgress("6", 0, pendingLines);
    App().Order.JustCompleted = justCompleted;
    QTRY_VERIFY(shows(started.sales()));
}

void SalesOutWindowTest::reopeningDuringAnOrderRestoresItsHeader()
{
    StartedShop started([](TestShop &shop) {
        AddCompletedOrders(shop, 6);
        // Order table 7 belongs to 甲商行, is dated 10 May and has 2 lines. The order in progress
        // carries 31, which comes back as the running total 31元.
        AddOrderTable("7", "甲商行", QDate(2026, 5, 10), 2);
        PutOrderInProgress("7", 31, 2);
    });
    QTreeWidget *list = started.main.orderList();
    // Two rows are added by hand so the test can show that closing and reopening leave the list's
    // rows as they are.
    list->addTopLevelItems({new QTreeWidgetItem({"螺丝"}), new QTreeWidgetItem({"螺丝"})});
    SalesOutWindow *sales = started.sales();
    QCOMPARE(Text(sales, "组合框_提货厂商"), QString("甲商行"));

    // Closing asks nothing and changes nothing of the order.
    sales->close();
    QTRY_VERIFY(!started.sales());
    QVERIFY(started.shop.messages.shown.isEmpty());
    // With the window closed the list widens to 904 with the wide column widths; reopening narrows
    // it back to 540.
    QCOMPARE(list->width(), 904);
    QCOMPARE(ColumnWidths(list), WideWidths);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(App().Order.PendingStockLines.size(), 2);
    QCOMPARE(started.shop.count("7"), 2);

    QTest::mouseClick(Find<QPushButton>(&started.main, "按钮_销售"), Qt::LeftButton);
    sales = started.sales();
    QVERIFY(sales && sales->isVisible());
    QCOMPARE(Text(sales, "标签_订单号"), QString("7"));
    QCOMPARE(Text(sales, "组合框_提货厂商"), QString("甲商行"));
    QCOMPARE(Find<QDateEdit>(sales, "日期框_出货日期")->date(), QDate(2026, 5, 10));
    QCOMPARE(Text(sales, "标签_累计金额"), QString("31元"));
    // Only the order's header is restored; the product combo and the stock label start as on a new
    // line.
    QCOMPARE(Text(sales, "组合框_商品名"), QString());
    QCOMPARE(Text(sales, "标签_当前库存显示"), QString("等待显示"));
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->width(), 540);
    QCOMPARE(ColumnWidths(list), NarrowWidths);
}

void SalesOutWindowTest::sellButtonKeepsOneWindowAndNarrowsTheList()
{
    StartedShop started;
    QTreeWidget *list = started.main.orderList();
    QCOMPARE(list->width(), 540);
    QCOMPARE(ColumnWidths(list), NarrowWidths);
    SalesOutWindow *first = started.sales();
    Find<QComboBox>(first, "组合框_提货厂商")->setEditText("乙");
    // Column 0 is spoiled so the test can show that pressing the button again resets the widths,
    // even though the same window is reused.
    list->setColumnWidth(0, 10);

    QTest::mouseClick(Find<QPushButton>(&started.main, "按钮_销售"), Qt::LeftButton);
    // Pressing the button again creates no second window, and text typed into the existing one
    // survives.
    QCOMPARE(started.main.findChildren<SalesOutWindow *>().size(), 1);
    QCOMPARE(started.sales(), first);
    QCOMPARE(Text(first, "组合框_提货厂商"), QString("乙"));
    QCOMPARE(ColumnWidths(list), NarrowWidths);
}

QTEST_MAIN(SalesOutWindowTest)
#include "tst_salesoutwindow.moc"
