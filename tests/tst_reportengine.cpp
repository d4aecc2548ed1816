// The report engine on its own: templates, memo boxes, rows from a
// statement and appended rows, pagination, sums, pre-printed paper and
// failures, checked through the text of the PDF files it writes.

#include "TestSupport.h"

#include "PrinterIntoPdf.h"
#include "core/reports/engine/CellFormat.h"
#include "core/reports/engine/ReportPainter.h"
#include "core/reports/engine/ReportServices.h"
#include "core/reports/engine/ReportTemplateFile.h"
#include "core/reports/engine/TextFit.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "ui/reports/viewer/DirectPrinting.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QtMath>
#include <memory>

#include <sys/resource.h>

using namespace reports;

namespace {

// A small template: a title memo and a preprinted form label in the report
// header, a grid of three columns (one a product, two summed) with a total
// row, a summary line and a page footer. The page is short so that a few
// rows fill it: 7 rows of 4 mm on the first page, 10 on the others.
const char *const TestTemplate = R"({
  "page": {"width": 100, "height": 60, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
  "reportHeader": {"height": 10, "items": [
    {"type": "memo", "name": "标题", "x": 0, "y": 0, "width": 60, "height": 5, "text": "模板标题"},
    {"type": "label", "x": 60, "y": 0, "width": 30, "height": 5, "text": "正式收据", "preprinted": true},
    {"type": "label", "x": 0, "y": 5, "width": 90, "height": 5, "text": "日期{date}共{count}行"},
    {"type": "rect", "x": 0, "y": 0, "width": 90, "height": 10, "preprinted": true}
  ]},
  "detailGrid": {"headerHeight": 5, "rowHeight": 4, "total": "合计", "preprinted": true, "columns": [
    {"title": "名称", "field": "商品名称", "width": 40},
    {"title": "数量", "field": "数量", "width": 20, "align": "right", "sum": true},
    {"title": "金额", "field": "单价*数量", "width": 30, "align": "right", "format": "#,##0.00", "sum": true}
  ]},
  "summary": {"height": 5, "items": [
    {"type": "label", "x": 0, "y": 0, "width": 90, "height": 5, "text": "金额总计{sum:单价*数量}"}
  ]},
  "pageFooter": {"height": 5, "items": [
    {"type": "label", "x": 0, "y": 0, "width": 90, "height": 5, "text": "第{page}页共{pages}页", "align": "center"}
  ]}
})";

// The log of the test, to look for what a failure writes there.
QStringList g_log;
void collectLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

class LogCapture {
public:
    LogCapture() : m_previous(qInstallMessageHandler(collectLog)) { g_log.clear(); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QString text() const { return g_log.join(QLatin1Char('\n')); }

private:
    QtMessageHandler m_previous;
};

QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void appendItems(Report &report, int count)
{
    for (int i = 1; i <= count; ++i)
        AppendReportRow(GetDetailRecordset(report),
                        {{QStringLiteral("商品名称"), QStringLiteral("货品%1").arg(i)},
                         {QStringLiteral("数量"), QString::number(i)},
                         {QStringLiteral("单价"), QStringLiteral("1.5")}});
}

// The test template over the stock table: quantity 库存量, price 售价.
QByteArray stockTemplate()
{
    return QByteArray(TestTemplate).replace("数量", "库存量").replace("单价", "售价");
}

// The test template with one value set: "page.width", "band.height" (the
// report header), "item.width", "font.size" (the first item), "grid.rowHeight",
// "grid.headerHeight", "under.length" (of the first item's), "columns" (that many), "decimals" (of the last column's
// format), "format.length", "file.size" (padding bytes).
QByteArray templateWith(const QString &key, double value)
{
    QJsonObject root = QJsonDocument::fromJson(TestTemplate).object();
    QJsonObject page = root["page"].toObject();
    QJsonObject header = root["reportHeader"].toObject();
    QJsonArray items = header["items"].toArray();
    QJsonObject item = items[0].toObject();
    QJsonObject grid = root["detailGrid"].toObject();
    QJsonArray columns = grid["columns"].toArray();
    QJsonObject last = columns.last().toObject();
    if (key == "page.width" || key == "page.height") {
        page[key.mid(5)] = value;
    } else if (key == "band.height") {
        header["height"] = value;
    } else if (key == "item.width") {
        item["width"] = value;
    } else if (key == "under.length") {
        item["under"] = QString(int(value), 'u');
    } else if (key == "font.size") {
        item["font"] = QJsonObject{{"size", value}};
    } else if (key == "grid.rowHeight" || key == "grid.headerHeight") {
        grid[key.mid(5)] = value;
    } else if (key == "columns") {
        while (columns.size() < int(value))
            columns.append(QJsonObject{{"title", "列"}, {"field", "数量"}, {"width", 10}});
    } else if (key == "decimals") {
        last["format"] = "0." + QString(int(value), '0');
    } else if (key == "format.length") {
        last["format"] = QString(int(value), 'y');
    }
    if (key != "columns")
        columns[columns.size() - 1] = last;
    items[0] = item;
    header["items"] = items;
    grid["columns"] = columns;
    root["page"] = page;
    root["reportHeader"] = header;
    root["detailGrid"] = grid;
    QByteArray json = QJsonDocument(root).toJson();
    if (key == "file.size")
        json.append(QByteArray(qsizetype(value) - json.size(), ' '));
    return json;
}

// A page with only a grid of two columns: the first `width` mm wide and
// titled `title`, its text and title in `size` points (the title `bold`).
QByteArray gridTemplate(const QString &title, double width, double size, bool bold, double titleHeight,
                        double rowHeight)
{
    const QJsonObject font{{"size", size}};
    const QJsonObject grid{{"headerHeight", titleHeight},
                           {"rowHeight", rowHeight},
                           {"font", font},
                           {"headerFont", QJsonObject{{"size", size}, {"bold", bold}}},
                           {"columns",
                            QJsonArray{QJsonObject{{"title", title}, {"field", "商品名称"}, {"width", width}},
                                       QJsonObject{{"title", "数量"}, {"field", "数量"}, {"width", 20}}}}};
    const QJsonObject page{{"width", 210},
                           {"height", 297},
                           {"margins", QJsonObject{{"left", 10}, {"top", 10}, {"right", 10}, {"bottom", 10}}}};
    return QJsonDocument(QJsonObject{{"page", page}, {"detailGrid", grid}}).toJson();
}

// A page of the report as an image of `dpi` dots per inch, as the viewer
// paints it.
QImage pageImage(const Report &report, int pageIndex, double dpi)
{
    const QSizeF mm = report.layout().page.size;
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(report, painter, pageIndex);
    return image;
}

// How much ink the text in a part of the page (mm) carries: the darkness
// of its dots summed, which a text keeps wherever in the part it is set.
// A ruling across the part darkens the whole of its dot rows alike and is
// left out.
double textInk(const QImage &image, const QRectF &mm)
{
    const double dots = image.dotsPerMeterX() / 1000.0;
    const QRect area = QRect(QPoint(qCeil(mm.left() * dots), qCeil(mm.top() * dots)),
                             QPoint(qFloor(mm.right() * dots), qFloor(mm.bottom() * dots)))
                           .intersected(image.rect());
    double ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int lightest = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        for (int x = area.left(); x <= area.right(); ++x)
            ink += lightest - qGray(image.pixel(x, y));
    }
    return ink;
}

