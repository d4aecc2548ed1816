// The report windows: the range their date strips open on, the statement
// and title each hands to its report, what the viewer then shows, and the
// toolbar and menu items that open them.

#include "TestSupport.h"

#include "core/reports/DateRange.h"
#include "core/reports/engine/ReportPainter.h"
#include "core/reports/engine/ReportServices.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Settings.h"
#include "ui/reports/PurchaseDetailsReportWindow.h"
#include "ui/reports/ReportWindow.h"
#include "ui/reports/SalesByPeriodReportWindow.h"
#include "ui/reports/designer/ReportDesigner.h"
#include "ui/reports/viewer/ReportPageView.h"
#include "ui/reports/viewer/ReportViewer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <sys/resource.h>

using reports::ReportQuery;

namespace {

// The kinds travel through the data tables as plain ints; openWindow and reportOf both map them,
// and any value past TodaySales falls to their default branch, which is SalesByPeriod.
enum Kind { StockList, PurchaseDetails, StockShortage, TodaySales, SalesByPeriod };

// ReportWindow serves the three undated lists through its own enum, while the two dated reports
// have their own window classes. Returning a QDialog pointer lets a data-driven test own any of
// them the same way.
std::unique_ptr<QDialog> openWindow(int kind)
{
    switch (kind) {
    case StockList:
        return std::make_unique<ReportWindow>(ReportWindow::StockList);
    case PurchaseDetails:
        return std::make_unique<PurchaseDetailsReportWindow>();
    case StockShortage:
        return std::make_unique<ReportWindow>(ReportWindow::StockShortage);
    case TodaySales:
        return std::make_unique<ReportWindow>(ReportWindow::TodaySales);
    default:
        return std::make_unique<SalesByPeriodReportWindow>();
    }
}

// Hands back the shared Report in App().Reports that the window of this kind fills. The tests call
// it only after opening that window, so the statement, title and rows they read are the ones the
// window set.
reports::Report &reportOf(int kind)
{
    ReportObjects &objects = App().Reports;
    switch (kind) {
    case StockList:
        return *objects.StockListReport;
    case PurchaseDetails:
        return *objects.PurchaseDetailsReport;
    case StockShortage:
        return *objects.StockShortageReport;
    case TodaySales:
        return *objects.TodaySalesReport;
    default:
        return *objects.SalesByPeriodReport;
    }
}

// A shop on 15 May 2026 with its templates, a company name, the reporting
// connection of the start-up, and a few rows in each table: stock of 3, 5,
// 5.5 and 6; purchases today (two), on 20 April and on 10 April; orders
// today, on 1 May and on 1 April.
class ReportShop : public TestShop {
public:
    // The settings are written before any window exists, and the tests read them back from what a
    // window built: the title prefix, the bound threshold and the connection. With a threshold of
    // 5, stock 3 and 5 fall short and 5.5 and 6 do not. With the default range of 16 April to 15
    // May, the 10 April purchase and the 1 April order fall outside while the others fall inside.
    ReportShop()
    {
        installTemplates();
        App().CompanyName = QStringLiteral("岚禾商店");
        App().AlarmThreshold = 5;
        // windowStatementAndTitle compares each report's recordset connection with exactly this
        // string.
        App().ReportConnectionString = store::BuildConnectionString(databasePath(), store::DatabasePassword());
        addProduct("螺丝", "M4", "盒", 3);
        addProduct("螺母", "M4", "盒", 5);
        addProduct("垫片", "M5", "袋", 5.5);
        addProduct("扳手", "10寸", "把", 6);
        // Each purchase is 2.00 a piece, so today's rows are worth 20 and 40 and the April one 60.
        // Those figures are the totals that several tests expect.
        const QString purchase = "insert into [进货表] values (?,'金达五金',?,'','个','2',?,'')";
        exec(purchase, {QDate(2026, 5, 15), "今日货甲", "10"});
        exec(purchase, {QDate(2026, 5, 15), "今日货乙", "20"});
        exec(purchase, {QDate(2026, 4, 20), "四月货", "30"});
        exec(purchase, {QDate(2026, 4, 10), "月外货", "40"});
        // The amounts go in as texts, which is how the sales reports are checked to read them.
        const QString sale = "insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)";
        exec(sale, {QDate(2026, 5, 15), 3, "今日客户", "120", "20"});
        exec(sale, {QDate(2026, 5, 1), 2, "五月客户", "80", "10"});
        exec(sale, {QDate(2026, 4, 1), 1, "四月客户", "50", "5"});
    }
};

ReportViewer *viewerOf(QWidget *window)
{
    // Every report window hosts its viewer under this object name, whichever window class it is.
    return Find<ReportViewer>(window, "打印显示器1");
}

QString memoText(reports::Report &report, const QString &name)
{
    // A missing memo gives an empty string, so a QCOMPARE on the title fails with a readable value
    // instead of dereferencing null.
    reports::ReportItem *memo = reports::FindReportMemo(report, name);
    return memo ? memo->text : QString();
}

// The shop's kc.grf with the first `from` in it replaced by `to`.
void editStockTemplate(const ReportShop &shop, const QByteArray &from, const QByteArray &to)
{
    QFile file(shop.folder() + "/kc.grf");
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    // Only the first occurrence is replaced, so a `from` has to be chosen that points to the
    // intended spot in kc.grf. The QVERIFY2 prints `from` when it is not found at all.
    const qsizetype at = text.indexOf(from);
    QVERIFY2(at >= 0, from.constData());
    text.replace(at, from.size(), to);
    // The file is emptied and written again through the same handle it was read with, so text
    // after a shorter replacement cannot survive at the end.
    QVERIFY(file.resize(0));
    QVERIFY(file.write(text) == text.size());
}

// What the window's viewer shows, as the text of its PDF.
QStringList shownPages(QWidget *window, const QString &folder)
{
    const QString path = folder + "/shown.pdf";
    // A failed export gives an empty list, so a caller's value(0) yields an empty string and its
    // content checks fail, printing that empty page.
    if (!viewerOf(window)->exportToPdfFile(path))
        return {};
    return PdfPages(path);
}

} // namespace

