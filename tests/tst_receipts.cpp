// Receipts, invoices and the print mode: what each document shows of its
// order, previewed in full or printed straight onto pre-printed paper as
// 代码 says, the print-mode window that sets it, the order each document
// prints (the sales order or the one it is given), and the buttons and menu
// item that open the windows.

#include "StartedShop.h"

#include "PrinterIntoPdf.h"
#include "core/reports/engine/Report.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "ui/reports/OrderDocumentWindow.h"
#include "ui/reports/PrintModeWindow.h"
#include "ui/reports/ReprintWindow.h"
#include "ui/reports/viewer/DirectPrinting.h"
#include "ui/reports/viewer/ReportViewer.h"
#include "ui/shell/Skin.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// The kinds are plain ints so they can sit in QTest data columns of type int; openDocument casts
// them back to the enum.
constexpr int Receipt = OrderDocumentWindow::Receipt;
constexpr int Invoice = OrderDocumentWindow::Invoice;

// The document of order 12, as the sales-out window opens it.
std::unique_ptr<OrderDocumentWindow> openDocument(int kind)
{
    // Each document opened through this helper shows order 12.
    return std::make_unique<OrderDocumentWindow>(OrderDocumentWindow::Kind(kind), 12);
}

reports::Report &reportOf(int kind)
{
    // The application-wide report that the window of that kind fills, read back to count the rows
    // it was given.
    return kind == Receipt ? *App().Reports.ReceiptReport : *App().Reports.InvoiceReport;
}

void addSale(TestShop &shop, const QDate &date, int number, const QString &customer, const QString &total)
{
    // The date and the number are bound values; the profit column always gets 99, which no test
    // reads.
    shop.exec("insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
              {date, number, customer, total, "99"});
}

// A shop with its templates, the reporting connection of the start-up, a
// clerk logged in, and two completed orders: 12 (甲商行, 1234) and 5
// (乙公司, 80).
class DocumentShop : public TestShop {
public:
    DocumentShop()
    {
        // Sets up what the program has after start-up: templates in place, the reporting
        // connection built from this shop's database and password, and 张三 as the user who appears
        // as 经手人 or 开票人.
        installTemplates();
        App().ReportConnectionString = store::BuildConnectionString(databasePath(), store::DatabasePassword());
        App().CurrentUser = QStringLiteral("张三");
        // The orders have different dates and customers, so a document that took the wrong order
        // would show 乙公司.
        addSale(*this, QDate(2026, 5, 15), 12, "甲商行", "1234");
        addSale(*this, QDate(2026, 5, 1), 5, "乙公司", "80");
    }

    void setPrintMode(bool full, bool overprint)
    {
        // Writes both flags into every row of 代码 as 0 or 1.
        exec("update [代码] set [全部]=?,[套打]=?", {int(full), int(overprint)});
    }

    // Direct printing lands in this file.
    QString printed() const { return folder() + "/printed.pdf"; }
};

// What the window's viewer shows, as the text of its PDF.
QString shownPage(QWidget *window, const QString &folder)
{
    const QString path = folder + "/shown.pdf";
    // An export failure and a PDF without pages both give an empty string, which the
    // broken-template test expects.
    if (!Find<ReportViewer>(window, "打印显示器1")->exportToPdfFile(path))
        return {};
    return PdfPages(path).value(0);
}

// Runs the window as its opener does; fails instead of hanging when it
// stays open although it should have closed itself.
bool closesItself(QDialog *window)
{
    bool leftOpen = false;
    // A five-second timer parented to the window. If it fires, the window was still open, so it is
    // rejected to end exec() and the result is false.
    QTimer::singleShot(5000, window, [&] {
        leftOpen = true;
        window->reject();
    });
    // exec() runs the window modally, as its opener does; a window that prints and closes itself
    // returns at once.
    window->exec();
    return !leftOpen && !window->isVisible();
}

} // namespace