QStringList exportedPages(const Report &report, const QString &folder)
{
    const QString path = folder + QStringLiteral("/report.pdf");
    if (!ExportReportPdf(report, path))
        return {};
    return PdfPages(path);
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    void templateMemoAndFieldsReachThePage();
    void rowsComeFromTheStatementOnTheProgramsConnection();
    void appendedRowsFollowTheStatementRows();
    void aRestoredDatabaseFileIsReadAnew();
    void anyKeyAndAnyFolderReachTheReport_data();
    void anyKeyAndAnyFolderReachTheReport();
    void pagination_data();
    void pagination();
    void pagesCarryTheirRowsTotalsAndNumbers();
    void cellFormats_data();
    void cellFormats();
    void capitalAmounts_data();
    void capitalAmounts();
    void halfFenAmountsRoundAwayFromZero_data();
    void halfFenAmountsRoundAwayFromZero();
    void textTooWideForItsCellIsPrintedWhole_data();
    void textTooWideForItsCellIsPrintedWhole();
    void titlesAndCellsPrintWholeOnThePageImage_data();
    void titlesAndCellsPrintWholeOnThePageImage();
    void aSummaryUnderWrappedTitlesEndsAboveTheFooter();
    void aCellVouchedToFitIsOneFitTextSetsWhole_data();
    void aCellVouchedToFitIsOneFitTextSetsWhole();
    void aQuickFitOutlivesTheFontsMeasuredAfterIt();
    void rowHeightsAreThoseOfFitText();
    void aRuleUnderATitleSpansItsText_data();
    void aRuleUnderATitleSpansItsText();
    void overprintLeavesOutWhatThePaperCarries();
    void failuresGiveAnEmptyReportAndALogLineWithoutTheKey();
    void templatesBeyondTheLimitsAreRefused_data();
    void templatesBeyondTheLimitsAreRefused();
    void costlyTemplatesAreRefusedOrLaidOut_data();
    void costlyTemplatesAreRefusedOrLaidOut();
    void aLargeFontInANarrowCellTakesTheSizeAWalkWouldFind();
    void anOversizedTemplateFileIsRefusedUnread();
};

void ReportEngineTest::templateMemoAndFieldsReachThePage()
{
    TestShop shop;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", TestTemplate));
    QCOMPARE(report.layout().grid.columns.size(), 3);
    QCOMPARE(report.layout().page.size, QSizeF(100, 60));

    ReportItem *memo = FindReportMemo(report, "标题");
    QVERIFY(memo);
    // Text the program sets is shown as it is, braces and all.
    SetMemoText(memo, "岚禾商店{page}");
    QTest::ignoreMessage(QtWarningMsg, "report: the template has no memo box 正式收据");
    QVERIFY(!FindReportMemo(report, "正式收据")); // a label is no memo box
    appendItems(report, 2);
    report.generate();

    const QStringList pages = exportedPages(report, shop.folder());
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains("岚禾商店{page}"), qPrintable(pages[0]));
    QVERIFY(pages[0].contains("日期2026年5月15日共2行"));
    QVERIFY(pages[0].contains("第1页共1页"));
    QVERIFY(pages[0].contains("正式收据")); // full print shows the form too
}

void ReportEngineTest::rowsComeFromTheStatementOnTheProgramsConnection()
{
    TestShop shop;
    shop.addProduct("螺丝", "M4", "盒", 3);
    shop.addProduct("螺母", "M4", "盒", 12);
    shop.addProduct("垫片", "M5", "袋", 5);
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", stockTemplate()));
    SetReportConnection(GetDetailRecordset(report),
                        store::BuildConnectionString(shop.databasePath(), store::DatabasePassword()));
    SetReportQuery(GetDetailRecordset(report), {"select * from [库存表] where [库存量] <=?", {5}});
    report.generate();

    QCOMPARE(report.rowCount(), 2);
    const QString page = exportedPages(report, shop.folder()).value(0);
    QVERIFY2(page.contains("名称库存量金额螺丝36.00垫片510.00合计816.00"), qPrintable(page));
    QVERIFY(!page.contains("螺母"));

    // It reads through the program's connection: it opens none of its own.
    App().Database.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("report: cannot open the database"));
    report.generate();
    QCOMPARE(report.rowCount(), 0);
}

void ReportEngineTest::appendedRowsFollowTheStatementRows()
{
    TestShop shop;
    shop.addProduct("螺丝", "M4", "盒", 3);
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", stockTemplate()));
    SetReportConnection(GetDetailRecordset(report),
                        store::BuildConnectionString(shop.databasePath(), store::DatabasePassword()));
    SetReportQuery(GetDetailRecordset(report), {"select * from [库存表]", {}});
    AppendReportRow(GetDetailRecordset(report), {{"商品名称", "运费"}, {"库存量", "1"}, {"售价", "12.5"}});
    report.generate();

    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.cellText(0, 0), QString("螺丝"));
    QCOMPARE(report.cellText(1, 0), QString("运费"));
    QCOMPARE(report.cellText(1, 2), QString("12.50"));
    QCOMPARE(report.cellText(0, 2), QString("6.00"));
    QCOMPARE(report.sumText(1), QString("4"));
}