// Each test slot builds its own ReportShop, so no rows, templates or settings carry over from one
// slot to the next. The `_data` slots feed rows to the slot of the same name.
class ReportWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultDateRange_data();
    void defaultDateRange();
    void dateStripsOpenOnTheMonth_data();
    void dateStripsOpenOnTheMonth();
    void windowStatementAndTitle_data();
    void windowStatementAndTitle();
    void purchaseDetailsOpenOnTodayAndQueryTheRange();
    void salesReportsShowTheStoredColumnsAndSumTheTexts_data();
    void salesReportsShowTheStoredColumnsAndSumTheTexts();
    void startAfterEndGivesAnEmptyReport();
    void shortageReportWithThresholdFive();
    void emptyCompanyNameLeavesTheTitleAlone();
    void everyOpeningReloadsTheTemplateIntoTheSameReport();
    void missingTemplateShowsAnEmptyReportWithoutMessage();
    void aRefusedTemplateSaysWhyInTheWindowAndTheDesigner_data();
    void aRefusedTemplateSaysWhyInTheWindowAndTheDesigner();
    void aTallReportHeaderSendsTheGridToTheNextPage_data();
    void aTallReportHeaderSendsTheGridToTheNextPage();
    void viewerPagesZoomAndExport();
    void longNamesArePrintedWhole();
    void datedListsPrintTheirPeriod();
    void halfAFenRoundsUpOnTheDeliveredTemplates();
    void purchaseDetailsAddUpNoQuantitiesOfMixedUnits();
    void theViewerPaintsOnlyWhatIsInSight();
};

void ReportWindowsTest::defaultDateRange_data()
{
    // Each row pairs a day taken as today with the start that DefaultDateRange must give. The end
    // must always be today itself. The March rows check that a start following February's last day
    // is 1 March in both a common and a leap year.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("start");
    QTest::newRow("15 May") << QDate(2026, 5, 15) << QDate(2026, 4, 16);
    QTest::newRow("30 January: the 31st moves on") << QDate(2026, 1, 30) << QDate(2026, 1, 1);
    QTest::newRow("31 March: February's last day") << QDate(2026, 3, 31) << QDate(2026, 3, 1);
    QTest::newRow("31 March of a leap year") << QDate(2024, 3, 31) << QDate(2024, 3, 1);
    QTest::newRow("1 March") << QDate(2026, 3, 1) << QDate(2026, 2, 2);
}

void ReportWindowsTest::defaultDateRange()
{
    QFETCH(QDate, today);
    QFETCH(QDate, start);
    const reports::DateRange range = reports::DefaultDateRange(today);
    QCOMPARE(range.start, start);
    QCOMPARE(range.end, today);
}

void ReportWindowsTest::dateStripsOpenOnTheMonth_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("purchase details") << int(PurchaseDetails);
    QTest::newRow("sales by period") << int(SalesByPeriod);
}

void ReportWindowsTest::dateStripsOpenOnTheMonth()
{
    QFETCH(int, kind);
    ReportShop shop;
    // The clock is moved before the window is built because the boxes are compared at once, with
    // no further input. The expected dates are the 30 January row of defaultDateRange.
    shop.setClock(QDateTime(QDate(2026, 1, 30), QTime(9, 0)));
    const std::unique_ptr<QDialog> window = openWindow(kind);
    QCOMPARE(Find<QDateEdit>(window.get(), "日期框1")->date(), QDate(2026, 1, 1));
    QCOMPARE(Find<QDateEdit>(window.get(), "日期框2")->date(), QDate(2026, 1, 30));
}

