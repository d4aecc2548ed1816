// The reports over a generated shop: the stock
// list window up to its first page on screen, and the whole stock list
// written as a PDF file, each beside a raw read of the same rows.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/base/Platform.h"
#include "core/reports/engine/Report.h"
#include "core/reports/engine/ReportPainter.h"
#include "core/reports/engine/ReportServices.h"
#include "core/session/AppState.h"
#include "core/store/ConnectionString.h"
#include "core/store/Database.h"
#include "core/store/Settings.h"
#include "ui/reports/ReportWindow.h"
#include "ui/reports/viewer/ReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

namespace {

// A program folder with the shop's templates and the reporting connection
// of the start-up; the database stays where the generator put it.
class ReportFolder {
public:
    explicit ReportFolder(const QString &shop = bench::SharedShop())
    {
        const QDir templates(QStringLiteral(LANHE_TEMPLATE_DIR));
        for (const QString &name : templates.entryList({QStringLiteral("*.grf")}, QDir::Files))
            QFile::copy(templates.filePath(name), m_dir.filePath(name));
        SetProgramFolder(m_dir.path());
        App().Database.open(shop, store::DatabasePassword());
        App().ReportConnectionString = store::BuildConnectionString(shop, store::DatabasePassword());
    }
    ~ReportFolder()
    {
        App().ReportConnectionString.clear();
        App().Reports.release();
        App().Database.close();
        SetProgramFolder({});
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Every row of the statement, read on an open connection.
void ReadStockRaw(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "select * from [库存表]", -1, &stmt, nullptr);
    qint64 n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int col = 0; col < 7; ++col)
            n += sqlite3_column_bytes(stmt, col);
    }
    sqlite3_finalize(stmt);
}

void OpenStockListWindow()
{
    ReportWindow window(ReportWindow::StockList);
    window.show();
    window.findChild<ReportViewer *>(QStringLiteral("打印显示器1"))->repaint();
    QApplication::processEvents();
}

} // namespace

BENCH_CASE("reports: stock list", Products)
{
    ReportFolder folder;
    // As in the program: reports read through its one connection.
    sqlite3 *programDb = App().Database.handle();
    const double raw = bench::Measure(QStringLiteral("raw read on the open connection"),
                                      [programDb] { ReadStockRaw(programDb); });
    const double window = bench::Measure(QStringLiteral("first page, connection open"), OpenStockListWindow);
    bench::Compare(QStringLiteral("first page"), window, raw);
    reports::Report &report = *App().Reports.StockListReport;
    const double generate = bench::Measure(QStringLiteral("generation alone (rows, sums, pages)"),
                                           [&report] { report.generate(); });
    bench::Compare(QStringLiteral("generation"), generate, raw);

    const QString pdf = folder.file(QStringLiteral("stock.pdf"));
    const double exported = bench::Measure(
        QStringLiteral("whole report into a PDF file"), [&] { reports::ExportReportPdf(report, pdf); }, 1);
    bench::Compare(QStringLiteral("PDF export"), exported, raw);
    QTextStream(stdout)
        << QStringLiteral("  %1 pages, %2 MB\n").arg(report.pageCount()).arg(QFileInfo(pdf).size() / 1e6, 0, 'f', 1);
}

namespace {

// A template at the edge of what the loader takes: a page `side` mm square
// with `columns` columns `width` mm wide, rows `rowHeight` mm high and the
// grid's text `size` points.
QByteArray EdgeTemplate(double side, int columns, double width, double rowHeight, double size)
{
    QJsonArray grid;
    for (int c = 0; c < columns; ++c)
        grid.append(QJsonObject{{"title", QStringLiteral("列标题%1").arg(c)},
                                {"field", c % 2 ? "数量" : "商品名称"},
                                {"width", width}});
    const QJsonObject root{{"page", QJsonObject{{"width", side}, {"height", side}}},
                           {"detailGrid",
                            QJsonObject{{"rowHeight", rowHeight},
                                        {"font", QJsonObject{{"size", size}}},
                                        {"headerFont", QJsonObject{{"size", size}}},
                                        {"columns", grid}}}};
    return QJsonDocument(root).toJson();
}

// The first page as the viewer shows it at its width, about 900 pixels.
void PaintFirstPageAtViewerWidth(const reports::Report &report)
{
    const double dpi = 900 / (report.layout().page.size.width() / 25.4);
    QImage image(900, int(900 * report.layout().page.size.height() / report.layout().page.size.width()),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    reports::PaintReportPage(report, painter, 0);
}

} // namespace

BENCH_CASE("reports: templates at the limits", Products)
{
    const QTemporaryDir dir;
    const struct {
        const char *name;
        QByteArray json;
    } templates[] = {
        {"2000 mm, 200 columns of 1 mm, 200 pt (refused)", EdgeTemplate(2000, 200, 1, 1, 200)},
        {"2000 mm, 200 columns of 3 mm, 20 mm rows, 200 pt", EdgeTemplate(2000, 200, 3, 20, 200)},
        {"2000 mm, 10 columns of 100 mm, 1 mm rows, 200 pt", EdgeTemplate(2000, 10, 100, 1, 200)},
        {"2000 mm, 10 columns of 100 mm, 1 mm rows, 9 pt", EdgeTemplate(2000, 10, 100, 1, 9)},
        {"A4 width, 5 columns of 30 mm, 200 pt", EdgeTemplate(210, 5, 30, 6, 200)},
    };
    for (const auto &edge : templates) {
        const QString path = dir.filePath(QStringLiteral("edge.grf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(edge.json);
        file.close();
        bench::Measure(
            QStringLiteral("%1: first page").arg(QLatin1String(edge.name)),
            [&path] {
                reports::Report report;
                reports::LoadReportTemplate(report, path);
                for (int row = 0; row < 200; ++row)
                    reports::AppendReportRow(reports::GetDetailRecordset(report),
                                             {{QStringLiteral("商品名称"),
                                               QStringLiteral("不锈钢内六角螺丝M8×30-%1").arg(row)},
                                              {QStringLiteral("数量"), QString::number(row * 37)}});
                report.beginGenerating();
                report.generateUntilPage(0);
                PaintFirstPageAtViewerWidth(report);
            },
            1);
    }
}