void ReportEngineTest::aRestoredDatabaseFileIsReadAnew()
{
    TestShop shop;
    shop.addProduct("旧货", "", "个", 1);
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", stockTemplate()));
    SetReportConnection(GetDetailRecordset(report),
                        store::BuildConnectionString(shop.databasePath(), store::DatabasePassword()));
    SetReportQuery(GetDetailRecordset(report), {"select * from [库存表]", {}});
    report.generate();
    QCOMPARE(report.rowCount(), 1);

    // A restore puts another file in the place of the database.
    const QString restored = shop.folder() + "/restored.mdb";
    QVERIFY(QFile::copy(shop.databasePath(), restored));
    {
        store::Database db;
        QVERIFY(db.open(restored, store::DatabasePassword()));
        QVERIFY(db.execute("insert into [库存表] ([商品名称],[库存量]) values ('新货',2)"));
    }
    App().Database.close();
    QVERIFY(QFile::remove(shop.databasePath()));
    QVERIFY(QFile::rename(restored, shop.databasePath()));
    QVERIFY(App().Database.open(shop.databasePath(), store::DatabasePassword()));

    report.generate();
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.cellText(1, 0), QString("新货"));
}

void ReportEngineTest::anyKeyAndAnyFolderReachTheReport_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("folder");
    QTest::newRow("GBK key") << QByteArray("\xc4\xe3\xba\xc3\xc3\xdc\xc2\xeb") << "店"; // 你好密码
    QTest::newRow("folder holding the key's name") << QByteArray("kw.*~.36") << "a;Password=b";
    QTest::newRow("both, and quotes") << QByteArray("\xb5\xea;\"") << "\";Password=\"";
}

// The key comes from the environment as bytes and the program's folder may
// have any name: the report reads what the program's connection reads.
void ReportEngineTest::anyKeyAndAnyFolderReachTheReport()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, folder);
    TestShop shop;
    const QByteArray formerKey = qgetenv("LANHE_DB_PASSWORD");
    const bool keySet = qEnvironmentVariableIsSet("LANHE_DB_PASSWORD");
    qputenv("LANHE_DB_PASSWORD", key);
    const auto restoreKey = qScopeGuard([&] {
        if (keySet)
            qputenv("LANHE_DB_PASSWORD", formerKey);
        else
            qunsetenv("LANHE_DB_PASSWORD");
    });
    QCOMPARE(store::DatabasePassword(), key);

    const QString dir = shop.folder() + "/" + folder;
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + "/kq.mdb";
    QVERIFY(store::CreateDeliveredDatabase(path, store::DatabasePassword(), store::AdminDefaultPassword()));
    QVERIFY(App().Database.open(path, store::DatabasePassword()));
    QVERIFY(App().Database.execute("insert into [库存表] ([商品名称],[库存量]) values ('螺丝',3)"));

    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", stockTemplate()));
    SetReportConnection(GetDetailRecordset(report),
                        store::BuildConnectionString(App().Database.path(), store::DatabasePassword()));
    SetReportQuery(GetDetailRecordset(report), {"select * from [库存表]", {}});
    report.generate();
    QCOMPARE(report.rowCount(), 1);
    QCOMPARE(report.cellText(0, 0), QString("螺丝"));
}

void ReportEngineTest::pagination_data()
{
    // 7 rows fit the first page and 10 each later page; the total row and
    // the summary take 9 mm, two rows and a bit.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnLast");
    QTest::newRow("no rows") << 0 << 1 << 0;
    QTest::newRow("room for the tail") << 5 << 1 << 5;
    QTest::newRow("no room for the tail: a page of its own") << 6 << 2 << 0;
    QTest::newRow("first page full") << 7 << 2 << 0;
    QTest::newRow("second page with room") << 12 << 2 << 5;
    QTest::newRow("second page full") << 17 << 3 << 0;
    QTest::newRow("many") << 1000 << 101 << 3;
}

void ReportEngineTest::pagination()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, rowsOnLast);
    const ReportTemplate layout = *ParseReportTemplate(TestTemplate);
    const ReportPagination pagination(layout, rows);
    QCOMPARE(pagination.pageCount(), pages);
    QCOMPARE(pagination.page(pages - 1).rowCount, rowsOnLast);
    QVERIFY(pagination.page(pages - 1).last);
    // Every row stands on exactly one page, in order.
    int next = 0;
    for (int p = 0; p < pages; ++p) {
        QCOMPARE(pagination.page(p).firstRow, next);
        next += pagination.page(p).rowCount;
    }
    QCOMPARE(next, rows);
}

void ReportEngineTest::pagesCarryTheirRowsTotalsAndNumbers()
{
    TestShop shop;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", TestTemplate));
    appendItems(report, 17);
    report.generate();
    QCOMPARE(report.pageCount(), 3);

    const QStringList pages = exportedPages(report, shop.folder());
    QCOMPARE(pages.size(), 3);
    QVERIFY2(pages[0].contains("名称数量金额货品111.50货品223.00货品334.50"), qPrintable(pages[0]));
    QVERIFY(pages[0].contains("货品7710.50第1页共3页"));
    QVERIFY(!pages[0].contains("货品8"));
    QVERIFY2(pages[1].startsWith("名称数量金额货品8812.00"), qPrintable(pages[1]));
    QVERIFY(pages[1].contains("货品171725.50第2页共3页"));
    QVERIFY(!pages[1].contains("合计"));
    // The rows fill the second page: the total and the summary go on a
    // third. 1 + ... + 17 = 153 pieces at 1.5: 229.50.
    QVERIFY2(pages[2].contains("名称数量金额合计153229.50金额总计229.50第3页共3页"), qPrintable(pages[2]));
}

