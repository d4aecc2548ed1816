/*
 * Builds the sales-out window and carries a sale from a typed line to a completed order, while the
 * order itself stays in App().Order and App().Database. The constructor wires the product and
 * customer pickers, the Enter chain and a 500 ms timer, then OnSalesWindowCreated places the
 * window and restores an order in progress. SaveOrderLine, CompleteOrder and CancelOrder hand
 * their inputs to WriteOrderLine, WriteOrderCompletion and WriteOrderCancellation, then react to
 * the outcome by moving the focus, showing a message or emptying inputs. The main window's order
 * list is rebuilt from the order's table after each saved line and emptied when an order ends.
 */
#include "ui/sales/SalesOutWindow.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/sales/OrderBook.h"
#include "core/sales/OrderStatus.h"
#include "core/sales/ProductCatalogue.h"
#include "core/session/AppState.h"
#include "core/store/NumberText.h"
#include "ui/reports/OrderDocumentWindow.h"
#include "ui/reports/SalesListWindow.h"
#include "ui/sales/PartnerPicker.h"
#include "ui/sales/ProductPicker.h"
#include "ui/widgets/DecimalInput.h"
#include "ui/widgets/EnterChain.h"
#include "ui_SalesOutWindow.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Beside the main window's order list (left 7, narrowed to 540 wide).
constexpr QPoint OffsetFromMainWindow(547, 111);
// With a 400-high order list, applyPlacement makes this window 404 high.
constexpr int HeightBeyondOrderList = 4;
// The buttons catch up with App().Order by polling, at most half a second after it changes.
constexpr int OrderButtonsInterval = 500; // ms

// Widths of columns 0 to 2 of 超级列表框1; the constructor's loop bound of 3 must match this array's
// length.
constexpr int VariantColumnWidths[] = {110, 90, 60};

const QString WarningTitle = QStringLiteral("警告！");
const QString TableNotCreatedMessage = QStringLiteral("下单失败！代码：001");
const QString LineNotStoredMessage = QStringLiteral("下单失败！代码：002");
const QString OrderNotRecordedMessage = QStringLiteral("下单失败！代码：003");
// CompleteOrder appends outcome.productId, so a product 17 ends the message in 17.
const QString StockNotDeductedMessage = QStringLiteral("出库失败！代码："); // + the product's 编号
const QString TotalsOutOfRangeMessage = QStringLiteral("金额过大，订单无法记录此行！请检查数量和售价。");
const QString CompletedTitle = QStringLiteral("购买完成！");
// %1 is filled with order.OrderNumber in CompleteOrder.
const QString CompletedQuestion = QStringLiteral("恭喜您：%1 号订单已经完成了！您现在要打印相应清单吗？");
const QString CancelQuestion = QStringLiteral("当前有未完成的订单，您真的要取消它吗？");
} // namespace

SalesOutWindow::SalesOutWindow(QWidget *mainWindow, QTreeWidget *orderList)
    : QWidget(mainWindow, Qt::Window), ui(std::make_unique<Ui::SalesOutWindow>()), m_orderList(orderList)
{
    ui->setupUi(this);
    // Closing deletes the window; the main window's QPointer then turns null and its destroyed
    // connection widens the order list.
    setAttribute(Qt::WA_DeleteOnClose);

    for (int i = 0; i < 3; ++i)
        ui->超级列表框1->header()->resizeSection(i, VariantColumnWidths[i]);
    // Index -1 leaves the unit combo empty until a pick or the user fills it.
    ui->组合框_出库单位->setCurrentIndex(-1);
    AllowDecimalInputOnly(ui->编辑框_出库数量);
    AllowDecimalInputOnly(ui->编辑框_售价);
    ui->日期框_出货日期->setDate(Today());

    ProductPickerControls picker;
    picker.product = ui->组合框_商品名;
    picker.searchSwitch = ui->选择框1;
    picker.variantList = ui->超级列表框1;
    picker.stockLabel = ui->标签_当前库存显示;
    picker.spec = ui->编辑框_规格;
    picker.unit = ui->组合框_出库单位;
    picker.quantity = ui->编辑框_出库数量;
    picker.salePrice = ui->编辑框_售价;
    // The picker drives only the listed controls; the callback lets it empty the whole line,
    // including 总金额 and 备注, which it does not hold.
    m_productPicker = new ProductPicker(picker, ProductPickerRules::forSales([this] { ClearLineInputs(); }), this);
    m_customerPicker = new PartnerPicker(ui->组合框_提货厂商, CustomerTable, this);
    setUpLineEntry();

    // Parented to this window, so the timer stops and goes with it.
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("时钟1"));
    m_clock->setInterval(OrderButtonsInterval);
    connect(m_clock, &QTimer::timeout, this, &SalesOutWindow::UpdateOrderButtons);
    m_clock->start();

    OnSalesWindowCreated();
    // Until the first tick the buttons would keep the form's state.
    UpdateOrderButtons();
}