void ReportWindowsTest::windowStatementAndTitle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QStringList>("rows");
    const QDate today(2026, 5, 15);
    QTest::newRow("stock list") << int(StockList) << "StockListReportWindow"
                                << "库存明细"
                                << "岚禾商店库存明细表"
                                << "select * from [库存表]" << QVariantList{}
                                << QStringList{"螺丝", "螺母", "垫片", "扳手"};
    // This window opens on today alone, with an equality on the date, so only the two purchases of
    // 15 May are listed.
    QTest::newRow("purchase details") << int(PurchaseDetails) << "PurchaseDetailsReportWindow"
                                      << "进货明细"
                                      << "岚禾商店进货明细表"
                                      << "select * from [进货表] where [日期]=?" << QVariantList{today}
                                      << QStringList{"今日货甲", "今日货乙"};
    QTest::newRow("stock shortage") << int(StockShortage) << "StockShortageReportWindow"
                                    << "库存报警"
                                    << "岚禾商店库存缺货明细表"
                                    << "select * from [库存表] where [库存量] <=?" << QVariantList{5}
                                    << QStringList{"螺丝", "螺母"};
    QTest::newRow("today's sales") << int(TodaySales) << "TodaySalesReportWindow"
                                   << "今日销售"
                                   << "岚禾商店今日销售表"
                                   << "select * from [销售表] where [日期]=?" << QVariantList{today}
                                   << QStringList{"今日客户"};
    // The default range is 16 April to 15 May, so the 1 April order is left out.
    QTest::newRow("sales by period") << int(SalesByPeriod) << "SalesByPeriodReportWindow"
                                     << "销售记录"
                                     << "岚禾商店销售明细表"
                                     << "select * from [销售表] where [日期]>=? and [日期]<=?"
                                     << QVariantList{QDate(2026, 4, 16), today} << QStringList{"五月客户", "今日客户"};
}

void ReportWindowsTest::windowStatementAndTitle()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QStringList, rows);
    ReportShop shop;
    const std::unique_ptr<QDialog> window = openWindow(kind);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    // Every kind opens at the same fixed size of 925 by 597.
    QCOMPARE(window->size(), QSize(925, 597));

    reports::Report &report = reportOf(kind);
    QVERIFY(report.recordset().query.has_value());
    QCOMPARE(report.recordset().query->sql, sql);
    QCOMPARE(report.recordset().query->params, params);
    // The recordset must reuse the start-up's reporting connection, not one built by the window.
    QCOMPARE(report.recordset().connection, App().ReportConnectionString);
    QCOMPARE(memoText(report, "单位"), title);
    // The viewer is compared by address: it must show the very Report held in App().Reports.
    QCOMPARE(viewerOf(window.get())->report(), &report);
    QCOMPARE(report.rowCount(), int(rows.size()));

    const QString page = shownPages(window.get(), shop.folder()).value(0);
    QVERIFY2(page.startsWith(title), qPrintable(page));
    qsizetype at = 0;
    for (const QString &row : rows) {
        // Each search starts where the previous row was found, so rows that are present but
        // printed in another order still fail.
        at = page.indexOf(row, at);
        QVERIFY2(at >= 0, qPrintable(row + " missing or out of order in " + page));
    }
    // The print date comes from the shop's clock, 15 May 2026, and the handful of rows fits on one
    // page.
    QVERIFY(page.contains("打印日期：2026年5月15日"));
    QVERIFY(page.contains("第1页，共1页"));
    // A normal opening must not put up any message box.
    QVERIFY(shop.messages.shown.isEmpty());
}

void ReportWindowsTest::purchaseDetailsOpenOnTodayAndQueryTheRange()
{
    ReportShop shop;
    PurchaseDetailsReportWindow window;
    reports::Report &report = *App().Reports.PurchaseDetailsReport;
    // Before any click, the window lists only today's two purchases.
    QCOMPARE(report.rowCount(), 2);

    // 查询 without touching the boxes shows the month the boxes show.
    QTest::mouseClick(Find<QPushButton>(&window, "按钮1"), Qt::LeftButton);
    // After the click the statement changes from an equality to a range over both boxes. With 10
    // April outside, three rows remain.
    QCOMPARE(report.recordset().query->sql, QString("select * from [进货表] where [日期]>=? and [日期]<=?"));
    QCOMPARE(report.recordset().query->params, (QVariantList{QDate(2026, 4, 16), QDate(2026, 5, 15)}));
    QCOMPARE(report.rowCount(), 3);
    const QString page = shownPages(&window, shop.folder()).value(0);
    QVERIFY2(page.contains("四月货") && page.contains("今日货甲") && !page.contains("月外货"), qPrintable(page));
    // The sum of the amounts: 10 + 20 + 30 pieces at 2.00; the quantities
    // are not added up.
    QVERIFY2(page.contains("合计120.00") && !page.contains("60120.00"), qPrintable(page));

    // Moving the start to 1 April takes in the 10 April purchase as well, for all four rows.
    Find<QDateEdit>(&window, "日期框1")->setDate(QDate(2026, 4, 1));
    QTest::mouseClick(Find<QPushButton>(&window, "按钮1"), Qt::LeftButton);
    QCOMPARE(report.rowCount(), 4);
    QCOMPARE(memoText(report, "单位"), QString("岚禾商店进货明细表")); // the connection and title stay
}