void ReportEngineTest::cellFormats_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("as it is") << "3.5"
                              << ""
                              << "3.5";
    QTest::newRow("two decimals") << "3.5"
                                  << "0.00"
                                  << "3.50";
    QTest::newRow("whole") << "3.5"
                           << "0"
                           << "4";
    QTest::newRow("thousands") << "1234567.891"
                               << "#,##0.00"
                               << "1,234,567.89";
    QTest::newRow("text stays") << "散装"
                                << "0.00"
                                << "散装";
    QTest::newRow("empty stays") << ""
                                 << "0.00"
                                 << "";
    QTest::newRow("date") << "2026-05-07"
                          << "yyyy年M月d日"
                          << "2026年5月7日";
    // Rounded as the decimals typed, half away from zero: the doubles of
    // 3.425, 1.005 and 2.675 lie just below them.
    QTest::newRow("half a fen") << "3.425"
                                << "0.00"
                                << "3.43";
    QTest::newRow("half a fen below zero") << "-3.425"
                                           << "0.00"
                                           << "-3.43";
    QTest::newRow("1.005") << "1.005"
                           << "0.00"
                           << "1.01";
    QTest::newRow("thousands, half a fen") << "1278.175"
                                           << "#,##0.00"
                                           << "1,278.18";
    QTest::newRow("half a yuan") << "2.5"
                                 << "0"
                                 << "3";
    QTest::newRow("half a yuan below zero") << "-2.5"
                                            << "0"
                                            << "-3";
    QTest::newRow("below half a fen") << "3.42499"
                                      << "0.00"
                                      << "3.42";
    QTest::newRow("no minus zero") << "-0.004"
                                   << "0.00"
                                   << "0.00";
}

void ReportEngineTest::cellFormats()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(FormatCell(value, format), shown);
}

void ReportEngineTest::capitalAmounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("capital");
    QTest::newRow("0") << 0.0 << "零元整";
    QTest::newRow("0.05") << 0.05 << "伍分";
    QTest::newRow("0.5") << 0.5 << "伍角";
    QTest::newRow("10") << 10.0 << "壹拾元整";
    QTest::newRow("10.5") << 10.5 << "壹拾元伍角";
    QTest::newRow("100.05") << 100.05 << "壹佰元零伍分";
    QTest::newRow("123.45") << 123.45 << "壹佰贰拾叁元肆角伍分";
    QTest::newRow("1001") << 1001.0 << "壹仟零壹元整";
    QTest::newRow("1010.1") << 1010.1 << "壹仟零壹拾元壹角";
    QTest::newRow("100000") << 100000.0 << "壹拾万元整";
    QTest::newRow("100500") << 100500.0 << "壹拾万零伍佰元整";
    QTest::newRow("100010000") << 100010000.0 << "壹亿零壹万元整";
    QTest::newRow("123456789.12") << 123456789.12 << "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分";
    QTest::newRow("negative") << -1234.5 << "负壹仟贰佰叁拾肆元伍角";
    QTest::newRow("rounded to the fen") << 2.999 << "叁元整";
    QTest::newRow("half a fen") << 6.85 * 0.5 << "叁元肆角叁分";
    QTest::newRow("half a fen below zero") << -3.425 << "负叁元肆角叁分";
    QTest::newRow("1.005") << 1.005 << "壹元零壹分";
}

void ReportEngineTest::capitalAmounts()
{
    QFETCH(double, amount);
    QFETCH(QString, capital);
    QCOMPARE(FormatNumber(amount, "大写"), capital);
    QCOMPARE(FormatCell(QString::number(amount, 'f', 3), "大写"), capital);
}

void ReportEngineTest::halfFenAmountsRoundAwayFromZero_data()
{
    QTest::addColumn<QStringList>("lines"); // price × quantity
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("capital");
    QTest::newRow("3.425") << QStringList{"2×1", "2.85×0.5"} << QStringList{"2.00", "1.43"} << "3.43"
                           << "叁元肆角叁分";
    QTest::newRow("2.675") << QStringList{"0.5×2", "1.675×1"} << QStringList{"1.00", "1.68"} << "2.68"
                           << "贰元陆角捌分";
    QTest::newRow("1.005") << QStringList{"0.2×2", "0.605×1"} << QStringList{"0.40", "0.61"} << "1.01"
                           << "壹元零壹分";
    QTest::newRow("-3.425") << QStringList{"-2×1", "-2.85×0.5"} << QStringList{"-2.00", "-1.43"} << "-3.43"
                            << "负叁元肆角叁分";
    QTest::newRow("1,278.175") << QStringList{"1000×1", "278.175×1"} << QStringList{"1,000.00", "278.18"} << "1,278.18"
                               << "壹仟贰佰柒拾捌元壹角捌分";
    QTest::newRow("0.125") << QStringList{"0.05×2", "0.05×0.5"} << QStringList{"0.10", "0.03"} << "0.13"
                           << "壹角叁分";
    QTest::newRow("2,624.075") << QStringList{"1200×2", "224.075×1"} << QStringList{"2,400.00", "224.08"} << "2,624.08"
                               << "贰仟陆佰贰拾肆元零捌分";
}

// Lines of the stock table under a designer's column 售价*库存量: each
// amount, the total row and the summary's figures and capitals round the
// same way, through the export a shop prints.
void ReportEngineTest::halfFenAmountsRoundAwayFromZero()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    QFETCH(QString, capital);
    TestShop shop;
    for (const QString &line : std::as_const(lines))
        shop.addProduct("货品", "", "个", line.section("×", 1).toDouble(), "1", line.section("×", 0, 0));
    Report report;
    const QByteArray summary = "金额总计{sum:售价*库存量}大写{sum:售价*库存量:大写}";
    LoadReportTemplate(report,
                       writeFile(shop.folder(), "t.grf",
                                 stockTemplate().replace("金额总计{sum:售价*库存量}", summary)));
    SetReportConnection(GetDetailRecordset(report),
                        store::BuildConnectionString(shop.databasePath(), store::DatabasePassword()));
    SetReportQuery(GetDetailRecordset(report), {"select * from [库存表]", {}});
    report.generate();

    QCOMPARE(report.rowCount(), int(lines.size()));
    QString rows;
    for (int row = 0; row < lines.size(); ++row) {
        QCOMPARE(report.cellText(row, 2), amounts[row]);
        rows += "货品" + lines[row].section("×", 1) + amounts[row];
    }
    QCOMPARE(report.sumText(2), total);
    const QString page = exportedPages(report, shop.folder()).value(0);
    QVERIFY2(page.contains(rows), qPrintable(page));
    QVERIFY2(page.contains(total + "金额总计" + total + "大写" + capital), qPrintable(page));
}

void ReportEngineTest::textTooWideForItsCellIsPrintedWhole_data()
{
    // The name column is 40 mm wide, its rows 4 mm high.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rowGrows");
    QTest::newRow("fits") << "博世GSB550" << false;
    QTest::newRow("smaller on one line") << "DN20 PPR 热熔直接 加厚型 外丝" << false;
    QTest::newRow("wrapped, the row grows") << "特长规格的不锈钢内六角圆柱头螺丝配套弹簧垫圈与平垫片每盒一百套" << true;
    QTest::newRow("one long word") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJ" << true;
}

