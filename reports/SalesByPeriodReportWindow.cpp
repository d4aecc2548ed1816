/*
 * Shows the sales of a date range. On opening, the date boxes get their default range, the report
 * is set up from jr.grf without a query, and the range query runs. 按钮1 runs it again for the dates
 * the boxes hold.
 */
#include "reports/SalesByPeriodReportWindow.h"

#include "app/AppState.h"
#include "reports/ReportSetup.h"
#include "ui_SalesByPeriodReportWindow.h"

namespace {
const QString TemplateFile = QStringLiteral("jr.grf");
const QString TitleText = QStringLiteral("销售明细表");
const QString RangeStatement =
    QStringLiteral("select * from [销售表] where [日期]>=? and [日期]<=?");
} // namespace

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
    // No query is given here, because QuerySalesByPeriod supplies one right after, bound to the
    // box dates.
    ReportSetup(ui->打印显示器1, *App().Reports.SalesByPeriodReport, TemplateFile, TitleText,
                std::nullopt);
    QuerySalesByPeriod();
}

// The boxes are not compared: a start after the end gives an empty report.
void SalesByPeriodReportWindow::QuerySalesByPeriod()
{
    reports::Report &report = *App().Reports.SalesByPeriodReport;
    // The printed period and the statement's two parameters come from the same box reads, so the
    // title matches the rows; both ends are inclusive.
    SetReportPeriod(report, ui->日期框1->date(), ui->日期框2->date());
    RunReportQuery(ui->打印显示器1, report,
                   reports::ReportQuery{RangeStatement, {ui->日期框1->date(), ui->日期框2->date()}});
}