void ReportWindowsTest::salesReportsShowTheStoredColumnsAndSumTheTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    const QString today = "32026-05-15今日客户120.0020.00";
    const QString big = "42026-05-15大客户1,234,567.00345.00";
    // Totals for today: 120 + 1,234,567 = 1,234,687 and 20 + 345 = 365.
    QTest::newRow("today's sales") << int(TodaySales) << QStringList{today, big} << "合计1,234,687.00365.00";
    // The period adds the 1 May order: 1,234,687 + 80 = 1,234,767 and 365 + 10 = 375. The 1 April
    // order falls outside the default range.
    QTest::newRow("sales by period") << int(SalesByPeriod) << QStringList{"22026-05-01五月客户80.0010.00", today, big}
                                     << "合计1,234,767.00375.00";
}

// 销售表 keeps the order number as a number, the date as a stored date and
// the amounts as texts, the way a completed order writes them.
void ReportWindowsTest::salesReportsShowTheStoredColumnsAndSumTheTexts()
{
    QFETCH(int, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    ReportShop shop;
    shop.exec("insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
              {QDate(2026, 5, 15), qlonglong(4), "大客户", QString::number(1234567), QString::number(345)});
    const std::unique_ptr<QDialog> window = openWindow(kind);
    const QString page = shownPages(window.get(), shop.folder()).value(0);
    // The rows joined with nothing between them, followed by the total, must appear as one
    // unbroken run. That proves the order of the rows, that no other row slips in, and that the
    // total row follows directly.
    QVERIFY2(page.contains(rows.join(QString()) + total), qPrintable(page));
}

void ReportWindowsTest::startAfterEndGivesAnEmptyReport()
{
    ReportShop shop;
    SalesByPeriodReportWindow window;
    Find<QDateEdit>(&window, "日期框1")->setDate(QDate(2026, 5, 15));
    Find<QDateEdit>(&window, "日期框2")->setDate(QDate(2026, 4, 1));
    QTest::mouseClick(Find<QPushButton>(&window, "按钮1"), Qt::LeftButton);
    // A start after the end matches no date; this is not treated as an error.
    QCOMPARE(App().Reports.SalesByPeriodReport->rowCount(), 0);
    // An empty result still yields one page, with no message.
    QCOMPARE(viewerOf(&window)->pageCount(), 1);
    QVERIFY(shop.messages.shown.isEmpty());
}

void ReportWindowsTest::shortageReportWithThresholdFive()
{
    ReportShop shop;
    // The threshold is written before the window is built, as the window binds it when it opens.
    App().AlarmThreshold = 5;
    ReportWindow window(ReportWindow::StockShortage);
    const ReportQuery query = *App().Reports.StockShortageReport->recordset().query;
    // The threshold is bound, never written into the statement.
    QVERIFY(query.sql.endsWith(" <=?"));
    QCOMPARE(query.params, QVariantList{5});
    const QString page = shownPages(&window, shop.folder()).value(0);
    QVERIFY2(page.contains("共2种商品库存不足"), qPrintable(page));
    // The run reads name, spec, unit, cost 1.00, price 2.00 and stock 3. A stock of exactly 5 is
    // included because the comparison is <=.
    QVERIFY(page.contains("螺丝M4盒1.002.003"));
    QVERIFY(page.contains("螺母M4盒1.002.005"));
    QVERIFY(!page.contains("垫片"));
    QVERIFY(!page.contains("扳手"));
}

void ReportWindowsTest::emptyCompanyNameLeavesTheTitleAlone()
{
    ReportShop shop;
    // With no company name, the memo keeps the template's own title and gains no prefix.
    App().CompanyName.clear();
    ReportWindow window(ReportWindow::TodaySales);
    QCOMPARE(memoText(*App().Reports.TodaySalesReport, "单位"), QString("今日销售表"));
}

void ReportWindowsTest::everyOpeningReloadsTheTemplateIntoTheSameReport()
{
    ReportShop shop;
    reports::Report *first = nullptr;
    {
        // The first window closes at the end of this block, before the product is added.
        ReportWindow window(ReportWindow::StockList);
        first = &*App().Reports.StockListReport;
        QCOMPARE(first->rowCount(), 4);
    }
    shop.addProduct("新货", "", "个", 1);
    ReportWindow window(ReportWindow::StockList);
    // Reopening reuses the same Report object, compared by address, yet reads the table again:
    // four rows become five.
    QCOMPARE(&*App().Reports.StockListReport, first);
    QCOMPARE(first->rowCount(), 5);
    // An empty list of appended rows shows that the second load replaced the rows instead of
    // adding to them.
    QVERIFY(first->recordset().appendedRows.isEmpty());
}

void ReportWindowsTest::missingTemplateShowsAnEmptyReportWithoutMessage()
{
    ReportShop shop;
    QFile::remove(shop.folder() + "/kc.grf");
    // QTest fails the test if an ignored message is never emitted, so both warnings are required
    // as well as silenced.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read the template .*kc.grf"));
    QTest::ignoreMessage(QtWarningMsg, "report: the template has no memo box 单位");
    ReportWindow window(ReportWindow::StockList);
    QCOMPARE(viewerOf(&window)->pageCount(), 1);
    // A missing file is only logged: the window shows one blank page and no dialog.
    QVERIFY(shop.messages.shown.isEmpty());
}

void ReportWindowsTest::aRefusedTemplateSaysWhyInTheWindowAndTheDesigner_data()
{
    // Each row edits kc.grf and gives the reason the loader must report. The margin row reaches
    // 200 + 15 = 215 mm on a 210 mm page. The last row reaches 270 + 0 + 9 = 279 mm, against the
    // 297 − 24 = 273 mm left by the top and bottom margins.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a comma left out") << QByteArray("\"width\": 210, ") << QByteArray("\"width\": 210 ")
                                      << "文件第 2 行第 26 个字附近缺少“,”或结束的“}”";
    QTest::newRow("a number written wrong") << QByteArray("\"height\": 297") << QByteArray("\"height\": +297")
                                            << "文件第 2 行第 36 个字附近有一个写法不对的数字";
    QTest::newRow("a text without its closing quote")
        << QByteArray("共 {count} 种商品\"") << QByteArray("共 {count} 种商品")
        << "文件第 7 行第 93 个字附近缺少“,”或结束的“}”";
    QTest::newRow("cut short") << QByteArray("\"summary\"") << QByteArray()
                               << "文件第 20 行第 3 个字附近缺少“,”或结束的“}”";
    // With both columns empty, the first branch below writes an empty file.
    QTest::newRow("empty file") << QByteArray() << QByteArray() << "模板文件是空的";
    QTest::newRow("not a template") << QByteArray() << QByteArray("[1, 2] ")
                                    << "文件不是报表模板：最外层应是用 { } 括起的内容";
    QTest::newRow("a page 100,000 mm wide") << QByteArray("\"width\": 210") << QByteArray("\"width\": 100000")
                                            << "纸张宽度 100000 毫米不在 20 到 2000 毫米之间";
    QTest::newRow("margins that leave no room") << QByteArray("\"left\": 15") << QByteArray("\"left\": 200")
                                                << "左右边距共 215 毫米，纸宽只有 210 毫米，纸上没有可打印的地方";
    QTest::newRow("an unknown item type") << QByteArray("\"type\": \"memo\"") << QByteArray("\"type\": \"picture\"")
                                          << "报表头的项目“单位”的类型“picture”不认识（可用 label、memo、line、rect）";
    QTest::newRow("an unknown alignment") << QByteArray("\"align\": \"right\"") << QByteArray("\"align\": \"middle\"")
                                          << "报表头第 4 个项目的对齐方式“middle”不认识（可用 left、center、right）";
    QTest::newRow("a font too large") << QByteArray("\"size\": 18") << QByteArray("\"size\": 500")
                                      << "报表头的项目“单位”的字号 500 磅不在 2 到 200 磅之间";
    QTest::newRow("a column too narrow") << QByteArray("\"width\": 14,") << QByteArray("\"width\": 0.5,")
                                         << "明细表第 1 列的宽度 0.5 毫米不在 3 到 2000 毫米之间";
    QTest::newRow("a report header taller than the page")
        << QByteArray("\"reportHeader\": {\"height\": 22") << QByteArray("\"reportHeader\": {\"height\": 270")
        << "报表头 270 毫米、页眉 0 毫米和页脚 9 毫米共 279 毫米，高过了纸上可打印的 273 毫米";
}

// The window tells why before it shows its empty page; the designer, asked
// to open the template, gives the same reason.
void ReportWindowsTest::aRefusedTemplateSaysWhyInTheWindowAndTheDesigner()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reason);
    ReportShop shop;
    // Nothing to replace: the file is `to` alone; nothing to replace with:
    // the file ends before `from`.
    if (from.isEmpty()) {
        QFile file(shop.folder() + "/kc.grf");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(to), to.size());
    } else if (to.isEmpty()) {
        QFile file(shop.folder() + "/kc.grf");
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file is cut just before `from`. If `from` is missing, indexOf gives −1, the resize
        // fails and QVERIFY stops the test.
        QVERIFY(file.resize(file.readAll().indexOf(from)));
    } else {
        editStockTemplate(shop, from, to);
    }
    {
        ReportWindow window(ReportWindow::StockList);
        // described() renders each message as text, icon and caption joined by bars. Exactly one
        // warning must have been shown, carrying the reason.
        QCOMPARE(shop.messages.described(),
                 QStringList{
                     QStringLiteral("报表模板“kc.grf”有错误，无法使用：\n%1。\n\n报表将是空白的。|Warning|提示！")
                         .arg(reason)});
        QCOMPARE(viewerOf(&window)->pageCount(), 1);
        // The blank page exports as one page with empty text.
        QCOMPARE(shownPages(&window, shop.folder()), QStringList{QString()});
    }
    // The window's warning is cleared so that only the designer's message is compared next.
    shop.messages.clear();
    ReportDesigner designer;
    // The designer refuses the same file, returning false and raising an error-level message with
    // the same reason.
    QVERIFY(!designer.openTemplate(QStringLiteral("kc.grf")));
    QCOMPARE(shop.messages.described(),
             QStringList{QStringLiteral("无法打开报表模板“kc.grf”：%1|Error|警告！").arg(reason)});
}