SalesOutWindow::~SalesOutWindow() = default;

void SalesOutWindow::OnSalesWindowCreated()
{
    applyPlacement();
    LoadCustomerList();
    LoadProductList();
    ShowNextOrderNumber();
    RestoreOrderHeader();
}

void SalesOutWindow::applyPlacement()
{
    // m_orderList is a QPointer and is null once the main window's list is gone; placement is then
    // skipped.
    if (!parentWidget() || !m_orderList)
        return;
    // A main window at (100, 50) puts this one at (647, 161); the width stays as it is.
    move(parentWidget()->pos() + OffsetFromMainWindow);
    resize(width(), m_orderList->height() + HeightBeyondOrderList);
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
    // The label's text is the order number that RestoreOrderHeader and SaveOrderLine read back, so
    // this must run before them.
    ui->标签_订单号->setText(QString::number(NextOrderNumber(App().Database)));
}

// The line inputs stay empty, as a new window has them; the main list
// still shows the order's lines.
void SalesOutWindow::RestoreOrderHeader()
{
    const SalesOrder &order = App().Order;
    if (!order.inProgress())
        return;
    // Looked up by the number ShowNextOrderNumber has just put on the label, which is why
    // OnSalesWindowCreated calls it first.
    const OrderHeader header = ReadOrderHeader(App().Database, ui->标签_订单号->text());
    if (header.found) {
        ui->组合框_提货厂商->setEditText(header.customer);
        // An invalid stored date keeps the date set in the constructor.
        if (header.date.isValid())
            ui->日期框_出货日期->setDate(header.date);
    }
    ui->标签_累计金额->setText(RunningAmountCaption(order.RunningAmount));
}

void SalesOutWindow::UpdateOrderButtons()
{
    // Receipt and invoice share one enabled state but each gets its own caption.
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
    // setEditText on the combos empties only the typed text; their item lists stay.
    ui->组合框_商品名->setEditText(QString());
    ui->编辑框_规格->clear();
    ui->编辑框_出库数量->clear();
    ui->组合框_出库单位->setEditText(QString());
    ui->编辑框_售价->clear();
    // Clearing quantity and price fires RecomputeLineAmount through textChanged; 总金额 is cleared
    // after both, so what they recompute on the way is emptied.
    ui->编辑框_总金额->clear();
    ui->编辑框_备注->clear();
    // Back to the waiting text until the next pick reads a stock.
    ui->标签_当前库存显示->setText(StockLabelWaiting);
}

