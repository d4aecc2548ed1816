#pragma once
// The sales list of one order: the order's lines as a printable list with
// the consignee, the person who handled the sale and the company's
// information lines. The order is typed or picked in the order combo, or
// found by the date of its first line. Right after a completed order it
// opens on that order.

#include <QDialog>
#include <memory>

class QTimer;
namespace Ui { class SalesListWindow; }

class SalesListWindow : public QDialog {
    Q_OBJECT
public:
    explicit SalesListWindow(QWidget *parent = nullptr);
    ~SalesListWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenSalesList();
    void ShowOrderList();
    void LookUpConsignee();
    void FillSalesListMemos();
    void FindOrdersByDate();
    void OnDateListRowSelected();
    void OnDateListRightButtonUp();
    void OnSalesListHintTick();

    std::unique_ptr<Ui::SalesListWindow> ui;
    QTimer *m_hintTimer = nullptr;
};
