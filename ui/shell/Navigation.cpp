// The main window's toolbar buttons and menu items: each opens its window
// or starts its outside program. Most openers close the sales-out window
// first (openModal); the company information lines, the customer details,
// the calculator and the chat link leave it open.

#include "core/admin/Maintenance.h"
#include "core/base/OutsidePrograms.h"
#include "core/base/Platform.h"
#include "core/session/AppState.h"
#include "ui/admin/AlarmThresholdWindow.h"
#include "ui/admin/BackupFileDialog.h"
#include "ui/admin/CompanyInfoWindow.h"
#include "ui/admin/CompanyNameWindow.h"
#include "ui/admin/CustomerDetailsWindow.h"
#include "ui/admin/UserAdminWindow.h"
#include "ui/reports/PrintModeWindow.h"
#include "ui/reports/PurchaseDetailsReportWindow.h"
#include "ui/reports/ReportWindow.h"
#include "ui/reports/ReprintWindow.h"
#include "ui/reports/SalesByPeriodReportWindow.h"
#include "ui/reports/SalesListWindow.h"
#include "ui/reports/designer/TemplateDesignerWindow.h"
#include "ui/sales/InventoryWindow.h"
#include "ui/sales/PurchaseInWindow.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui_MainWindow.h"

void MainWindow::connectNavigation()
{
    connect(ui->按钮_进货, &QPushButton::clicked, this, &MainWindow::OnPurchaseButton);
    connect(ui->按钮_销售, &QPushButton::clicked, this, &MainWindow::OnSellButton);
    connect(ui->按钮_库存明细, &QPushButton::clicked, this, &MainWindow::OnStockListButton);
    connect(ui->按钮_销售明细, &QPushButton::clicked, this, &MainWindow::OnSalesListButton);
    connect(ui->按钮_进货明细, &QPushButton::clicked, this, &MainWindow::OnPurchaseDetailsButton);
    connect(ui->按钮_库存报警, &QPushButton::clicked, this, &MainWindow::OnStockShortageButton);
    connect(ui->按钮_计算器, &QPushButton::clicked, this, &MainWindow::OnCalculatorButton);
    connect(ui->按钮_今日销售, &QPushButton::clicked, this, &MainWindow::OnTodaySalesButton);
    connect(ui->菜单_用户管理, &QAction::triggered, this, &MainWindow::OnUserAdminMenu);
    connect(ui->菜单_设置单位名称, &QAction::triggered, this, &MainWindow::OnCompanyNameMenu);
    connect(ui->菜单_单位信息设置, &QAction::triggered, this, &MainWindow::OnCompanyInfoMenu);
    connect(ui->菜单_客户管理, &QAction::triggered, this, &MainWindow::OnCustomerMenu);
    connect(ui->菜单_库存报警, &QAction::triggered, this, &MainWindow::OnAlarmThresholdMenu);
    connect(ui->菜单_库存管理, &QAction::triggered, this, &MainWindow::OnInventoryMenu);
    connect(ui->菜单_销售记录, &QAction::triggered, this, &MainWindow::OnSalesRecordsMenu);
    connect(ui->菜单_票据补打, &QAction::triggered, this, &MainWindow::OnReprintMenu);
    connect(ui->菜单_修改模板, &QAction::triggered, this, &MainWindow::OnTemplateMenu);
    connect(ui->菜单_设置打印模式, &QAction::triggered, this, &MainWindow::OnPrintModeMenu);
    connect(ui->菜单_关于, &QAction::triggered, this, &MainWindow::OnAboutMenu);
    connect(ui->菜单_QQ对话, &QAction::triggered, this, &MainWindow::OnChatMenu);
    connect(ui->菜单_数据备份, &QAction::triggered, this, &MainWindow::onBackupMenu);
    connect(ui->菜单_数据恢复, &QAction::triggered, this, &MainWindow::onRestoreMenu);
    connect(ui->菜单_清空数据库, &QAction::triggered, this, &MainWindow::onClearDatabaseMenu);
}

void MainWindow::OnPurchaseButton()
{
    openModal<PurchaseInWindow>(true);
}

// Brings the sales-out window back beside the order list, narrowed for it.
void MainWindow::OnSellButton()
{
    openSalesOutWindow();
    narrowOrderList();
}

void MainWindow::OnStockListButton()
{
    openModal<ReportWindow>(true, ReportWindow::StockList);
}

void MainWindow::OnSalesListButton()
{
    openModal<SalesListWindow>(true);
}

void MainWindow::OnPurchaseDetailsButton()
{
    openModal<PurchaseDetailsReportWindow>(true);
}

void MainWindow::OnStockShortageButton()
{
    openModal<ReportWindow>(true, ReportWindow::StockShortage);
}

void MainWindow::OnTodaySalesButton()
{
    openModal<ReportWindow>(true, ReportWindow::TodaySales);
}

void MainWindow::OnSalesRecordsMenu()
{
    openModal<SalesByPeriodReportWindow>(true);
}

// The designer is modeless and stands on its own beside the other windows;
// a second choice of the menu brings the open one forward.
void MainWindow::OnTemplateMenu()
{
    if (!m_templateDesigner)
        m_templateDesigner = new TemplateDesignerWindow(
            {App().ReportConnectionString, App().CompanyName, App().AlarmThreshold, Today()});
    m_templateDesigner->show();
    m_templateDesigner->raise();
    m_templateDesigner->activateWindow();
}

void MainWindow::OnPrintModeMenu()
{
    openModal<PrintModeWindow>(true);
}

// The pick outlives the window: a later opening prints it until another
// order is picked.
void MainWindow::OnReprintMenu()
{
    CloseSalesOutWindow();
    ReprintWindow window(m_reprintPick);
    window.exec();
    m_reprintPick = window.pickedOrder();
}

void MainWindow::OnCalculatorButton()
{
    StartCalculator();
}

void MainWindow::OnUserAdminMenu()
{
    openModal<UserAdminWindow>(true);
}

void MainWindow::OnCompanyNameMenu()
{
    openModal<CompanyNameWindow>(true);
}

// The information lines can be kept while a sale is being entered.
void MainWindow::OnCompanyInfoMenu()
{
    openModal<CompanyInfoWindow>(false);
}

void MainWindow::OnAlarmThresholdMenu()
{
    openModal<AlarmThresholdWindow>(true);
}

void MainWindow::OnInventoryMenu()
{
    openModal<InventoryWindow>(true);
}

// The sales-out window stays open: a customer's details can be filled in
// while the order for that customer is being taken.
void MainWindow::OnCustomerMenu()
{
    openModal<CustomerDetailsWindow>(false);
}

void MainWindow::OnAboutMenu()
{
    openModal<AboutWindow>(true);
}

void MainWindow::OnChatMenu()
{
    OpenChatLink();
}

// The maintenance actions close the sales-out window first, whatever they
// go on to do; the order in progress stays in the shared state.
void MainWindow::onBackupMenu()
{
    CloseSalesOutWindow();
    BackupDatabase();
}

void MainWindow::onRestoreMenu()
{
    CloseSalesOutWindow();
    RestoreDatabase([this](const QString &initialFolder) { return ChooseBackupFile(this, initialFolder); });
}

void MainWindow::onClearDatabaseMenu()
{
    CloseSalesOutWindow();
    ClearDatabase();
    CloseSalesOutWindow();
}
