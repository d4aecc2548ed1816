/*
 * Opens the shortage report once, in the constructor. The statement's one placeholder takes
 * App().AlarmThreshold, so the report lists the rows of 库存表 whose 库存量 is at or below it.
 */
#include "reports/StockShortageReportWindow.h"

#include "app/AppState.h"
#include "reports/ReportSetup.h"
#include "ui_StockShortageReportWindow.h"

namespace {
const QString TemplateFile = QStringLiteral("bj.grf");
const QString TitleText = QStringLiteral("库存缺货明细表");
const QString Statement = QStringLiteral("select * from [库存表] where [库存量] <=?");
} // namespace

StockShortageReportWindow::StockShortageReportWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::StockShortageReportWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    OpenStockShortageReport();
}

StockShortageReportWindow::~StockShortageReportWindow() = default;

void StockShortageReportWindow::OpenStockShortageReport()
{
    // The threshold is read only here, so a window that is already open keeps the value it opened
    // with.
    ReportSetup(ui->打印显示器1, *App().Reports.StockShortageReport, TemplateFile, TitleText,
                reports::ReportQuery{Statement, {App().AlarmThreshold}});
}
