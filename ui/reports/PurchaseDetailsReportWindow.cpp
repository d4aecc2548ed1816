#include "ui/reports/PurchaseDetailsReportWindow.h"

#include "core/base/Platform.h"
#include "core/reports/ReportDescriptors.h"
#include "core/session/AppState.h"
#include "ui/reports/ReportSetup.h"
#include "ui_PurchaseDetailsReportWindow.h"

PurchaseDetailsReportWindow::PurchaseDetailsReportWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::PurchaseDetailsReportWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->按钮1, &QPushButton::clicked, this, &PurchaseDetailsReportWindow::QueryPurchaseDetails);
    OpenPurchaseDetailsReport();
}

PurchaseDetailsReportWindow::~PurchaseDetailsReportWindow() = default;

// The window opens on today's purchases although its date boxes show the
// month: 查询 shows the month.
void PurchaseDetailsReportWindow::OpenPurchaseDetailsReport()
{
    DefaultDateRange(ui->日期框1, ui->日期框2);
    reports::Report &report = *App().Reports.PurchaseDetailsReport;
    ReportSetup(ui->打印显示器1, report, reports::PurchaseDetails, std::nullopt);
    SetReportPeriod(report, Today(), Today());
    RunReportQuery(ui->打印显示器1, report, *reports::OpeningQuery(reports::PurchaseDetails, CurrentOpeningValues()));
}

// The boxes are not compared: a start after the end gives an empty report.
void PurchaseDetailsReportWindow::QueryPurchaseDetails()
{
    RunRangeQuery(ui->打印显示器1, *App().Reports.PurchaseDetailsReport, reports::PurchaseDetails, ui->日期框1,
                  ui->日期框2);
}
