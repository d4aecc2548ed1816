// The re-print window: the orders of a date range in its list, the pick
// handed to the receipt and invoice windows, and the menu item that opens
// it.

#include "StartedShop.h"
#include "TestSupport.h"

#include "PrinterIntoPdf.h"
#include "core/reports/ReprintRecordsModel.h"
#include "core/reports/engine/Report.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Settings.h"
#include "ui/reports/OrderDocumentWindow.h"
#include "ui/reports/ReprintWindow.h"
#include "ui/reports/viewer/DirectPrinting.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// QVERIFY in a void helper returns only from this helper on failure, so the calling test carries
// on. 利润额 is fixed at "1" because the list shows only date, number, customer and total.
void addOrder(TestShop &shop, const QDate &date, qlonglong number, const QString &customer, const QString &total)
{
    QVERIFY(shop.exec("insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
                      {date, number, customer, total, QStringLiteral("1")}));
}

// Orders around the default range of 15 May: one a day before it, three in
// it (one without a customer), one a day after it.
void addOrders(TestShop &shop)
{
    addOrder(shop, QDate(2026, 4, 15), 3, "早客户", "100");
    // A seven-digit total checks that the list shows the amount as stored, with no grouping:
    // "2026-4-16|4|大客户|1234567".
    addOrder(shop, QDate(2026, 4, 16), 4, "大客户", "1234567");
    // The empty customer gives an empty cell, so this row reads "2026-5-9|25||80".
    addOrder(shop, QDate(2026, 5, 9), 25, "", "80");
    // This customer is the text the overprint test looks for in the printed PDF.
    addOrder(shop, QDate(2026, 5, 15), 26, "O'Brien", "300");
    addOrder(shop, QDate(2026, 5, 16), 27, "明天", "50");
}

QTreeView *listOf(QWidget *window)
{
    return Find<QTreeView>(window, "超级列表框1");
}

// Each row's four cells joined by "|".
QStringList rowsOf(QTreeView *list)
{
    // Reads the model rather than the painted view, so the rows hold the display data whatever the
    // column widths are.
    QStringList rows;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

void query(QWidget *window)
{
    QTest::mouseClick(Find<QPushButton>(window, "按钮1"), Qt::LeftButton);
}

void clickRow(QTreeView *list, int row)
{
    // The click lands on the centre of the row's order-number cell, so it picks that row wherever
    // the columns begin.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// The window on screen over the orders of addOrders, 查询 pressed on the
// default range.
struct QueriedWindow {
    // Members are initialized in declaration order, so the shop exists before the window is built,
    // and list is looked up only once window has been constructed.
    TestShop shop;
    ReprintWindow window;
    QTreeView *list = listOf(&window);
    // Stays false if the window never became exposed; each test checks it first because the row
    // clicks need a shown and laid-out window.
    bool exposed = false;

    QueriedWindow()
    {
        // The orders go in before the first 查询, so that query lists orders 4, 25 and 26 of the
        // default range as rows 0, 1 and 2.
        addOrders(shop);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        query(&window);
    }
};

// The shop as the start-up leaves it for printing: its templates, the
// reporting connection and a clerk logged in; the sales order in progress
// is order 26, so that a document of another order shows the hand-over.
void prepareForPrinting(TestShop &shop)
{
    shop.installTemplates();
    // The reports read the same database file the test filled, so the printed documents show the
    // inserted orders.
    App().ReportConnectionString = store::BuildConnectionString(shop.databasePath(), store::DatabasePassword());
    App().CurrentUser = QStringLiteral("张三");
    App().Order.OrderNumber = QStringLiteral("26");
}

struct PrintedDocument {
    QString window;
    // A value of -1, like an empty window name, means no document window opened; this keeps that
    // case apart from a report with 0 rows.
    int rows = -1;
    QString customer;
};

// Presses a print button of the re-print window in the full print mode and
// notes what the document window that opens shows before closing it.
PrintedDocument pressPrint(QWidget *reprint, const QString &button)
{
    PrintedDocument printed;
    // The handler is set before the click because the document window is modal and the click
    // returns only once it closes. ReceiptWindow reads ReceiptReport, and any other window reads
    // InvoiceReport. The customer comes from cell (0,2) only when the report has rows.
    WhenModal([&printed](QWidget *modal) {
        printed.window = modal->objectName();
        const reports::Report &report = printed.window == "ReceiptWindow" ? *App().Reports.ReceiptReport
                                                                          : *App().Reports.InvoiceReport;
        printed.rows = report.rowCount();
        printed.customer = report.rowCount() ? report.cellText(0, 2) : QString();
        // Closing the modal window ends its loop, which lets the click below return.
        modal->close();
    });
    QTest::mouseClick(Find<QPushButton>(reprint, button), Qt::LeftButton);
    return printed;
}

} // namespace

class ReprintTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheDefaultRangeWithAnEmptyList();
    void listsTheOrdersOfTheRange_data();
    void listsTheOrdersOfTheRange();
    void queryRebuildsTheList();
    void listLooksAsLaidOut();
    void pickHandsOverTheShownOrderNumber();
    void pickOutlivesTheWindow();
    void printButtonsPrintThePickedOrder_data();
    void printButtonsPrintThePickedOrder();
    void withoutAPickNothingIsPrinted_data();
    void withoutAPickNothingIsPrinted();
    void overprintGoesStraightToThePrinter();
};