class ReceiptsTest : public QObject {
    Q_OBJECT
private slots:
    void fullDocumentPreviewsTheOrder_data();
    void fullDocumentPreviewsTheOrder();
    void overprintGoesStraightOntoPreprintedPaper_data();
    void overprintGoesStraightOntoPreprintedPaper();
    void withoutAPrinterEachPrintIsAPdfBesideTheProgram();
    void aRefusedTemplateIsSaidAndNothingPrinted_data();
    void aRefusedTemplateIsSaidAndNothingPrinted();
    void handlerMemo_data();
    void handlerMemo();
    void orderNumberOfTheSalesOrder_data();
    void orderNumberOfTheSalesOrder();
    void reprintHandOverServesOneDocument();
    void unreadablePrintModeIsADataFault();
    void printModeWindowLoadsTheSetting_data();
    void printModeWindowLoadsTheSetting();
    void printModeWindowSavesAndTheNextReceiptFollows();
    void printModeWindowKeepsTheChoiceWhenSavingFails();
    void salesOutButtonsOpenTheCompletedOrder_data();
    void salesOutButtonsOpenTheCompletedOrder();
    void windowsShowTheirCaptionsWhole();
};

void ReceiptsTest::fullDocumentPreviewsTheOrder_data()
{
    // Full mode previews the whole document. The second row also sets 套打 and expects the same
    // page, so 全部 decides.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("overprintToo");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    // The receipt shows the date in 年月日 form, 1234 as 1,234.00 and in capitals as 壹仟贰佰叁拾肆元整, and
    // the clerk 张三 as 经手人.
    const QStringList receipt{"收据",
                              "收款日期",
                              "交款单位",
                              "2026年5月15日",
                              "甲商行",
                              "1,234.00",
                              "合计1,234.00",
                              "收款事由：销货款",
                              "人民币（大写）：壹仟贰佰叁拾肆元整",
                              "收款单位（盖章）：",
                              "经手人：张三"};
    // The invoice also carries the order number, 12.
    const QStringList invoice{"销售发票",
                              "开票日期：2026年5月15日",
                              "购货单位",
                              "12",
                              "甲商行",
                              "合计1,234.00",
                              "合计金额（小写）：¥1,234.00",
                              "合计金额（大写）：壹仟贰佰叁拾肆元整",
                              "开票人：张三"};
    QTest::newRow("receipt") << int(Receipt) << false << "打印收据" << receipt;
    QTest::newRow("receipt, 套打 set as well") << int(Receipt) << true << "打印收据" << receipt;
    QTest::newRow("invoice") << int(Invoice) << false << "打印发票" << invoice;
}

void ReceiptsTest::fullDocumentPreviewsTheOrder()
{
    QFETCH(int, kind);
    QFETCH(bool, overprintToo);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    DocumentShop shop;
    shop.setPrintMode(true, overprintToo);
    PrinterIntoPdf printer(shop.printed());

    const std::unique_ptr<OrderDocumentWindow> window = openDocument(kind);
    QCOMPARE(window->windowTitle(), caption);
    // The window opens at 925 by 597.
    QCOMPARE(window->size(), QSize(925, 597));
    // The report receives only the one row of order 12, and the page must not show the other
    // order's customer.
    QCOMPARE(reportOf(kind).rowCount(), 1);
    const QString page = shownPage(window.get(), shop.folder());
    for (const QString &text : texts)
        QVERIFY2(page.contains(text), qPrintable(text + " / " + page));
    QVERIFY(!page.contains("乙公司"));
    // The preview waits for the user; nothing went to the printer.
    QTimer::singleShot(0, window.get(), [&] {
        QVERIFY(window->isVisible());
        window->reject();
    });
    // The zero-delay timer above runs once exec() has started. It finds the preview still open and
    // rejects it, so exec() returns; nothing was printed and no message appeared.
    window->exec();
    QVERIFY(!QFile::exists(shop.printed()));
    QVERIFY(shop.messages.shown.isEmpty());
}

void ReceiptsTest::overprintGoesStraightOntoPreprintedPaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("overprintFlag");
    QTest::addColumn<QStringList>("printedTexts");
    QTest::addColumn<QStringList>("paperTexts");
    // printedTexts are the order's own data; paperTexts are the form's labels, which must not be
    // printed because the paper already carries them.
    const QStringList receiptData{"2026年5月15日", "12", "甲商行", "1,234.00", "销货款", "壹仟贰佰叁拾肆元整", "张三"};
    const QStringList receiptPaper{"收据",     "金额单位", "收款日期", "交款单位", "合计",
                                   "收款事由", "人民币",   "盖章",     "经手人"};
    QTest::newRow("receipt") << int(Receipt) << true << receiptData << receiptPaper;
    // With both flags cleared the document still goes straight to the printer, so only 全部 turns on
    // the preview.
    QTest::newRow("receipt, 套打 cleared as well") << int(Receipt) << false << receiptData << receiptPaper;
    QTest::newRow("invoice") << int(Invoice) << true
                             << QStringList{"2026年5月15日",      "甲商行", "1,234.00", "¥1,234.00",
                                            "壹仟贰佰叁拾肆元整", "张三"}
                             << QStringList{"销售发票", "开票日期", "购货单位", "合计",
                                            "小写",     "大写",     "盖章",     "开票人"};
}