void ReportWindowsTest::aTallReportHeaderSendsTheGridToTheNextPage_data()
{
    QTest::addColumn<int>("height");
    // One row for each height from 255 to 280 mm, around the limit of 264 mm, where 264 + 0 + 9
    // equals the 273 mm printable height.
    for (int height = 255; height <= 280; ++height)
        QTest::newRow(qPrintable(QStringLiteral("%1 mm").arg(height))) << height;
}

// kc.grf on A4 with 12 mm margins and a 9 mm footer: a report header of up
// to 264 mm leaves no room for the title row and a row, so the grid begins
// on the second page, whole; a taller one would run into the footer and is
// refused.
void ReportWindowsTest::aTallReportHeaderSendsTheGridToTheNextPage()
{
    QFETCH(int, height);
    ReportShop shop;
    editStockTemplate(shop, "\"reportHeader\": {\"height\": 22",
                      "\"reportHeader\": {\"height\": " + QByteArray::number(height));
    ReportWindow window(ReportWindow::StockList);
    ReportViewer *viewer = viewerOf(&window);
    // From 265 mm on, the sum exceeds 273 mm: there is one warning naming the header height and a
    // single blank page.
    if (height > 264) {
        QCOMPARE(shop.messages.shown.size(), 1);
        QVERIFY2(shop.messages.lastText().contains(
                     QStringLiteral("报表头 %1 毫米、页眉 0 毫米和页脚 9 毫米").arg(height)),
                 qPrintable(shop.messages.lastText()));
        QCOMPARE(viewer->pageCount(), 1);
        return;
    }
    QVERIFY(shop.messages.shown.isEmpty());
    QCOMPARE(viewer->pageCount(), 2);
    const QStringList pages = shownPages(&window, shop.folder());
    QCOMPARE(pages.size(), 2);
    // The first page carries only the header and footer texts: the title, the print date, the
    // count of 4 products and the page number.
    QCOMPARE(pages[0], QStringLiteral("岚禾商店库存明细表打印日期：2026年5月15日共4种商品第1页，共2页"));
    QVERIFY2(pages[1].startsWith(QStringLiteral("编号商品名称规格单位进价售价库存量库存金额1螺丝M4盒1.002.0033.00")),
             qPrintable(pages[1]));
    // The total is 3 + 5 + 5.5 + 6 = 19.5 pieces at a cost of 1, and the footer follows it on the
    // same page.
    QVERIFY2(pages[1].endsWith(QStringLiteral("合计19.50第2页，共2页")), qPrintable(pages[1]));
}

