#pragma once
// Keeps a customer's address, phone or mobile number and contact person:
// pick a customer, edit the three boxes, 更新 writes them. Opened modal
// from the main window's menu, beside an open sales-out window.

#include <QDialog>
#include <memory>

namespace Ui {
class CustomerDetailsWindow;
}

class CustomerDetailsWindow : public QDialog {
    Q_OBJECT
public:
    explicit CustomerDetailsWindow(QWidget *parent = nullptr);
    ~CustomerDetailsWindow() override;

private:
    void OnCustomerDetailsWindowCreated();
    void LoadCustomerCombo();
    void ShowCustomer();
    void SaveCustomer();
    void clearCustomerBoxes();

    std::unique_ptr<Ui::CustomerDetailsWindow> ui;
    qint32 m_customerId = 0; // the customer chosen last; 更新 writes to it
};
