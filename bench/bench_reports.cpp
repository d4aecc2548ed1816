// The reports over a generated shop: the stock
// list window up to its first page on screen, and the whole stock list
// written as a PDF file, each beside a raw read of the same rows.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/base/Platform.h"
#include "core/reports/engine/Report.h"
#include "core/reports/engine/ReportPainter.h"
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
        App().ReportConnectionString =
            store::BuildConnectionString(shop, store::DatabasePassword());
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
    const double raw = bench::Measure(QStringLiteral("raw read on the open connection"), [programDb] {
        ReadStockRaw(programDb);
    });
    const double window = bench::Measure(QStringLiteral("first page, connection open"), OpenStockListWindow);
    bench::Compare(QStringLiteral("first page"), window, raw);
    reports::Report &report = *App().Reports.StockListReport;
    const double generate = bench::Measure(QStringLiteral("generation alone (rows, sums, pages)"),
                                           [&report] { report.generate(); });
    bench::Compare(QStringLiteral("generation"), generate, raw);

    const QString pdf = folder.file(QStringLiteral("stock.pdf"));
    const double exported = bench::Measure(QStringLiteral("whole report into a PDF file"),
                                           [&] { reports::ExportReportPdf(report, pdf); }, 1);
    bench::Compare(QStringLiteral("PDF export"), exported, raw);
    QTextStream(stdout) << QStringLiteral("  %1 pages, %2 MB\n")
                               .arg(report.pageCount())
                               .arg(QFileInfo(pdf).size() / 1e6, 0, 'f', 1);
}
