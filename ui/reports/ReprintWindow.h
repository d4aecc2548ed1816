#pragma once
// Lists the completed sales orders of a date range and prints the receipt
// or the invoice of a picked one again. Opened modal from the main window's
// menu, which keeps the pick for the next opening.

#include "ui/reports/OrderDocumentWindow.h"

#include <QDialog>
#include <memory>

class ReprintRecordsModel;
namespace Ui {
class ReprintWindow;
}

class ReprintWindow : public QDialog {
    Q_OBJECT
public:
    // `pickedOrder`: the order picked last in the run, printed until
    // another is picked; 0 when none was.
    explicit ReprintWindow(qint32 pickedOrder = 0, QWidget *parent = nullptr);
    ~ReprintWindow() override;

    qint32 pickedOrder() const { return m_pickedOrder; }

private:
    void OpenReprint();
    void QueryReprintOrders();
    void OnReprintRowSelected();
    void OnReprintReceipt();
    void OnReprintInvoice();
    void printPickedOrder(OrderDocumentWindow::Kind document);

    std::unique_ptr<Ui::ReprintWindow> ui;
    ReprintRecordsModel *m_model = nullptr;
    qint32 m_pickedOrder = 0;
};
