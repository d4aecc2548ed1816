/*
 * Opens today's sales report in the constructor. It shares jr.grf with the period report but is
 * titled 今日销售表 and selects only the 销售表 rows whose 日期 equals Today().
 */
#include "reports/TodaySalesReportWindow.h"

#include "app/AppState.h"
#include "app/Platform.h"
#include "reports/ReportSetup.h"
#include "ui_TodaySalesReportWindow.h"

namespace {
const QString TemplateFile = QStringLiteral("jr.grf");
const QString TitleText = QStringLiteral("今日销售表");
const QString Statement = QStringLiteral("select * from [销售表] where [日期]=?");
} // namespace

TodaySalesReportWindow::TodaySalesReportWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TodaySalesReportWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    OpenTodaySalesReport();
}

TodaySalesReportWindow::~TodaySalesReportWindow() = default;

void TodaySalesReportWindow::OpenTodaySalesReport()
{
    // Today() is bound once, when the window opens, so a window left open past midnight still
    // shows the earlier day.
    ReportSetup(ui->打印显示器1, *App().Reports.TodaySalesReport, TemplateFile, TitleText,
                reports::ReportQuery{Statement, {Today()}});
}
