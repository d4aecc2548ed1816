/*
 * Builds one of three report windows from a table indexed by Kind, which gives each window's name,
 * caption, report object and descriptor. The report is generated and shown from the opening
 * statement as the window opens.
 */
#include "ui/reports/ReportWindow.h"

#include "core/reports/ReportDescriptors.h"
#include "core/session/AppState.h"
#include "ui/reports/ReportSetup.h"
#include "ui_ReportWindow.h"

namespace {

struct ReportWindowDescriptor {
    const char *objectName;
    QString caption;
    ReportHolder ReportObjects::*report; // the report object the window reuses for the run
    const reports::ReportDescriptor &contents;
};

const ReportWindowDescriptor &descriptorOf(ReportWindow::Kind kind)
{
    // The entries must stay in the order of ReportWindow::Kind, because the enum value indexes
    // this array directly.
    static const ReportWindowDescriptor windows[] = {
        {"StockListReportWindow", QStringLiteral("库存明细"), &ReportObjects::StockListReport, reports::StockList},
        {"StockShortageReportWindow", QStringLiteral("库存报警"), &ReportObjects::StockShortageReport,
         reports::StockShortage},
        {"TodaySalesReportWindow", QStringLiteral("今日销售"), &ReportObjects::TodaySalesReport, reports::TodaySales},
    };
    return windows[kind];
}

} // namespace

ReportWindow::ReportWindow(Kind kind, QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::ReportWindow>())
{
    const ReportWindowDescriptor &window = descriptorOf(kind);
    // Set before setupUi, which gives the form's own name only to an object that has none.
    setObjectName(QString::fromLatin1(window.objectName));
    ui->setupUi(this);
    setWindowTitle(window.caption);
    setFixedSize(size());
    ReportSetup(ui->打印显示器1, *(App().Reports.*window.report), window.contents,
                reports::OpeningQuery(window.contents, CurrentOpeningValues()));
}

ReportWindow::~ReportWindow() = default;
