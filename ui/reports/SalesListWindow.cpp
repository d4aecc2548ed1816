#include "ui/reports/SalesListWindow.h"

#include "core/admin/CompanySettings.h"
#include "core/base/Platform.h"
#include "core/reports/ReportDescriptors.h"
#include "core/reports/SalesList.h"
#include "core/reports/engine/ReportServices.h"
#include "core/sales/OrderDates.h"
#include "core/session/AppState.h"
#include "core/shell/UserAccounts.h"
#include "ui/reports/ReportSetup.h"
#include "ui/reports/viewer/ReportViewer.h"
#include "ui_SalesListWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTimer>

namespace {
constexpr int HintInterval = 1000; // ms

// A search that comes before the dates are all read reads the rest at once.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
} // namespace

SalesListWindow::SalesListWindow(const QString &completedOrder, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::SalesListWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Years of orders make thousands of order tables: a model, not items.
    ui->组合框_订单号->setModel(new QStringListModel(ui->组合框_订单号));
    // The search reads the first line of every order table (about a second
    // for 20,000 orders): a typed date searches once it is complete, not at
    // every digit (the box's keyboard tracking is off).
    ui->日期框_选择日期->setDate(Today());
    ui->超级列表框1->viewport()->installEventFilter(this);

    connect(ui->组合框_订单号, &EntryComboBox::itemChosen, this, &SalesListWindow::ShowOrderList);
    connect(ui->组合框_订单号, &EntryComboBox::enterPressed, this, &SalesListWindow::ShowOrderList);
    connect(ui->日期框_选择日期, &QDateEdit::dateChanged, this, &SalesListWindow::FindOrdersByDate);
    connect(ui->超级列表框1, &QTreeWidget::itemSelectionChanged, this, &SalesListWindow::OnDateListRowSelected);
    // A click on the row already highlighted changes no selection, yet the
    // user picked it: its order is shown unless it is shown already.
    connect(ui->超级列表框1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item->text(0) != ui->组合框_订单号->currentText())
            OnDateListRowSelected();
    });

    m_hintTimer = new QTimer(this);
    m_hintTimer->setObjectName(QStringLiteral("时钟1"));
    m_hintTimer->setInterval(HintInterval);
    connect(m_hintTimer, &QTimer::timeout, this, &SalesListWindow::OnSalesListHintTick);
    m_hintTimer->start();

    OpenSalesList(completedOrder);
}

SalesListWindow::~SalesListWindow() = default;

void SalesListWindow::OpenSalesList(const QString &completedOrder)
{
    auto *orders = static_cast<QStringListModel *>(ui->组合框_订单号->model());
    ui->组合框_订单号->rebuildKeepingText([&] { orders->setStringList(ListedOrderTables(App().Database)); });
    ui->组合框_订单号->setEditText(QString());

    ReportSetup(ui->打印显示器1, *App().Reports.SalesListReport, reports::SalesList, std::nullopt);

    if (!completedOrder.isEmpty()) {
        ui->组合框_订单号->setEditText(completedOrder);
        ShowOrderList();
    }
}

void SalesListWindow::ShowOrderList()
{
    // The consignee is looked up anew for each order shown.
    FillSalesListMemos(LookUpConsignee(App().Database, ui->组合框_订单号->currentText()));
    reports::Report &report = *App().Reports.SalesListReport;
    const std::optional<reports::ReportQuery> statement = OrderLinesQuery(ui->组合框_订单号->currentText());
    if (statement) {
        RunReportQuery(ui->打印显示器1, report, *statement);
    } else {
        // Not an order number (a table added by hand, say): an empty list.
        reports::ClearReportQuery(reports::GetDetailRecordset(report));
        ShowReportInViewer(ui->打印显示器1);
    }
}

void SalesListWindow::FillSalesListMemos(const Consignee &consignee)
{
    reports::Report &report = *App().Reports.SalesListReport;
    const auto setMemo = [&report](const QString &name, const QString &text) {
        reports::SetMemoText(reports::FindReportMemo(report, name), text);
    };
    setMemo(QStringLiteral("收货地址"), consignee.address);
    setMemo(QStringLiteral("收货人手机号"), consignee.phone);
    setMemo(QStringLiteral("收货人姓名"), consignee.contact);
    setMemo(QStringLiteral("订单号"), ui->组合框_订单号->currentText());
    // For the built-in account the template's own text stands.
    if (!IsBuiltInAccount(App().CurrentUser))
        setMemo(QStringLiteral("经手人"), App().CurrentUser);
    const CompanyInfoLines info = ReadCompanyInfo(App().Database);
    setMemo(QStringLiteral("信息1"), info.Line1);
    setMemo(QStringLiteral("信息2"), info.Line2);
}

void SalesListWindow::FindOrdersByDate()
{
    QTreeWidget *list = ui->超级列表框1;
    list->clear();
    const QStringList orders = [this] {
        const BusyCursor busy;
        return OrdersOfDay(App().Database, ui->日期框_选择日期->date());
    }();
    for (const QString &order : orders)
        new QTreeWidgetItem(list, {order});
    list->setVisible(!orders.isEmpty());
}

void SalesListWindow::OnDateListRowSelected()
{
    const QList<QTreeWidgetItem *> selected = ui->超级列表框1->selectedItems();
    if (selected.isEmpty())
        return;
    ui->组合框_订单号->setEditText(selected.first()->text(0));
    ShowOrderList();
}

void SalesListWindow::OnDateListRightButtonUp()
{
    ui->超级列表框1->clear();
    ui->超级列表框1->hide();
}

// The hint follows the date list, up to a second late.
void SalesListWindow::OnSalesListHintTick()
{
    ui->标签_提示->setVisible(!ui->超级列表框1->isHidden());
}

bool SalesListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->超级列表框1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        OnDateListRightButtonUp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
