#pragma once
// Where a sale is entered: the user picks a customer and products, saves
// the order's lines one by one, completes or cancels the order, and prints
// a receipt or an invoice of the order just completed. The one modeless
// window of the program, docked to the right of the main window's order
// list and following it when the main window moves.
//
// The order itself lives in the shared state, not here: closing this
// window leaves it as it is, and reopening the window shows it again.

#include <QPointer>
#include <QWidget>
#include <memory>

class EnterChain;
class PartnerPicker;
class ProductPicker;
class QTimer;
class QTreeWidget;
namespace Ui {
class SalesOutWindow;
}

class SalesOutWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, standing beside `orderList`, the main window's
    // list of the order's lines, which it fills and empties. The main
    // window gives the list its width.
    SalesOutWindow(QWidget *mainWindow, QTreeWidget *orderList);
    ~SalesOutWindow() override;

    // Placement, customer and product lists, order number, and the header
    // of an order in progress. Runs when the window is created.
    void OnSalesWindowCreated();
    // Beside the order list: 547 to the right of and 111 below the main
    // window's corner, as high as the list plus 4.
    void applyPlacement();

    void ShowNextOrderNumber();
    // With an order in progress: its customer, date and running amount.
    void RestoreOrderHeader();
    // Completing and cancelling while lines are pending, printing the
    // order just completed; every tick of 时钟1.
    void UpdateOrderButtons();
    // Empties the line being entered; the customer, the date, the order
    // number and the running amount stay.
    void ClearLineInputs();
    void LoadCustomerList();
    void LoadProductList();

    // 保存 (click, or Enter on it): checks the line, stores it in the
    // order's table and shows the order's lines in the main list.
    void SaveOrderLine();
    void ShowOrderLinesInMainList();
    // 完成购买: records the order and takes its lines out of stock, then
    // starts the next order and offers the order's list.
    void CompleteOrder();
    // 取消订单: after a Yes, drops the order and its lines.
    void CancelOrder();
    // 总金额 follows quantity × price on every change of either.
    void RecomputeLineAmount();
    // The receipt and the invoice of the order just completed, each in a
    // modal window of its own.
    void OpenReceiptPrint();
    void OpenInvoicePrint();

private:
    // Enter from field to field, and choosing from the customer and unit
    // lists.
    void setUpLineEntry();
    // The inputs of a finished order emptied for the next one: the line,
    // the customer, the date, the main list and the running amount; the
    // focus on the customer, where the next order starts.
    void clearOrderInputs();

    std::unique_ptr<Ui::SalesOutWindow> ui;
    QPointer<QTreeWidget> m_orderList;
    ProductPicker *m_productPicker = nullptr;
    PartnerPicker *m_customerPicker = nullptr;
    EnterChain *m_enterChain = nullptr;
    QTimer *m_clock = nullptr;
};
