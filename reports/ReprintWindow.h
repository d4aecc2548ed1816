#pragma once
// Lists the completed sales orders of a date range and prints the receipt
// or the invoice of a picked one again. The pick is handed to the receipt
// and invoice windows through the shared state. Opened modal from the main
// window's menu.

#include <QDialog>
#include <memory>

class ReprintRecordsModel;
namespace Ui { class ReprintWindow; }

class ReprintWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReprintWindow(QWidget *parent = nullptr);
    ~ReprintWindow() override;

private:
    void OpenReprint();
    void QueryReprintOrders();
    void OnReprintRowSelected();
    void OnReprintReceipt();
    void OnReprintInvoice();
    template <typename DocumentWindow>
    void printPickedOrder();

    std::unique_ptr<Ui::ReprintWindow> ui;
    ReprintRecordsModel *m_model = nullptr;
};
