#pragma once
// 进货入库: purchased goods are received into stock. The user names a
// supplier and a product with its specification, quantity, unit and both
// prices, and presses 入库; the window stays open for the next stock-in.

#include <QDialog>
#include <memory>

struct StockIn;
namespace Ui { class PurchaseInWindow; }

class PurchaseInWindow : public QDialog {
    Q_OBJECT
public:
    explicit PurchaseInWindow(QWidget *parent = nullptr);
    ~PurchaseInWindow() override;

    void done(int result) override;

private:
    void OnPurchaseWindowCreated();
    void OnPurchaseWindowClosing();
    void PostStockIn();
    void ResetPurchaseForm();
    void OnPurchaseResetButton();
    StockIn TypedStockIn() const;

    std::unique_ptr<Ui::PurchaseInWindow> ui;
};