void SalesOutWindow::setUpLineEntry()
{
    m_enterChain = new EnterChain(ui->组合框_商品名, this);
    m_enterChain->linkPartner(ui->组合框_提货厂商, ui->组合框_商品名);
    m_enterChain->linkChoice(ui->组合框_提货厂商, ui->组合框_商品名);
    m_enterChain->link(ui->编辑框_规格, ui->编辑框_出库数量);
    // Out of the quantity only with a quantity the picked stock still holds;
    // the amount is recomputed either way.
    const auto afterQuantity = [this]() -> QWidget * {
        // Returning nullptr keeps the focus in the quantity box, e.g. 12 typed against a picked
        // stock of 10.
        const bool fits = QuantityFitsStock(ui->编辑框_出库数量->text(), App().Picker, App().Order);
        return fits ? ui->编辑框_售价 : nullptr;
    };
    m_enterChain->link(ui->编辑框_出库数量, afterQuantity, [this] { RecomputeLineAmount(); });
    m_enterChain->link(ui->组合框_出库单位, ui->编辑框_售价);
    m_enterChain->linkChoice(ui->组合框_出库单位, ui->编辑框_售价);
    // The price always leads on to 备注, after the amount is recomputed.
    m_enterChain->link(
        ui->编辑框_售价, [this] { return ui->编辑框_备注; }, [this] { RecomputeLineAmount(); });
    m_enterChain->link(ui->编辑框_备注, ui->按钮_保存);
    // Enter on 保存 saves exactly as a click does.
    m_enterChain->onEnter(ui->按钮_保存, [this] { SaveOrderLine(); });

    // Recomputing on every text change, not only at Enter, keeps 总金额 in step while typing.
    connect(ui->编辑框_出库数量, &QLineEdit::textChanged, this, &SalesOutWindow::RecomputeLineAmount);
    connect(ui->编辑框_售价, &QLineEdit::textChanged, this, &SalesOutWindow::RecomputeLineAmount);
    connect(ui->按钮_保存, &QPushButton::clicked, this, &SalesOutWindow::SaveOrderLine);
    connect(ui->按钮_完成购买, &QPushButton::clicked, this, &SalesOutWindow::CompleteOrder);
    connect(ui->按钮_取消订单, &QPushButton::clicked, this, &SalesOutWindow::CancelOrder);
    connect(ui->按钮_打印收据, &QPushButton::clicked, this, &SalesOutWindow::OpenReceiptPrint);
    connect(ui->按钮_打印发票, &QPushButton::clicked, this, &SalesOutWindow::OpenInvoicePrint);
}

void SalesOutWindow::RecomputeLineAmount()
{
    // LineAmountText gets both fields as typed text; the window does no arithmetic of its own.
    ui->编辑框_总金额->setText(LineAmountText(ui->编辑框_出库数量->text(), ui->编辑框_售价->text()));
}

// The current order's documents; its number as text that is no number
// prints order 0, an empty document.
void SalesOutWindow::OpenReceiptPrint()
{
    OrderDocumentWindow window(OrderDocumentWindow::Receipt, store::ToNumber(App().Order.OrderNumber));
    // Modal; the document window lives on the stack and goes when exec returns.
    window.exec();
}

void SalesOutWindow::OpenInvoicePrint()
{
    OrderDocumentWindow window(OrderDocumentWindow::Invoice, store::ToNumber(App().Order.OrderNumber));
    window.exec();
}

void SalesOutWindow::SaveOrderLine()
{
    // Everything is passed as shown on screen, including the stock label and the label's order
    // number; WriteOrderLine does the checks.
    LineEntry entry;
    OrderLine &line = entry.line;
    line.customer = ui->组合框_提货厂商->currentText();
    line.product = ui->组合框_商品名->currentText();
    line.spec = ui->编辑框_规格->text();
    line.quantity = ui->编辑框_出库数量->text();
    line.unit = ui->组合框_出库单位->currentText();
    line.price = ui->编辑框_售价->text();
    line.amount = ui->编辑框_总金额->text();
    line.remark = ui->编辑框_备注->text();
    line.date = ui->日期框_出货日期->date();
    entry.stockLabel = ui->标签_当前库存显示->text();
    entry.orderNumber = ui->标签_订单号->text();

    const SaveOutcome outcome = WriteOrderLine(App().Database, App().Order, entry, App().Picker);
    switch (outcome.result) {
    // A refused line keeps every input so it can be corrected; the focus goes to the field of the
    // failed check.
    case SaveResult::Refused:
        switch (outcome.refusal) {
        case LineCheck::Product:
            ui->组合框_商品名->setFocus();
            break;
        case LineCheck::Quantity:
            ui->编辑框_出库数量->setFocus();
            break;
        case LineCheck::Price:
            ui->编辑框_售价->setFocus();
            break;
        case LineCheck::TotalsOutOfRange:
            Msg(TotalsOutOfRangeMessage, Box::Warning, WarningTitle);
            ui->编辑框_售价->setFocus();
            break;
        // Listed so the switch covers every value; the focus stays where it is.
        case LineCheck::Passed:
            break;
        }
        return;
    // On a storage error the inputs, labels and main list stay as they were.
    case SaveResult::TableNotCreated:
        Msg(TableNotCreatedMessage, Box::Error, WarningTitle);
        return;
    case SaveResult::LineNotStored:
        Msg(LineNotStoredMessage, Box::Error, WarningTitle);
        return;
    case SaveResult::Saved:
        break;
    }
    // The first line may have found its number taken by an order completed
    // meanwhile, and moved on to the next one.
    ui->标签_订单号->setText(App().Order.OrderNumber);
    // The labels are updated before the inputs are emptied, and the main list is then rebuilt by
    // the number now on the label.
    ui->标签_累计金额->setText(RunningAmountCaption(App().Order.RunningAmount));
    ClearLineInputs();
    ShowOrderLinesInMainList();
}