void ReportWindowsTest::viewerPagesZoomAndExport()
{
    ReportShop shop;
    // Together with the shop's four products this gives 100: 35 + 39 + 26 rows fill three pages.
    for (int i = 0; i < 96; ++i)
        shop.addProduct(QString("商品%1").arg(i), "", "个", 1);
    // 100 products: 35 rows on the first page, 39 on the others.
    ReportWindow window(ReportWindow::StockList);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ReportViewer *viewer = viewerOf(&window);
    QCOMPARE(viewer->pageCount(), 3);
    QCOMPARE(viewer->currentPage(), 1);
    auto *pageNumber = Find<QSpinBox>(viewer, "数字框_页号");
    // On the first page the previous-page button is disabled; after the last-page button, the
    // next-page button is.
    QVERIFY(!Find<QToolButton>(viewer, "按钮_上页")->isEnabled());

    QTest::mouseClick(Find<QToolButton>(viewer, "按钮_下页"), Qt::LeftButton);
    QCOMPARE(viewer->currentPage(), 2);
    QCOMPARE(pageNumber->value(), 2);
    QTest::mouseClick(Find<QToolButton>(viewer, "按钮_末页"), Qt::LeftButton);
    QCOMPARE(viewer->currentPage(), 3);
    QVERIFY(!Find<QToolButton>(viewer, "按钮_下页")->isEnabled());
    pageNumber->setFocus();
    // Selecting first makes the typed 1 replace the shown 3 instead of being appended to it.
    // Return commits the value.
    pageNumber->selectAll();
    QTest::keyClicks(pageNumber, "1");
    QTest::keyClick(pageNumber, Qt::Key_Return);
    QCOMPARE(viewer->currentPage(), 1);

    // The zoom list: 100% is the paper's own size; fit width fills the view.
    auto *zoom = Find<QComboBox>(viewer, "组合框_缩放");
    // The viewer opens on fit width, so the starting zoom depends on the window's width and is
    // only bounded here.
    const double fitted = viewer->pageView()->zoom();
    QVERIFY(fitted > 0.5 && fitted < 1.5);
    zoom->setCurrentIndex(zoom->findText("100%"));
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is emitted by hand to reach the viewer's handler.
    emit zoom->activated(zoom->currentIndex());
    QCOMPARE(viewer->pageView()->zoom(), 1.0);
    // Changing the zoom keeps the viewer on the page it was showing.
    QCOMPARE(viewer->currentPage(), 1);

    // The export covers all three pages whichever page is on screen.
    const QStringList pages = shownPages(&window, shop.folder());
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains("第1页，共3页"));
    QVERIFY(pages[1].startsWith("编号商品名称规格单位进价售价库存量库存金额"));
    // 3 + 5 + 5.5 + 6 + 96 pieces, each at a cost of 1. Quantities of
    // boxes, bags and pieces are not added up.
    QVERIFY2(pages[2].contains("合计115.50"), qPrintable(pages[2]));
    // A quantity sum of 115.5 printed before the amount would read as this run.
    QVERIFY(!pages[2].contains("115.5115.50"));
    QVERIFY(pages[2].contains("第3页，共3页"));
}

