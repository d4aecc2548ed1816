/*
 * Shows the completed sales of a date range. Opening sets the boxes to the default range and
 * prepares the report with no statement. It then runs the same range query that 按钮1 runs, so the
 * report opens already filled.
 */
#include "ui/reports/SalesByPeriodReportWindow.h"

#include "core/reports/ReportDescriptors.h"
#include "core/session/AppState.h"
#include "ui/reports/ReportSetup.h"
#include "ui_SalesByPeriodReportWindow.h"

SalesByPeriodReportWindow::SalesByPeriodReportWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::SalesByPeriodReportWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->按钮1, &QPushButton::clicked, this, &SalesByPeriodReportWindow::QuerySalesByPeriod);
    OpenSalesByPeriodReport();
}

SalesByPeriodReportWindow::~SalesByPeriodReportWindow() = default;

void SalesByPeriodReportWindow::OpenSalesByPeriodReport()
{
    DefaultDateRange(ui->日期框1, ui->日期框2);
    // Without a statement, ReportSetup only attaches the report; QuerySalesByPeriod then sets the
    // period memo and generates it.
    ReportSetup(ui->打印显示器1, *App().Reports.SalesByPeriodReport, reports::SalesByPeriod, std::nullopt);
    QuerySalesByPeriod();
}

// The boxes are not compared: a start after the end gives an empty report.
void SalesByPeriodReportWindow::QuerySalesByPeriod()
{
    RunRangeQuery(ui->打印显示器1, *App().Reports.SalesByPeriodReport, reports::SalesByPeriod, ui->日期框1,
                  ui->日期框2);
}