void ReceiptsTest::overprintGoesStraightOntoPreprintedPaper()
{
    QFETCH(int, kind);
    QFETCH(bool, overprintFlag);
    QFETCH(QStringList, printedTexts);
    QFETCH(QStringList, paperTexts);
    DocumentShop shop;
    shop.setPrintMode(false, overprintFlag);
    // PrinterIntoPdf sends direct prints into printed.pdf, where the page is read back.
    PrinterIntoPdf printer(shop.printed());

    const std::unique_ptr<OrderDocumentWindow> window = openDocument(kind);
    QVERIFY(closesItself(window.get()));
    const QString page = PdfPages(shop.printed()).value(0);
    for (const QString &text : printedTexts)
        QVERIFY2(page.contains(text), qPrintable(text + " / " + page));
    for (const QString &text : paperTexts)
        QVERIFY2(!page.contains(text), qPrintable(text + " / " + page));
    QVERIFY(shop.messages.shown.isEmpty());
}

// The real direct-printing path: no printer injected and none installed.
void ReceiptsTest::withoutAPrinterEachPrintIsAPdfBesideTheProgram()
{
    // Skipped where a default printer exists, since the print would go to that printer and not to
    // a file.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a printer is installed here: direct printing would use it");
    DocumentShop shop;
    shop.setPrintMode(false, true);

    // The clock stands still: both prints fall in the same second.
    for (int print = 0; print < 2; ++print) {
        OrderDocumentWindow window(OrderDocumentWindow::Receipt, 12);
        QVERIFY(closesItself(&window));
    }
    // Sorted by name. The second print in the same second gets a _2 suffix and does not overwrite
    // the first.
    const QStringList files = QDir(shop.folder()).entryList({"打印_*"}, QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({"打印_20260515_100000.pdf", "打印_20260515_100000_2.pdf"}));
    QStringList told;
    for (const QString &file : files) {
        const QString path = QDir(shop.folder()).filePath(file);
        const QString page = PdfPages(path).value(0);
        QVERIFY2(page.contains("甲商行") && page.contains("1,234.00"), qPrintable(file + " / " + page));
        // It names customers and amounts: the owner's alone, as the database.
        QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // The expected message in the text|flag|title form that described() is compared with, the
        // path written with native separators.
        told << QStringLiteral("没有安装打印机，本次打印已保存为文件：\n%1|Information|提示！")
                    .arg(QDir::toNativeSeparators(path));
    }
    // Each print says once where it went.
    QCOMPARE(shop.messages.described(), told);
}

void ReceiptsTest::aRefusedTemplateIsSaidAndNothingPrinted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("file");
    // Each row breaks the template that its mode uses.
    QTest::newRow("receipt in full") << Receipt << true << "sj.grf";
    QTest::newRow("invoice onto preprinted paper") << Invoice << false << "fptd.grf";
}