// The window is neither shown nor queried, so the list stays empty and no message appears even
// though three orders fall in the default range.
void ReprintTest::opensOnTheDefaultRangeWithAnEmptyList()
{
    TestShop shop;
    addOrders(shop);
    ReprintWindow window;
    QCOMPARE(window.windowTitle(), QString("票据补打"));
    QCOMPARE(window.size(), QSize(555, 453));
    QCOMPARE(Find<QDateEdit>(&window, "日期框1")->date(), QDate(2026, 4, 16));
    QCOMPARE(Find<QDateEdit>(&window, "日期框2")->date(), QDate(2026, 5, 15));
    QCOMPARE(listOf(&window)->model()->rowCount(), 0);
    QVERIFY(shop.messages.shown.isEmpty());
}

void ReprintTest::listsTheOrdersOfTheRange_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("rows");
    // The rows on 4-16 and 5-15 are listed, while 4-15 and 5-16 are not. A start after the end
    // gives an empty list rather than a swapped range, and shows no message.
    QTest::newRow("default range: both ends included")
        << QDate(2026, 4, 16) << QDate(2026, 5, 15)
        << QStringList{"2026-4-16|4|大客户|1234567", "2026-5-9|25||80", "2026-5-15|26|O'Brien|300"};
    QTest::newRow("one day") << QDate(2026, 5, 16) << QDate(2026, 5, 16) << QStringList{"2026-5-16|27|明天|50"};
    QTest::newRow("start after end") << QDate(2026, 5, 15) << QDate(2026, 4, 16) << QStringList{};
    QTest::newRow("no orders then") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QStringList{};
}

void ReprintTest::listsTheOrdersOfTheRange()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, rows);
    TestShop shop;
    addOrders(shop);
    ReprintWindow window;
    Find<QDateEdit>(&window, "日期框1")->setDate(start);
    Find<QDateEdit>(&window, "日期框2")->setDate(end);
    query(&window);
    QCOMPARE(rowsOf(listOf(&window)), rows);
    QVERIFY(shop.messages.shown.isEmpty());
}

void ReprintTest::queryRebuildsTheList()
{
    QueriedWindow queried;
    QVERIFY(queried.exposed);
    TestShop &shop = queried.shop;
    QTreeView *list = queried.list;
    // Row 1 (order 25) is selected so that the rebuild can be seen clearing the selection.
    clickRow(list, 1);
    QVERIFY(list->selectionModel()->hasSelection());

    // Order 28 on 5-15 falls in the default range, so the count goes from 3 to 4. The "|25|"
    // filter checks that re-querying does not list the old rows twice.
    addOrder(shop, QDate(2026, 5, 15), 28, "新客户", "9");
    query(&queried.window);
    QCOMPARE(list->model()->rowCount(), 4);
    QCOMPARE(rowsOf(list).filter("|25|").size(), 1);
    QVERIFY(!list->selectionModel()->hasSelection());
    // Each row carries its 销售表 编号.
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        // The id on column 0 is compared with the 编号 looked up by the order number in column 1.
        // Order numbers are unique in this data, so each lookup finds one row.
        QCOMPARE(index.data(ReprintRecordsModel::RecordIdRole).toLongLong(),
                 shop.scalar("select [编号] from [销售表] where [订单号]=?", {list->model()->index(row, 1).data()})
                     .toLongLong());
    }
}

void ReprintTest::listLooksAsLaidOut()
{
    TestShop shop;
    addOrders(shop);
    ReprintWindow window;
    QTreeView *list = listOf(&window);
    query(&window);
    const QAbstractItemModel *model = list->model();
    // The captions are compared with their padding spaces. The widths are section sizes in pixels,
    // and the alignment is masked to its horizontal part so vertical flags do not count.
    const QStringList captions = {"    日 期", "订单号  ", "       客 户 名 称", "总 金 额   "};
    const QList<int> widths = {110, 80, 200, 110};
    const QList<Qt::Alignment> alignments = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter};
    QCOMPARE(model->columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), captions[column]);
        QCOMPARE(list->header()->sectionSize(column), widths[column]);
        const auto alignment = Qt::Alignment(model->index(0, column).data(Qt::TextAlignmentRole).toInt());
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask, alignments[column]);
    }
    // The customer column's green colour is checked on row 0 only.
    QCOMPARE(model->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0x00, 0x80, 0x00));
}

