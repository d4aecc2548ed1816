#pragma once
// The report window of the products whose stock is at or below the alarm threshold.

#include <QDialog>
#include <memory>

namespace Ui { class StockShortageReportWindow; }

class StockShortageReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit StockShortageReportWindow(QWidget *parent = nullptr);
    ~StockShortageReportWindow() override;

private:
    void OpenStockShortageReport();

    std::unique_ptr<Ui::StockShortageReportWindow> ui;
};
