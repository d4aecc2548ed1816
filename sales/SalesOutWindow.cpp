/*
 * Builds the sales-out window as its own top-level window, owned by the main window. The
 * constructor sets up the variant columns, the decimal validators and today's date. It then hands
 * the product and customer controls to picker objects that fill them and react to them. A
 * half-second timer keeps the order buttons in step with the shared order state in App(). On
 * creation the window sits beside the main window's order list, loads customers and products,
 * shows the next order number and, for an order under way, restores its customer, date and running
 * amount; on destruction it asks the main window to widen its order list again.
 */
#include "sales/SalesOutWindow.h"

#include "app/AppState.h"
#include "app/MainWindow.h"
#include "app/Platform.h"
#include "sales/BalloonTip.h"
#include "sales/OrderStatus.h"
#include "sales/PartnerPicker.h"
#include "sales/ProductCatalogue.h"
#include "sales/ProductPicker.h"
#include "ui_SalesOutWindow.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Beside the main window's order list (left 7, narrowed to 540 wide).
constexpr QPoint OffsetFromMainWindow(547, 111);
// Added to the order list's height to give this window's height, e.g. a 600-high list gives a
// 604-high window.
constexpr int HeightBeyondOrderList = 4;
constexpr int OrderButtonsInterval = 500; // ms

// Widths of the three variant list columns, applied in order by the constructor's loop, whose
// bound of 3 matches this array's size.
constexpr int VariantColumnWidths[] = {110, 90, 60};
} // namespace

SalesOutWindow::SalesOutWindow(MainWindow *mainWindow)
    : QWidget(mainWindow, Qt::Window), ui(std::make_unique<Ui::SalesOutWindow>()), m_mainWindow(mainWindow)
{
    ui->setupUi(this);
    // Deleting on close runs the destructor, which widens the main window's order list again.
    setAttribute(Qt::WA_DeleteOnClose);

    for (int i = 0; i < 3; ++i)
        ui->超级列表框1->header()->resizeSection(i, VariantColumnWidths[i]);
    // Starts with no unit chosen.
    ui->组合框_出库单位->setCurrentIndex(-1);
    // Quantities and prices: a number with an optional sign and decimals.
    auto *decimal = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]*")), this);
    ui->编辑框_出库数量->setValidator(decimal);
    ui->编辑框_售价->setValidator(decimal);
    ui->日期框_出货日期->setDate(Today());

    auto *tip = new BalloonTip(this);
    tip->setObjectName(QStringLiteral("气球提示框1"));
    ProductPickerControls picker;
    picker.product = ui->组合框_商品名;
    picker.searchSwitch = ui->选择框1;
    picker.tip = tip;
    picker.variantList = ui->超级列表框1;
    picker.stockLabel = ui->标签_当前库存显示;
    picker.spec = ui->编辑框_规格;
    picker.unit = ui->组合框_出库单位;
    picker.quantity = ui->编辑框_出库数量;
    picker.salePrice = ui->编辑框_售价;
    // The picker gets every control it works on at once; the sales rules receive a callback that
    // empties the line inputs through ClearLineInputs.
    m_productPicker = new ProductPicker(picker, ProductPickerRules::ForSales([this] { ClearLineInputs(); }), this);
    m_customerPicker = new PartnerPicker(ui->组合框_提货厂商, CustomerTable, this);

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("时钟1"));
    m_clock->setInterval(OrderButtonsInterval);
    connect(m_clock, &QTimer::timeout, this, &SalesOutWindow::UpdateOrderButtons);
    m_clock->start();

    // Runs after both pickers exist, since loading the customer and product lists goes through
    // them.
    OnSalesWindowCreated();
    // Until the first tick the buttons would keep the form's state.
    UpdateOrderButtons();
}

SalesOutWindow::~SalesOutWindow()
{
    // Runs from the destructor, so it also happens when the window is closed, given
    // WA_DeleteOnClose.
    OnSalesWindowClosing();
}

void SalesOutWindow::OnSalesWindowCreated()
{
    ApplyPlacement();
    LoadCustomerList();
    LoadProductList();
    ShowNextOrderNumber();
    RestoreOrderHeader();
}

void SalesOutWindow::ApplyPlacement()
{
    // Without a main window the window keeps its own position and size.
    if (!m_mainWindow)
        return;
    move(m_mainWindow->pos() + OffsetFromMainWindow);
    resize(width(), m_mainWindow->orderList()->height() + HeightBeyondOrderList);
}

void SalesOutWindow::OnSalesWindowClosing()
{
    if (m_mainWindow)
        m_mainWindow->WidenOrderList();
}

void SalesOutWindow::LoadCustomerList()
{
    m_customerPicker->Load();
}

void SalesOutWindow::LoadProductList()
{
    m_productPicker->LoadProductList();
}

void SalesOutWindow::ShowNextOrderNumber()
{
    // The number comes from the database, not from the shared order state.
    ui->标签_订单号->setText(QString::number(NextOrderNumber(App().Database)));
}

// The line inputs stay empty, as a new window has them; the main list
// still shows the order's lines.
void SalesOutWindow::RestoreOrderHeader()
{
    const SalesOrder &order = App().Order;
    // There is nothing to restore unless the shared order is in progress.
    if (!order.inProgress())
        return;
    // Looks the header up by the number ShowNextOrderNumber has just put in the label, so that
    // call must come first in OnSalesWindowCreated.
    const OrderHeader header = ReadOrderHeader(App().Database, ui->标签_订单号->text());
    if (header.found) {
        ui->组合框_提货厂商->setEditText(header.customer);
        // An invalid stored date leaves the date set to today by the constructor.
        if (header.date.isValid())
            ui->日期框_出货日期->setDate(header.date);
    }
    ui->标签_累计金额->setText(RunningAmountCaption(order.RunningAmount));
}

void SalesOutWindow::UpdateOrderButtons()
{
    // Called once from the constructor and on each timer tick; both print buttons share one
    // enabled state but get separate captions.
    const OrderButtons buttons = OrderButtonStates(App().Order);
    ui->按钮_完成购买->setEnabled(buttons.completeEnabled);
    ui->按钮_取消订单->setEnabled(buttons.cancelEnabled);
    ui->按钮_打印收据->setEnabled(buttons.printEnabled);
    ui->按钮_打印发票->setEnabled(buttons.printEnabled);
    ui->按钮_打印收据->setText(buttons.receiptCaption);
    ui->按钮_打印发票->setText(buttons.invoiceCaption);
}

void SalesOutWindow::ClearLineInputs()
{
    ui->组合框_商品名->setEditText(QString());
    ui->编辑框_规格->clear();
    ui->编辑框_出库数量->clear();
    ui->组合框_出库单位->setEditText(QString());
    ui->编辑框_售价->clear();
    ui->编辑框_总金额->clear();
    ui->编辑框_备注->clear();
    // The stock label goes back to its waiting text rather than being emptied.
    ui->标签_当前库存显示->setText(StockLabelWaiting);
}