void ReportEngineTest::textTooWideForItsCellIsPrintedWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, rowGrows);
    TestShop shop;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", TestTemplate));
    AppendReportRow(GetDetailRecordset(report), {{"商品名称", name}, {"数量", "123456789012345"}, {"单价", "2"}});
    appendItems(report, 9);
    report.generate();
    QCOMPARE(report.rowHeight(0) > 4.0, rowGrows);
    QCOMPARE(report.rowHeight(1), 4.0);

    const QString path = shop.folder() + "/report.pdf";
    QVERIFY(ExportReportPdf(report, path));
    const QStringList drawn = PdfPagesAsDrawn(path);
    QVERIFY2(drawn.value(0).contains(QString(name).remove(' ')), qPrintable(drawn.value(0)));
    QVERIFY(!drawn.join("").contains(QStringLiteral("…")));
    // A cut number would read as another one: the quantity, the amount and
    // both sums come out whole.
    const QStringList pages = PdfPages(path);
    QVERIFY2(pages.value(0).contains("123456789012345246,913,578,024,690.00"), qPrintable(pages.value(0)));
    QVERIFY2(pages.last().contains("合计123456789012390246,913,578,024,757.50"), qPrintable(pages.last()));
    // A taller row moves the rows after it on, none is lost.
    for (int i = 1; i <= 9; ++i)
        QVERIFY(pages.join("").contains(QStringLiteral("货品%1").arg(i)));
    QCOMPARE(report.page(0).rowCount, rowGrows ? 6 : 7);
}

void ReportEngineTest::titlesAndCellsPrintWholeOnThePageImage_data()
{
    QTest::addColumn<bool>("title"); // else a cell
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("dpi");
    const QString longTitle = QStringLiteral("这是一个非常长的列标题用来测试表头是否完整打印");
    const QString longName = QStringLiteral("特长规格的不锈钢内六角圆柱头螺丝配套弹簧垫圈与平垫片每盒一百套");
    const QString latin = QStringLiteral("Purchase price including transport and insurance");
    for (const double dpi : {96.0, 300.0}) {
        const QString at = QStringLiteral(", %1 dpi").arg(dpi);
        QTest::newRow(qPrintable("a long title in 20 mm" + at)) << true << longTitle << 20.0 << 7.0 << false << dpi;
        QTest::newRow(qPrintable("a long bold title in 20 mm" + at)) << true << longTitle << 20.0 << 9.5 << true << dpi;
        QTest::newRow(qPrintable("a long title in 12 mm" + at)) << true << longTitle << 12.0 << 7.0 << false << dpi;
        QTest::newRow(qPrintable("a Latin title" + at)) << true << latin << 20.0 << 7.0 << false << dpi;
        QTest::newRow(qPrintable("a long cell in 20 mm" + at)) << false << longName << 20.0 << 7.0 << false << dpi;
        QTest::newRow(qPrintable("a long cell in 12 mm" + at)) << false << longName << 12.0 << 7.0 << false << dpi;
        QTest::newRow(qPrintable("a Latin cell" + at)) << false << latin << 20.0 << 9.0 << false << dpi;
    }
}

// A title or a cell that needs more lines than its row has is printed
// whole: on the page image, between the rulings of its row, it carries as
// much ink as when set alike in a row tall enough for any text.
void ReportEngineTest::titlesAndCellsPrintWholeOnThePageImage()
{
    QFETCH(bool, title);
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(double, dpi);
    TestShop shop;
    const QString shortTitle = QStringLiteral("名称");
    auto printed = [&](double titleHeight, double rowHeight, double textSize) {
        auto report = std::make_unique<Report>();
        LoadReportTemplate(*report,
                           writeFile(shop.folder(), "t.grf",
                                     gridTemplate(title ? text : shortTitle, width, textSize, bold, titleHeight,
                                                  rowHeight)));
        AppendReportRow(GetDetailRecordset(*report), {{"商品名称", title ? shortTitle : text}, {"数量", "1"}});
        report->generate();
        return report;
    };
    // The first column's title, or its first cell, from ruling to ruling.
    auto textOf = [&](const Report &report) {
        const double top = 10 + (title ? 0 : report.titleHeight());
        const double height = title ? report.titleHeight() : report.rowHeight(0);
        return textInk(pageImage(report, 0, dpi), QRectF(10.5, top, width - 1, height));
    };
    const std::unique_ptr<Report> report = printed(8, 6, size);
    // The same text in the size the row above sets it in, with room to spare.
    const double setSize =
        FitText(text, FontSpec{size, bold}, width - 2 * CellPadding, (title ? 8 : 6) - CellTextMargin).size;
    const double whole = textOf(*printed(100, 100, setSize));
    const double ink = textOf(*report);
    QVERIFY(whole > 0);
    QVERIFY2(qAbs(ink - whole) < whole * 0.03, qPrintable(QStringLiteral("ink %1 of %2").arg(ink).arg(whole)));
}

// Titles wrapped onto many lines make the title row grow, but never so far
// that the total row and the summary, on a page of their own below it, run
// into the page footer.
void ReportEngineTest::aSummaryUnderWrappedTitlesEndsAboveTheFooter()
{
    TestShop shop;
    // A body of 90 mm, 10 of them the (empty) footer's; the summary's text
    // stands right of the grid, alone across its part of the page.
    const QString title = QString("很长的列标题").repeated(20);
    const QJsonObject grid{
        {"headerHeight", 5},
        {"rowHeight", 5},
        {"total", "合计"},
        {"columns",
         QJsonArray{QJsonObject{{"title", title}, {"field", "商品名称"}, {"width", 10}},
                    QJsonObject{{"title", "数量"}, {"field", "数量"}, {"width", 10}, {"sum", true}}}}};
    const QJsonObject summary{
        {"height", 30},
        {"items",
         QJsonArray{QJsonObject{
             {"type", "label"}, {"x", 50}, {"y", 25}, {"width", 40}, {"height", 5}, {"text", "汇总末行"}}}}};
    const QJsonObject page{{"width", 100},
                           {"height", 100},
                           {"margins", QJsonObject{{"left", 5}, {"top", 5}, {"right", 5}, {"bottom", 5}}}};
    const QJsonObject root{{"page", page},
                           {"detailGrid", grid},
                           {"summary", summary},
                           {"pageFooter", QJsonObject{{"height", 10}}}};
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", QJsonDocument(root).toJson()));
    appendItems(report, 1);
    report.generate();
    // The titles want more than the title row may take.
    QVERIFY(TitleRowHeight(report.layout().grid) > 90 - 10 - 35);

    const QImage last = pageImage(report, report.pageCount() - 1, 150);
    const double footerTop = 100 - 5 - 10;
    const double whole = textInk(last, QRectF(50, 0, 45, 100));
    const double aboveFooter = textInk(last, QRectF(50, 0, 45, footerTop));
    QVERIFY(whole > 0);
    QVERIFY2(aboveFooter == whole, qPrintable(QStringLiteral("%1 of %2 above the footer").arg(aboveFooter).arg(whole)));
}