// The user is told which template is broken and why; a preview is empty,
// and no blank sheet goes to the printer.
void ReceiptsTest::aRefusedTemplateIsSaidAndNothingPrinted()
{
    QFETCH(int, kind);
    QFETCH(bool, full);
    QFETCH(QString, file);
    DocumentShop shop;
    // Exactly one of the two flags is set, matching the row's mode.
    shop.setPrintMode(full, !full);
    PrinterIntoPdf printer(shop.printed());
    QFile grf(shop.folder() + "/" + file);
    QVERIFY(grf.open(QIODevice::ReadWrite));
    // Every item of type line becomes arrow, a type the template reader does not know; the file is
    // truncated and rewritten in place.
    const QByteArray text = grf.readAll().replace("\"type\": \"line\"", "\"type\": \"arrow\"");
    QVERIFY(grf.resize(0) && grf.write(text) == text.size());
    grf.close();

    const std::unique_ptr<OrderDocumentWindow> window = openDocument(kind);
    // The warning appears while the window is being built, before it is shown, and names the file
    // and the second item of the report header.
    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].flags, Box::Warning);
    QCOMPARE(shop.messages.shown[0].title, QString("提示！"));
    QVERIFY2(shop.messages.lastText().startsWith("报表模板“" + file
                                                 + "”有错误，无法使用：\n报表头第 2 个项目的类型“arrow”不认识"),
             qPrintable(shop.messages.lastText()));
    // A preview yields no page text. In direct mode the window still closes itself, but no
    // printed.pdf is created.
    if (full) {
        QCOMPARE(shownPage(window.get(), shop.folder()), QString());
        return;
    }
    QVERIFY(closesItself(window.get()));
    QVERIFY(!QFile::exists(shop.printed()));
}

void ReceiptsTest::handlerMemo_data()
{
    // Only the exact lowercase admin keeps the template's own text after the caption; ADMIN and
    // Admin are named like any clerk.
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("named");
    QTest::newRow("a clerk") << "张三" << true;
    QTest::newRow("admin keeps the template's text") << "admin" << false;
    QTest::newRow("ADMIN is another user") << "ADMIN" << true;
    QTest::newRow("Admin is another user") << "Admin" << true;
}

void ReceiptsTest::handlerMemo()
{
    QFETCH(QString, user);
    QFETCH(bool, named);
    // Both kinds in turn, each with a fresh shop; the user is set after DocumentShop has made it
    // 张三.
    for (const int kind : {int(Receipt), int(Invoice)}) {
        DocumentShop shop;
        App().CurrentUser = user;
        const std::unique_ptr<OrderDocumentWindow> window = openDocument(kind);
        const QString page = shownPage(window.get(), shop.folder());
        const QString caption = kind == Receipt ? "经手人：" : "开票人：";
        QVERIFY2(page.contains(caption + (named ? user : QString())), qPrintable(page));
        // For admin the name appears nowhere on the page.
        QCOMPARE(page.contains(user), named);
    }
}

void ReceiptsTest::orderNumberOfTheSalesOrder_data()
{
    // The order number as the sales-out window holds it. 012 reads as order 12, while an empty or
    // non-numeric number becomes order 0, which has no sale and gives an empty report.
    QTest::addColumn<QString>("orderNumber");
    QTest::addColumn<QString>("customer");
    QTest::newRow("the completed order") << "5"
                                         << "乙公司";
    QTest::newRow("leading zero") << "012"
                                  << "甲商行";
    QTest::newRow("empty: order 0") << ""
                                    << "";
    QTest::newRow("no number: order 0") << "abc"
                                        << "";
}

