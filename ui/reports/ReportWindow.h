#pragma once
// The report windows that show one report, filled as they open, in a viewer
// that fills the window: the stock list, the stock shortage and today's
// sales. They differ only in their descriptor (ReportWindow.cpp).

#include <QDialog>
#include <memory>

namespace Ui {
class ReportWindow;
}

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    enum Kind { StockList, StockShortage, TodaySales };

    explicit ReportWindow(Kind kind, QWidget *parent = nullptr);
    ~ReportWindow() override;

private:
    std::unique_ptr<Ui::ReportWindow> ui;
};