// Texts of every kind a cell may hold: the quick judgement of a row's
// height must never take one that FitText would shrink or wrap for one
// that fits.
const QStringList CellTexts = {
    "1000000",
    "博世GSB550",
    "螺丝钉 M8×30 镀锌",
    "AVAVAVAVAV",
    "\"Y\"Y\"Y\"Y",
    "P0P0P0T0",
    "To ToTo ToT",
    "ffi fi fl WAVE",
    "ＡＢＣ１２３（全角）",
    "规格96",
    "公斤",
    "-1,234.50",
    "Ωμέγα Ярослав",
    "ナットとボルト",
    "e\u0301e\u0301e\u0301",
    "עברית",
    "مرحبا",
    "ไทย",
    "列一\t列二\t列三\t列四\t列五",
    "😀😀",
    "特长规格的不锈钢内六角圆柱头螺丝配套弹簧垫圈",
};

void ReportEngineTest::aCellVouchedToFitIsOneFitTextSetsWhole_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::newRow("9 pt") << 9.0 << false;
    QTest::newRow("9 pt bold") << 9.0 << true;
    QTest::newRow("12.5 pt") << 12.5 << false;
    QTest::newRow("200 pt") << 200.0 << false;
}

void ReportEngineTest::aCellVouchedToFitIsOneFitTextSetsWhole()
{
    QFETCH(double, size);
    QFETCH(bool, bold);
    const FontSpec font{size, bold};
    int vouched = 0;
    for (const QString &text : CellTexts) {
        const double natural = FitText(text, font, 1e6, 1e6).width;
        // Widths around the text's own, where the two judgements part.
        for (double step = -40; step <= 40; ++step) {
            const double width = natural / 0.97 * (1 + step / 2000);
            const QuickFit quick(font, width);
            if (!quick.fits(text) && !quick.fitsText(text))
                continue;
            ++vouched;
            const TextSetting set = FitText(text, font, width, 1);
            QVERIFY2(!set.wrapped && set.size == size, qPrintable(QStringLiteral("%1 in %2 mm").arg(text).arg(width)));
            QCOMPARE(quick.fitHeight(), set.height);
        }
    }
    // It vouches for most plain texts not too near the edge.
    QVERIFY2(vouched > 12 * 30, qPrintable(QString::number(vouched)));
}

// A column's judge of widths is made once and asked for every row read,
// while the texts that do not fit are measured in sizes of their own,
// more sizes than the program keeps the measures of: it must still measure
// the characters it meets later as a judge made then would.
void ReportEngineTest::aQuickFitOutlivesTheFontsMeasuredAfterIt()
{
    const FontSpec font{9, false};
    const QuickFit early(font, 30);
    for (int i = 0; i < 200; ++i)
        FitText(QStringLiteral("不锈钢螺丝"), FontSpec{4 + i * 0.25, false}, 30, 10);
    const QuickFit late(font, 30);
    for (const QString &text : {QStringLiteral("甲乙丙丁戊己庚辛"), QStringLiteral("Wolframite 钨锰矿"),
                                QStringLiteral("ÆØÅ æøå ÞÐ"), QStringLiteral("壬癸子丑寅卯辰巳午未申酉戌亥")})
        QCOMPARE(early.fitsText(text), late.fitsText(text));
}

// Every row's height, and so every page, is what FitText gives the texts
// of its cells: rows of texts that fit, that shrink and that wrap, in a
// grid whose rows are lower than its font's lines (where a fitting text
// makes its row grow too) and in one whose rows are not.
void ReportEngineTest::rowHeightsAreThoseOfFitText()
{
    TestShop shop;
    for (const double rowHeight : {4.0, 2.0}) {
        Report report;
        QByteArray json = TestTemplate;
        json.replace("\"rowHeight\": 4", "\"rowHeight\": " + QByteArray::number(rowHeight));
        LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", json));
        QCOMPARE(report.layout().grid.rowHeight, rowHeight);
        for (const QString &text : CellTexts) {
            for (int repeat = 1; repeat <= 3; ++repeat)
                AppendReportRow(GetDetailRecordset(report),
                                {{"商品名称", text.repeated(repeat)}, {"数量", "1"}, {"单价", "2"}});
        }
        report.generate();
        const DetailGrid &grid = report.layout().grid;
        const GridColumn &name = grid.columns[0];
        const QuickFit byLength(grid.font, CellTextWidth(name));
        int grown = 0;
        for (int row = 0; row < report.rowCount(); ++row) {
            const QString text = report.cellText(row, 0);
            double expected = rowHeight;
            if (!byLength.fits(text)) {
                const TextSetting set = FitText(text, grid.font, CellTextWidth(name), rowHeight - CellTextMargin);
                expected = std::max(expected, set.height + CellTextMargin);
            }
            QVERIFY2(qFuzzyCompare(report.rowHeight(row), expected), qPrintable(text));
            grown += expected > rowHeight;
        }
        QVERIFY(grown > 0);
        QVERIFY(report.pageCount() > 1);
    }
}

void ReportEngineTest::aRuleUnderATitleSpansItsText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("align");
    QTest::newRow("short, centred") << "岚禾库存表"
                                    << "center";
    QTest::newRow("long, shrunk to its box") << "岚禾五金建材机电设备批发有限公司库存报表"
                                             << "center";
    QTest::newRow("short, left") << "岚禾库存表"
                                 << "left";
    QTest::newRow("short, right") << "岚禾库存表"
                                  << "right";
}