// The sales-out window's documents print the sales order's number.
void ReceiptsTest::orderNumberOfTheSalesOrder()
{
    QFETCH(QString, orderNumber);
    QFETCH(QString, customer);
    // The lambda prepares the shop with the templates and the two orders before the program
    // starts.
    StartedShop started([](TestShop &shop) {
        shop.installTemplates();
        addSale(shop, QDate(2026, 5, 15), 12, "甲商行", "1234");
        addSale(shop, QDate(2026, 5, 1), 5, "乙公司", "80");
    });
    // The sales-out window's current order, marked as just completed so that its print buttons
    // become usable.
    App().Order.OrderNumber = orderNumber;
    App().Order.JustCompleted = true;
    QPushButton *print = Find<QPushButton>(started.sales(), "按钮_打印收据");
    // QTRY_VERIFY waits because the button is enabled only after the window has taken in that
    // state.
    QTRY_VERIFY(print->isEnabled());
    int rows = -1;
    QString shown;
    // WhenModal runs the callback once the document window opens modally. The callback reads the
    // row count and column 2, which holds the customer, then closes the window so the click
    // returns.
    WhenModal([&](QWidget *modal) {
        const reports::Report &report = *Find<ReportViewer>(modal, "打印显示器1")->report();
        rows = report.rowCount();
        shown = rows ? report.cellText(0, 2) : QString();
        modal->close();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(rows, customer.isEmpty() ? 0 : 1);
    QCOMPARE(shown, customer);
    // Printing adds no sale, so 销售表 keeps its two rows.
    QCOMPARE(started.shop.count("销售表"), 2);
}

// A re-print prints the order picked there; the sales-out window's next
// document prints the sales order again.
void ReceiptsTest::reprintHandOverServesOneDocument()
{
    StartedShop started([](TestShop &shop) {
        shop.installTemplates();
        addSale(shop, QDate(2026, 5, 15), 12, "甲商行", "1234");
        addSale(shop, QDate(2026, 5, 1), 5, "乙公司", "80");
    });
    // The sales order is 12, so the re-print of order 5 has to override it for one document only.
    App().Order.OrderNumber = "12";
    App().Order.JustCompleted = true;
    QString shown;
    auto noteCustomer = [&shown](QWidget *modal) {
        shown = Find<ReportViewer>(modal, "打印显示器1")->report()->cellText(0, 2);
        modal->close();
    };
    {
        ReprintWindow reprint;
        // 按钮1 fills the order list, in which column 1 holds the order number.
        QTest::mouseClick(Find<QPushButton>(&reprint, "按钮1"), Qt::LeftButton);
        auto *list = Find<QTreeView>(&reprint, "超级列表框1");
        // Exactly one row reads 5 in that column, and making it current selects order 5 for
        // printing.
        const QModelIndexList five = list->model()->match(list->model()->index(0, 1), Qt::DisplayRole, "5");
        QCOMPARE(five.size(), 1);
        list->setCurrentIndex(five[0]);
        WhenModal(noteCustomer);
        QTest::mouseClick(Find<QPushButton>(&reprint, "按钮_打印发票"), Qt::LeftButton);
        QCOMPARE(shown, QString("乙公司"));
    }
    // With the re-print window gone, the sales-out receipt again shows order 12's customer, so the
    // picked order was not kept.
    QPushButton *print = Find<QPushButton>(started.sales(), "按钮_打印收据");
    QTRY_VERIFY(print->isEnabled());
    WhenModal(noteCustomer);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(shown, QString("甲商行"));
}

void ReceiptsTest::unreadablePrintModeIsADataFault()
{
    DocumentShop shop;
    // With no row in 代码 the print mode cannot be read, and building a window records a data fault.
    shop.exec("delete from [代码]");
    PrinterIntoPdf printer(shop.printed());
    const OrderDocumentWindow window(OrderDocumentWindow::Receipt, 12);
    QVERIFY(!shop.dataFaults.isEmpty());
    shop.dataFaults.clear();
}

void ReceiptsTest::printModeWindowLoadsTheSetting_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("overprint");
    QTest::newRow("全部") << true << false;
    QTest::newRow("套打") << false << true;
    QTest::newRow("neither") << false << false;
}

void ReceiptsTest::printModeWindowLoadsTheSetting()
{
    QFETCH(bool, full);
    QFETCH(bool, overprint);
    DocumentShop shop;
    shop.setPrintMode(full, overprint);
    // Find takes a non-const pointer, hence the const_cast on the const window. Each radio button
    // mirrors its flag, so with neither flag set neither is checked.
    const PrintModeWindow window;
    // No caption, and a size of 303 by 172.
    QCOMPARE(window.windowTitle(), QString());
    QCOMPARE(window.size(), QSize(303, 172));
    QCOMPARE(Find<QRadioButton>(const_cast<PrintModeWindow *>(&window), "单选框_全部")->isChecked(), full);
    QCOMPARE(Find<QRadioButton>(const_cast<PrintModeWindow *>(&window), "单选框_套打")->isChecked(), overprint);
}

void ReceiptsTest::printModeWindowSavesAndTheNextReceiptFollows()
{
    DocumentShop shop;
    PrinterIntoPdf printer(shop.printed());
    {
        PrintModeWindow window;
        // This shop's 代码 starts with 全部 set, since nothing here changes it.
        QVERIFY(Find<QRadioButton>(&window, "单选框_全部")->isChecked());
        // Shown so the mouse clicks reach the buttons.
        window.show();
        QTest::mouseClick(Find<QRadioButton>(&window, "单选框_套打"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(&window, "按钮1"), Qt::LeftButton);
        QCOMPARE(shop.messages.shown.size(), 1);
        QCOMPARE(shop.messages.shown[0].text, QString("设置成功！"));
        QCOMPARE(shop.messages.shown[0].flags, Box::Information);
        QCOMPARE(shop.messages.shown[0].title, QString("提示！"));
        // A successful save closes the window as accepted.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
    QCOMPARE(shop.scalar("select [全部] from [代码]").toInt(), 0);
    QCOMPARE(shop.scalar("select [套打] from [代码]").toInt(), 1);

    // No restart: the next receipt goes straight onto the paper.
    OrderDocumentWindow receipt(OrderDocumentWindow::Receipt, 12);
    // The setting is read without a restart: the new 套打 flag makes the receipt print straight into
    // printed.pdf.
    QVERIFY(closesItself(&receipt));
    QVERIFY(PdfPages(shop.printed()).value(0).contains("甲商行"));
}

void ReceiptsTest::printModeWindowKeepsTheChoiceWhenSavingFails()
{
    DocumentShop shop;
    PrintModeWindow window;
    window.show();
    QTest::mouseClick(Find<QRadioButton>(&window, "单选框_套打"), Qt::LeftButton);
    // The table is dropped after the choice is made, so only the save fails.
    shop.exec("DROP TABLE [代码]");
    QTest::mouseClick(Find<QPushButton>(&window, "按钮1"), Qt::LeftButton);
    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].text, QString("设置失败！"));
    QCOMPARE(shop.messages.shown[0].flags, Box::Error);
    QCOMPARE(shop.messages.shown[0].title, QString("警告！"));
    // On failure the window stays open with 套打 still checked, so the user can try again.
    QVERIFY(window.isVisible());
    QVERIFY(Find<QRadioButton>(&window, "单选框_套打")->isChecked());
}

void ReceiptsTest::salesOutButtonsOpenTheCompletedOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("receipt") << "按钮_打印收据"
                             << "打印收据";
    QTest::newRow("invoice") << "按钮_打印发票"
                             << "打印发票";
}

