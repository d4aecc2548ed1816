#pragma once
// The report window of the purchase records: today's at opening, a date range on 查询.

#include <QDialog>
#include <memory>

namespace Ui {
class PurchaseDetailsReportWindow;
}

class PurchaseDetailsReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit PurchaseDetailsReportWindow(QWidget *parent = nullptr);
    ~PurchaseDetailsReportWindow() override;

private:
    void OpenPurchaseDetailsReport();
    void QueryPurchaseDetails();

    std::unique_ptr<Ui::PurchaseDetailsReportWindow> ui;
};
