/*
 * Opens the stock list report in the constructor. The viewer is set up with kc.grf, the title
 * 库存明细表 and a select of every row of 库存表.
 */
#include "reports/StockListReportWindow.h"

#include "app/AppState.h"
#include "reports/ReportSetup.h"
#include "ui_StockListReportWindow.h"

namespace {
const QString TemplateFile = QStringLiteral("kc.grf");
const QString TitleText = QStringLiteral("库存明细表");
const QString Statement = QStringLiteral("select * from [库存表]");
} // namespace

StockListReportWindow::StockListReportWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::StockListReportWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    OpenStockListReport();
}

StockListReportWindow::~StockListReportWindow() = default;

void StockListReportWindow::OpenStockListReport()
{
    // The parameter list is empty because the statement has no placeholder.
    ReportSetup(ui->打印显示器1, *App().Reports.StockListReport, TemplateFile, TitleText,
                reports::ReportQuery{Statement, {}});
}
