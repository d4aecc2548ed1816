#pragma once
// The report window of the completed sales orders of a date range.

#include <QDialog>
#include <memory>

namespace Ui {
class SalesByPeriodReportWindow;
}

class SalesByPeriodReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit SalesByPeriodReportWindow(QWidget *parent = nullptr);
    ~SalesByPeriodReportWindow() override;

private:
    void OpenSalesByPeriodReport();
    void QuerySalesByPeriod();

    std::unique_ptr<Ui::SalesByPeriodReportWindow> ui;
};