void ReprintTest::pickHandsOverTheShownOrderNumber()
{
    QueriedWindow queried;
    QVERIFY(queried.exposed);
    QTreeView *list = queried.list;
    // The pick is 0 before any row is chosen.
    QCOMPARE(queried.window.pickedOrder(), 0);

    clickRow(list, 1);
    QCOMPARE(queried.window.pickedOrder(), 25);
    // The keyboard picks as well.
    list->setFocus();
    // Down moves the current row from row 1 to row 2, which is order 26.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(queried.window.pickedOrder(), 26);
    // A new query leaves no row current and keeps the order picked last.
    query(&queried.window);
    QCOMPARE(queried.window.pickedOrder(), 26);
}

// The main window keeps the pick from one opening of the menu item to the
// next.
void ReprintTest::pickOutlivesTheWindow()
{
    // Both orders fall in the default range. Order 26 is also the order in progress, so printing
    // 老客户 rather than 当前客户 shows that order 12 was handed over.
    StartedShop started([](TestShop &shop) {
        addOrder(shop, QDate(2026, 5, 1), 12, "老客户", "60");
        addOrder(shop, QDate(2026, 5, 15), 26, "当前客户", "70");
    });
    QVERIFY(started.started);
    prepareForPrinting(started.shop);
    QAction *menu = Find<QAction>(&started.main, "菜单_票据补打");
    // First opening: query, pick row 0 (order 12), then close without printing.
    WhenModal([](QWidget *reprint) {
        query(reprint);
        clickRow(listOf(reprint), 0);
        reprint->close();
    });
    menu->trigger();

    PrintedDocument printed;
    int listed = -1;
    // Second opening: the list is empty because opening runs no query, yet the receipt still
    // prints order 12.
    WhenModal([&](QWidget *again) {
        listed = listOf(again)->model()->rowCount();
        printed = pressPrint(again, "按钮_打印收据");
        again->close();
    });
    menu->trigger();
    QCOMPARE(listed, 0);
    QCOMPARE(printed.customer, QString("老客户"));
}

void ReprintTest::printButtonsPrintThePickedOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("打印收据") << "按钮_打印收据"
                              << "ReceiptWindow";
    QTest::newRow("打印发票") << "按钮_打印发票"
                              << "InvoiceWindow";
}

void ReprintTest::printButtonsPrintThePickedOrder()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QueriedWindow queried;
    QVERIFY(queried.exposed);
    prepareForPrinting(queried.shop);

    // Row 0 is order 4 of 大客户. The pick stays 4 after printing.
    clickRow(queried.list, 0);
    const PrintedDocument printed = pressPrint(&queried.window, button);
    QCOMPARE(printed.window, window);
    QCOMPARE(printed.rows, 1);
    QCOMPARE(printed.customer, QString("大客户"));
    QCOMPARE(queried.window.pickedOrder(), 4);
    QVERIFY(queried.shop.messages.shown.isEmpty());
}

void ReprintTest::withoutAPickNothingIsPrinted_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("打印收据") << "按钮_打印收据";
    QTest::newRow("打印发票") << "按钮_打印发票";
}

// On pre-printed paper an empty document would spend a form.
void ReprintTest::withoutAPickNothingIsPrinted()
{
    QFETCH(QString, button);
    QueriedWindow queried;
    QVERIFY(queried.exposed);
    prepareForPrinting(queried.shop);
    // 全部=0 and 套打=1 take the same print path as the overprint test below, so a press with a pick
    // would go straight to the PDF printer.
    queried.shop.exec("update [代码] set [全部]=0,[套打]=1");
    const QString pdf = queried.shop.folder() + "/printed.pdf";
    // No file afterwards shows that nothing reached the printer.
    const PrinterIntoPdf printer(pdf);

    QTest::mouseClick(Find<QPushButton>(&queried.window, button), Qt::LeftButton);
    // Each message is recorded as text|icon|title, and the warning must be the only one.
    QCOMPARE(queried.shop.messages.described(), QStringList{"请先在列表中选择要补打的订单|Warning|提示！"});
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!App().Reports.ReceiptReport->isGenerated());
    QVERIFY(!App().Reports.InvoiceReport->isGenerated());
}

void ReprintTest::overprintGoesStraightToThePrinter()
{
    QueriedWindow queried;
    QVERIFY(queried.exposed);
    prepareForPrinting(queried.shop);
    queried.shop.exec("update [代码] set [全部]=0,[套打]=1");
    const QString pdf = queried.shop.folder() + "/printed.pdf";
    const PrinterIntoPdf printer(pdf);

    // Row 2 is order 26 of O'Brien.
    clickRow(queried.list, 2);
    // The document window closes itself: the click returns without a modal
    // window to answer.
    QTest::mouseClick(Find<QPushButton>(&queried.window, "按钮_打印收据"), Qt::LeftButton);
    const QString page = PdfPages(pdf).value(0);
    // On failure the page text is printed.
    QVERIFY2(page.contains("O'Brien"), qPrintable(page));
}

// The test class is declared in this file, so its moc output is included here.
QTEST_MAIN(ReprintTest)
#include "tst_reprint.moc"