void SalesOutWindow::ShowOrderLinesInMainList()
{
    if (!m_orderList)
        return;
    QTreeWidget *list = m_orderList;
    // Rebuilt whole from the stored table rather than appended, so the list matches what was
    // saved; the list owns each item and deletes them at the next clear.
    list->clear();
    // Six values per line, in the order of the main window's six columns.
    const QList<OrderLine> lines = OrderTable(App().Database, ui->标签_订单号->text()).lines();
    for (const OrderLine &line : lines)
        new QTreeWidgetItem(list, {line.product, line.spec, line.quantity, line.unit, line.price, line.amount});
}

void SalesOutWindow::CompleteOrder()
{
    SalesOrder &order = App().Order;
    const CompletionOutcome outcome = WriteOrderCompletion(App().Database, order, ui->组合框_提货厂商->currentText());
    switch (outcome.step) {
    // No lines to complete: nothing on screen changes.
    case CompletionOutcome::NothingPending:
        return;
    // On either failure the inputs and the main list stay as they were.
    case CompletionOutcome::OrderNotRecorded:
        Msg(OrderNotRecordedMessage, Box::Error, WarningTitle);
        return;
    case CompletionOutcome::StockNotDeducted:
        Msg(StockNotDeductedMessage + QString::number(outcome.productId), Box::Error, WarningTitle);
        return;
    case CompletionOutcome::Completed:
        break;
    }
    // The stock read at the last pick is out of date now that the order has
    // left stock: the next line needs a new pick.
    App().Picker.ForgetPick();
    // The label gets the next number from the database, while order.OrderNumber still holds the
    // completed one for the question below.
    clearOrderInputs();
    ShowNextOrderNumber();
    // A customer registered with the order is offered from now on.
    LoadCustomerList();
    // Yes: the sales list opens on the order just completed, modal, while
    // this window stays open.
    if (Msg(CompletedQuestion.arg(order.OrderNumber), Box::InformationYesNo, CompletedTitle) == Answer::Yes) {
        SalesListWindow salesList(order.OrderNumber);
        salesList.exec();
        // The list has no parent to hand the keyboard back to: the next
        // sale goes on here.
        activateWindow();
    }
}

void SalesOutWindow::CancelOrder()
{
    // With nothing in progress the button does nothing, without asking.
    if (!App().Order.inProgress())
        return;
    if (Msg(CancelQuestion, Box::WarningYesNo, WarningTitle) != Answer::Yes)
        return;
    WriteOrderCancellation(App().Database, App().Order);
    // The order-number label is not refreshed here, unlike after CompleteOrder.
    clearOrderInputs();
}

void SalesOutWindow::clearOrderInputs()
{
    ClearLineInputs();
    // Today's date replaces the ended order's date for the next order.
    ui->日期框_出货日期->setDate(Today());
    ui->组合框_提货厂商->setEditText(QString());
    // Skipped once the main window's list is gone.
    if (m_orderList)
        m_orderList->clear();
    ui->标签_累计金额->setText(RunningAmountIdleCaption);
    // The button that ended the order is disabled at the next tick, which
    // would send the keyboard on to whatever follows it.
    ui->组合框_提货厂商->setFocus();
}