void ReportWindowsTest::longNamesArePrintedWhole()
{
    ReportShop shop;
    shop.addProduct("DN20 PPR 热熔直接 加厚型 外丝", "博世GSB550 冲击钻头套装", "个", 8);
    ReportWindow window(ReportWindow::StockList);
    const QString path = shop.folder() + "/shown.pdf";
    QVERIFY(viewerOf(&window)->exportToPdfFile(path));
    // The text is taken as drawn, so a name that was elided or wrapped shows up here. The expected
    // strings have no spaces because the drawn text is compared without them.
    const QString page = PdfPagesAsDrawn(path).value(0);
    QVERIFY2(page.contains("DN20PPR热熔直接加厚型外丝"), qPrintable(page));
    QVERIFY2(page.contains("博世GSB550冲击钻头套装"), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("…")));
}

// 6.85 × 0.5 is 3.425 to the shop, though the double that holds it is
// 3.42499…: half a fen rounds up, in the cells and in the totals alike.
void ReportWindowsTest::halfAFenRoundsUpOnTheDeliveredTemplates()
{
    ReportShop shop;
    // Price 6.85 and quantity 0.5, stored as texts like the other purchases.
    shop.exec("insert into [进货表] values (?,'金达五金','花生','散装','斤','6.85','0.5','')", {QDate(2026, 5, 15)});
    // Cost 6.85, price 8 and stock 0.5, so the stock list's amount is the same 3.425.
    shop.addProduct("花生", "散装", "斤", 0.5, "6.85", "8");

    PurchaseDetailsReportWindow purchases;
    const QString bought = shownPages(&purchases, shop.folder()).value(0);
    // Beside 10 and 20 pieces at 2.00.
    QVERIFY2(bought.contains("花生散装斤6.850.53.43") && bought.contains("合计63.43"), qPrintable(bought));

    ReportWindow stock(ReportWindow::StockList);
    const QString held = shownPages(&stock, shop.folder()).value(0);
    // Beside 3 + 5 + 5.5 + 6 at a cost of 1.
    QVERIFY2(held.contains("花生散装斤6.858.000.53.43") && held.contains("合计22.93"), qPrintable(held));
}

// Quantities of 个, 斤 and 箱 added up mean nothing: the purchase details'
// total row adds up the amounts only, as the stock list's does.
void ReportWindowsTest::purchaseDetailsAddUpNoQuantitiesOfMixedUnits()
{
    ReportShop shop;
    const QString purchase = "insert into [进货表] values (?,'金达五金',?,'',?,?,?,'')";
    shop.exec(purchase, {QDate(2026, 5, 15), "花生", "斤", "6", "1.5"});
    shop.exec(purchase, {QDate(2026, 5, 15), "矿泉水", "箱", "24", "2"});
    PurchaseDetailsReportWindow window;
    // The window opens on today, so today's four purchases are listed and the April ones are not.
    QCOMPARE(App().Reports.PurchaseDetailsReport->rowCount(), 4);
    const QString page = shownPages(&window, shop.folder()).value(0);
    // 10 and 20 个 at 2, 1.5 斤 at 6, 2 箱 at 24; never 33.5 of anything.
    QVERIFY2(page.contains("合计117.00") && !page.contains("33.5"), qPrintable(page));
}