void ReportEngineTest::aRuleUnderATitleSpansItsText()
{
    QFETCH(QString, title);
    QFETCH(QString, align);
    // The rule's own box (x 30 to 80) fits none of the titles.
    const QString json = QStringLiteral(R"({
      "page": {"width": 120, "height": 40, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
      "reportHeader": {"height": 20, "items": [
        {"type": "memo", "name": "单位", "x": 0, "y": 0, "width": 110, "height": 11,
         "font": {"size": 18, "bold": true}, "align": "%1"},
        {"type": "line", "x": 30, "y": 12.2, "width": 50, "height": 0, "lineWidth": 0.4, "under": "单位"}
      ]}
    })")
                             .arg(align);
    TestShop shop;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", json.toUtf8()));
    SetMemoText(FindReportMemo(report, "单位"), title);
    report.generate();

    // Ten dots a millimetre.
    QImage page(1200, 400, QImage::Format_RGB32);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        PaintReportPage(report, painter, 0);
    }
    // Leftmost and rightmost ink between two rows of dots.
    auto inkSpan = [&page](int top, int bottom) {
        int first = page.width(), last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair{first, last};
    };
    const auto [textLeft, textRight] = inkSpan(50, 160);  // the memo box, 5 to 16 mm
    const auto [ruleLeft, ruleRight] = inkSpan(172, 173); // at 17.2 mm
    QVERIFY2(textRight > textLeft, "no title painted");
    QVERIFY2(ruleRight > ruleLeft, "no rule painted");
    // About 2 mm beyond the text each side; the glyphs' own side bearings
    // take a little more.
    const QString where =
        QStringLiteral("text %1..%2, rule %3..%4").arg(textLeft).arg(textRight).arg(ruleLeft).arg(ruleRight);
    QVERIFY2(std::abs(textLeft - 20 - ruleLeft) <= 8, qPrintable(where));
    QVERIFY2(std::abs(ruleRight - 20 - textRight) <= 8, qPrintable(where));
    // Only at its own height, as thick as the template says.
    QCOMPARE(inkSpan(168, 169).second, -1);
    QCOMPARE(inkSpan(177, 178).second, -1);
}

void ReportEngineTest::overprintLeavesOutWhatThePaperCarries()
{
    TestShop shop;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", TestTemplate));
    SetMemoText(FindReportMemo(report, "标题"), "岚禾商店");
    appendItems(report, 2);

    const QString printed = shop.folder() + "/printed.pdf";
    bool done = false;
    {
        const PrinterIntoPdf printer(printed);
        done = PrintReportDirectly(report);
    }
    QVERIFY(done);

    const QString page = PdfPages(printed).value(0);
    QVERIFY2(page.contains("岚禾商店"), qPrintable(page));
    // The rows and the sums of the total row, without the titles, the
    // ruling and the word 合计 of the form.
    QVERIFY(page.contains("货品111.50货品223.0034.50"));
    QVERIFY(!page.contains("正式收据"));
    QVERIFY(!page.contains("名称数量金额"));
    QVERIFY(!page.contains("合计"));
}

void ReportEngineTest::failuresGiveAnEmptyReportAndALogLineWithoutTheKey()
{
    TestShop shop;
    LogCapture log;
    const QString connection = store::BuildConnectionString(shop.databasePath(), store::DatabasePassword());

    Report missing;
    LoadReportTemplate(missing, shop.folder() + "/nowhere.grf");
    SetMemoText(FindReportMemo(missing, "单位"), "标题");
    missing.generate();
    QCOMPARE(missing.pageCount(), 1);
    QVERIFY(log.text().contains("nowhere.grf"));
    QVERIFY(log.text().contains("单位"));

    Report damaged;
    LoadReportTemplate(damaged, writeFile(shop.folder(), "bad.grf", "{\"page\": "));
    damaged.generate();
    QCOMPARE(damaged.pageCount(), 1);
    QVERIFY(log.text().contains("bad.grf"));

    Report failing;
    LoadReportTemplate(failing, writeFile(shop.folder(), "t.grf", TestTemplate));
    SetReportConnection(GetDetailRecordset(failing), connection);
    SetReportQuery(GetDetailRecordset(failing), {"select * from [没有这张表]", {}});
    failing.generate();
    QCOMPARE(failing.rowCount(), 0);
    QCOMPARE(failing.pageCount(), 1);
    QVERIFY(log.text().contains("没有这张表"));

    Report wrongKey;
    LoadReportTemplate(wrongKey, writeFile(shop.folder(), "t.grf", TestTemplate));
    SetReportConnection(GetDetailRecordset(wrongKey), store::BuildConnectionString(shop.databasePath(), "其他"));
    SetReportQuery(GetDetailRecordset(wrongKey), {"select * from [库存表]", {}});
    wrongKey.generate();
    QCOMPARE(wrongKey.rowCount(), 0);

    QVERIFY(shop.messages.shown.isEmpty());
    QVERIFY(!log.text().contains(QString::fromUtf8(store::DatabasePassword())));
    QVERIFY(!log.text().contains("其他"));
}

void ReportEngineTest::templatesBeyondTheLimitsAreRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("accepted");
    auto pair = [](const char *name, const QString &key, double inside, double outside) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(inside, 0, 'g', 10))) << key << inside << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(outside, 0, 'g', 10)))
            << key << outside << false;
    };
    pair("page width", "page.width", 2000, 2000.1);
    pair("page height", "page.height", 2000, 100000);
    pair("narrow page", "page.width", 20, 19.9);
    pair("band height", "band.height", 35, 2000.5);
    pair("report header and footer fill the page", "band.height", 45, 45.1);
    pair("item width", "item.width", 2000, 2001);
    pair("font size", "font.size", 200, 201);
    pair("small font", "font.size", 2, 1.5);
    pair("row height", "grid.rowHeight", 1, 0.99);
    pair("tiny row", "grid.rowHeight", 1, 1e-9);
    pair("title row height", "grid.headerHeight", 30, 2001);
    pair("title row, total row and summary fill the page", "grid.headerHeight", 36, 36.1);
    pair("columns", "columns", 200, 201);
    pair("many columns", "columns", 200, 20000);
    pair("decimals", "decimals", 10, 11);
    pair("huge decimals", "decimals", 10, 100000);
    pair("format length", "format.length", 40, 41);
    pair("underlined name", "under.length", 2000, 2001);
    pair("file size", "file.size", 1 << 20, (1 << 20) + 1);
}

