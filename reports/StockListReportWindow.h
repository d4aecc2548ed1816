#pragma once
// The report window of the stock list: every product with its prices and stock.

#include <QDialog>
#include <memory>

namespace Ui { class StockListReportWindow; }

class StockListReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit StockListReportWindow(QWidget *parent = nullptr);
    ~StockListReportWindow() override;

private:
    void OpenStockListReport();

    std::unique_ptr<Ui::StockListReportWindow> ui;
};