void ReportWindowsTest::datedListsPrintTheirPeriod()
{
    ReportShop shop;
    PurchaseDetailsReportWindow purchases;
    // Opening on today prints a period that both starts and ends on 15 May.
    QVERIFY(shownPages(&purchases, shop.folder()).value(0).contains("从2026年5月15日到2026年5月15日"));
    QTest::mouseClick(Find<QPushButton>(&purchases, "按钮1"), Qt::LeftButton);
    // After the query with untouched boxes, the printed period becomes the boxes' default range.
    QVERIFY(shownPages(&purchases, shop.folder()).value(0).contains("从2026年4月16日到2026年5月15日"));

    SalesByPeriodReportWindow sales;
    Find<QDateEdit>(&sales, "日期框1")->setDate(QDate(2026, 5, 1));
    QTest::mouseClick(Find<QPushButton>(&sales, "按钮1"), Qt::LeftButton);
    const QString page = shownPages(&sales, shop.folder()).value(0);
    // The sales window prints the period from the start the test typed in.
    QVERIFY2(page.contains("销售明细表") && page.contains("从2026年5月1日到2026年5月15日"), qPrintable(page));
}

namespace {

// The most memory the process has held so far, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, the unit Linux reports it in. Because it is a peak, a later
    // difference counts only growth beyond the highest use so far.
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

void ReportWindowsTest::theViewerPaintsOnlyWhatIsInSight()
{
    ReportShop shop;
    ReportWindow window(ReportWindow::StockList);
    window.show();
    ReportViewer *viewer = viewerOf(&window);
    ReportPageView *view = viewer->pageView();
    // At zoom 1 a page pixel is a screen pixel at 96 dpi, which is what the reference image below
    // assumes.
    view->setZoom(1.0);

    // What the view shows of the first page is the page as painted whole.
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A4 at 96 dpi: 210 / 25.4 × 96 = 793.7 rounds to 794, and 297 / 25.4 × 96 = 1122.5 rounds to
    // 1123.
    const QSize page(qRound(210 / 25.4 * 96), qRound(297 / 25.4 * 96));
    QImage whole(page, QImage::Format_RGB32);
    // Setting about 3780 dots per metre gives the reference the same 96 dpi as the view, so the
    // painter lays out millimetres to the same pixels.
    whole.setDotsPerMeterX(qRound(96 / 0.0254));
    whole.setDotsPerMeterY(qRound(96 / 0.0254));
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        reports::PaintReportPage(*viewer->report(), painter, 0);
    }
    // Pages stand 16 pixels apart, centred when narrower than the view.
    const int width = view->viewport()->width();
    // With a 1000-pixel viewport, 794 + 32 fits, so x is (1000 − 794) / 2 = 103. A narrower view
    // instead starts 16 pixels in, less the scroll.
    const QPoint origin(page.width() + 32 < width ? (width - page.width()) / 2
                                                  : 16 - view->horizontalScrollBar()->value(),
                        16 - view->verticalScrollBar()->value());
    // Only the part of the page inside the grabbed viewport is compared.
    const QRect compared = QRect(origin, page).intersected(shown.rect());
    int differing = 0;
    int inked = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            const QRgb expected = whole.pixel(x - origin.x(), y - origin.y());
            // Grey is compared in four bands of 64, so small anti-aliasing shifts do not count as
            // differences.
            differing += qGray(shown.pixel(x, y)) / 64 != qGray(expected) / 64;
            inked += qGray(expected) < 128;
        }
    }
    // Requiring over 1000 dark pixels keeps two blank images from passing as equal.
    QVERIFY(inked > 1000);
    // Fewer than one compared pixel in a thousand may differ.
    QVERIFY2(differing < compared.width() * compared.height() / 1000, qPrintable(QString::number(differing)));

    // A page two metres a side at twice its size would be an image of
    // close to a gigabyte: only the part in sight is painted.
    reports::Report &report = *viewer->report();
    // The layout is changed on a copy and set back, and then the report is generated again so its
    // pages use the new size.
    reports::ReportTemplate layout = report.layout();
    layout.page.size = QSizeF(2000, 2000);
    report.setLayout(layout);
    report.generate();
    view->setReport(&report);
    // At 96 dpi, 2000 mm is about 7559 pixels; doubled, that is about 15118 a side. At four bytes
    // a pixel this comes to about 914 MB.
    view->setZoom(2.0);
    const qint64 before = peakMemory();
    view->viewport()->grab();
    // The second grab, halfway down and across, checks that a scrolled view also paints only its
    // viewport.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->viewport()->grab();
    // The peak may grow by less than 200 MB over both grabs, far under a whole-page image.
    QVERIFY2(peakMemory() - before < 200 * 1024 * 1024, qPrintable(QString::number(peakMemory() - before)));
}

// QTEST_MAIN creates the application object and runs every private slot in turn. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ReportWindowsTest)
#include "tst_reportwindows.moc"