void ReceiptsTest::salesOutButtonsOpenTheCompletedOrder()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    StartedShop started([](TestShop &shop) {
        shop.installTemplates();
        addSale(shop, QDate(2026, 5, 15), 12, "甲商行", "1234");
        // The same date as order 12, so only the order number tells the two orders apart.
        addSale(shop, QDate(2026, 5, 15), 13, "丙商店", "56");
    });
    // Order 13 is the completed order, so its customer 丙商店 must appear.
    App().Order.OrderNumber = "13";
    App().Order.JustCompleted = true;
    SalesOutWindow *sales = started.sales();
    QPushButton *print = Find<QPushButton>(sales, button);
    QTRY_VERIFY(print->isEnabled());

    QString shownCaption;
    QString customer;
    bool modalWithoutParent = false;
    bool salesOutOpen = false;
    WhenModal([&](QWidget *modal) {
        shownCaption = modal->windowTitle();
        // Both documents open as modal windows without a parent while the sales-out window stays
        // visible.
        modalWithoutParent = modal->isModal() && !modal->parentWidget();
        salesOutOpen = started.sales() && started.sales()->isVisible();
        customer = Find<ReportViewer>(modal, "打印显示器1")->report()->cellText(0, 2);
        modal->close();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(shownCaption, caption);
    QVERIFY(modalWithoutParent);
    QVERIFY(salesOutOpen);
    QCOMPARE(customer, QString("丙商店"));
}

void ReceiptsTest::windowsShowTheirCaptionsWhole()
{
    DocumentShop shop;
    // A skin is applied first, so the windows are built and checked under it.
    ApplySkin(6);
    PrintModeWindow printMode;
    OrderDocumentWindow receipt(OrderDocumentWindow::Receipt, 12);
    OrderDocumentWindow invoice(OrderDocumentWindow::Invoice, 12);
    ReprintWindow reprint;
    for (QWidget *window : {static_cast<QWidget *>(&printMode), static_cast<QWidget *>(&receipt),
                            static_cast<QWidget *>(&invoice), static_cast<QWidget *>(&reprint)}) {
        // Each window is shown and exposed before CheckTextsFit looks at it, then hidden so the
        // next one is checked on its own.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        CheckTextsFit(window);
        window->hide();
    }
}

// QTEST_MAIN supplies main() with a QApplication, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ReceiptsTest)
#include "tst_receipts.moc"
