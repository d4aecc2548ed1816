#pragma once
// The report window of today's completed sales orders.

#include <QDialog>
#include <memory>

namespace Ui { class TodaySalesReportWindow; }

class TodaySalesReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit TodaySalesReportWindow(QWidget *parent = nullptr);
    ~TodaySalesReportWindow() override;

private:
    void OpenTodaySalesReport();

    std::unique_ptr<Ui::TodaySalesReportWindow> ui;
};
