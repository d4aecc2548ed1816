#pragma once
// The sales list of one order: the order's lines as a printable list with
// the consignee, the person who handled the sale and the company's
// information lines. The order is typed or picked in the order combo, or
// found by the date of its first line. Right after a completed order it
// opens on that order, given by the sales-out window.

#include <QDialog>
#include <memory>

struct Consignee;
class QTimer;
namespace Ui {
class SalesListWindow;
}

class SalesListWindow : public QDialog {
    Q_OBJECT
public:
    // Opens on `completedOrder` when one is given, else empty.
    explicit SalesListWindow(const QString &completedOrder = QString(), QWidget *parent = nullptr);
    ~SalesListWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenSalesList(const QString &completedOrder);
    void ShowOrderList();
    void FillSalesListMemos(const Consignee &consignee);
    void FindOrdersByDate();
    void OnDateListRowSelected();
    void OnDateListRightButtonUp();
    void OnSalesListHintTick();

    std::unique_ptr<Ui::SalesListWindow> ui;
    QTimer *m_hintTimer = nullptr;
};
