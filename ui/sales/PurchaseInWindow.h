#pragma once
// 进货入库: purchased goods are received into stock. The user names a
// supplier and a product with its 规格, quantity, unit and both
// prices, and presses 入库; the window stays open for the next stock-in.

#include <QDialog>
#include <memory>

class EnterChain;
class PartnerPicker;
class ProductPicker;
struct StockIn;
namespace Ui {
class PurchaseInWindow;
}

class PurchaseInWindow : public QDialog {
    Q_OBJECT
public:
    explicit PurchaseInWindow(QWidget *parent = nullptr);
    ~PurchaseInWindow() override;

    void done(int result) override;

private:
    void setUpPickers();
    void setUpLineEntry();

    // Placement beside an open sales-out window; supplier and product lists.
    void OnPurchaseWindowCreated();
    // An open sales-out window gets an empty line and fresh lists.
    void OnPurchaseWindowClosing();
    void LoadSupplierList();
    void LoadPurchaseProductList();
    // Choosing while no product item is current empties the line; the
    // supplier and the date stay.
    void clearPurchaseLine();

    void PostStockIn();
    StockIn typedStockIn() const;
    void ResetPurchaseForm();
    void OnPurchaseResetButton();

    std::unique_ptr<Ui::PurchaseInWindow> ui;
    ProductPicker *m_productPicker = nullptr;
    PartnerPicker *m_supplierPicker = nullptr;
    EnterChain *m_enterChain = nullptr;
};