void ReportEngineTest::templatesBeyondTheLimitsAreRefused()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(bool, accepted);
    TestShop shop;
    LogCapture log;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", templateWith(key, value)));
    appendItems(report, 3);
    report.generate();
    if (accepted) {
        QVERIFY2(!report.layout().grid.columns.isEmpty(), qPrintable(log.text()));
        QCOMPARE(report.rowCount(), 3);
        return;
    }
    // Refused: an empty report, and the log says which file and why.
    QVERIFY(report.layout().grid.columns.isEmpty());
    QCOMPARE(report.pageCount(), 1);
    QVERIFY(log.text().contains("t.grf"));
    QVERIFY2(log.text().contains(QRegularExpression("不在.*之间|超过了.*的上限|高过了纸上可打印的")),
             qPrintable(log.text()));
}

// A square page of `side` mm with `columns` columns `width` mm wide, rows
// `rowHeight` mm high, the text `size` points.
QByteArray edgeTemplate(double side, int columns, double width, double rowHeight, double size)
{
    QJsonArray grid;
    for (int c = 0; c < columns; ++c)
        grid.append(QJsonObject{{"title", "列"}, {"field", c % 2 ? "数量" : "商品名称"}, {"width", width}});
    const QJsonObject root{{"page", QJsonObject{{"width", side}, {"height", side}}},
                           {"detailGrid",
                            QJsonObject{{"rowHeight", rowHeight},
                                        {"font", QJsonObject{{"size", size}}},
                                        {"headerFont", QJsonObject{{"size", size}}},
                                        {"columns", grid}}}};
    return QJsonDocument(root).toJson();
}

void ReportEngineTest::costlyTemplatesAreRefusedOrLaidOut_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("accepted");
    // Columns narrower than a cell's padding hold no text at all.
    QTest::newRow("200 columns of 1 mm at 200 pt") << edgeTemplate(2000, 200, 1, 1, 200) << false;
    QTest::newRow("columns of 2.9 mm") << edgeTemplate(210, 10, 2.9, 6, 9) << false;
    QTest::newRow("columns of 3 mm") << edgeTemplate(210, 10, 3, 6, 9) << true;
    // Every cell of a page is set whenever the page shows.
    QTest::newRow("395,200 cells a page") << edgeTemplate(2000, 200, 10, 1, 9) << false;
    QTest::newRow("21,736 cells a page") << edgeTemplate(2000, 11, 100, 1, 9) << false;
    QTest::newRow("19,760 cells a page at 200 pt") << edgeTemplate(2000, 10, 100, 1, 200) << true;
    QTest::newRow("A4, 5 columns of 30 mm at 200 pt") << edgeTemplate(210, 5, 30, 6, 200) << true;
    QTest::newRow("200 columns of 3 mm at 200 pt") << edgeTemplate(2000, 200, 3, 20, 200) << true;
}

void ReportEngineTest::costlyTemplatesAreRefusedOrLaidOut()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, accepted);
    TestShop shop;
    LogCapture log;
    Report report;
    LoadReportTemplate(report, writeFile(shop.folder(), "t.grf", json));
    QCOMPARE(!report.layout().grid.columns.isEmpty(), accepted);
    if (!accepted) {
        QVERIFY2(log.text().contains("t.grf"), qPrintable(log.text()));
        return;
    }
    const QString name = QStringLiteral("不锈钢内六角圆柱头螺丝M8×30");
    for (int row = 0; row < 20; ++row)
        AppendReportRow(GetDetailRecordset(report), {{"商品名称", name}, {"数量", QString::number(row * 1000003)}});
    report.generate();
    QCOMPARE(report.rowCount(), 20);
    // Each row as high as its texts need, and every row on a page.
    const DetailGrid &grid = report.layout().grid;
    double needed = grid.rowHeight;
    for (int c = 0; c < grid.columns.size(); ++c) {
        const TextSetting set = FitText(report.cellText(1, c), grid.font, CellTextWidth(grid.columns[c]),
                                        grid.rowHeight - CellTextMargin);
        needed = std::max(needed, set.height + CellTextMargin);
    }
    QCOMPARE(report.rowHeight(1), needed);
    int rows = 0;
    for (int page = 0; page < report.pageCount(); ++page)
        rows += report.page(page).rowCount;
    QCOMPARE(rows, 20);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(report, painter, 0);
}

// Hundreds of sizes lie between 200 pt and the smallest: the one taken is
// the one walking them down would take.
void ReportEngineTest::aLargeFontInANarrowCellTakesTheSizeAWalkWouldFind()
{
    const QString text = QStringLiteral("特长规格的不锈钢内六角圆柱头螺丝配套弹簧垫圈与平垫片每盒一百套");
    const double room = 30 * 0.97;
    for (const double height : {4.0, 12.0, 30.0, 80.0, 400.0}) {
        double walked = MinimumTextSize;
        for (double size = 200; size > MinimumTextSize - 1e-9; size -= 0.5) {
            const double line = FitText("字", FontSpec{size, false}, 1e6, 1e6).height;
            if (WrappedLineCount(text, ReportFont(size, false), room) * line <= height) {
                walked = size;
                break;
            }
        }
        const TextSetting set = FitText(text, FontSpec{200, false}, 30, height);
        QVERIFY(set.wrapped);
        QCOMPARE(set.size, walked);
    }
}

// The file is refused by its size, not read: a file of hundreds of
// megabytes leaves the memory as it was.
void ReportEngineTest::anOversizedTemplateFileIsRefusedUnread()
{
    TestShop shop;
    LogCapture log;
    const QString path = shop.folder() + "/big.grf";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TestTemplate);
    QVERIFY(file.resize(400 << 20)); // sparse: costs the disk nothing
    file.close();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Report report;
    LoadReportTemplate(report, path);
    QString error;
    QVERIFY(!ReadReportTemplate(path, &error));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    QVERIFY(report.layout().grid.columns.isEmpty());
    QVERIFY2(log.text().contains("big.grf"), qPrintable(log.text()));
    // The file's own size, not as much of it as was read.
    QVERIFY2(error.contains(QString::number(400 << 20)), qPrintable(error));
    QVERIFY2((after.ru_maxrss - before.ru_maxrss) < 64 * 1024,
             qPrintable(QString::number(after.ru_maxrss - before.ru_maxrss)));
}

QTEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
