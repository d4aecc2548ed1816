#pragma once
// Keeps the product table by hand: lists every product, loads a picked one
// into six boxes, and adds a new product, overwrites the picked one or
// deletes it. Opened modal from the main window's menu.

#include <QDialog>
#include <memory>
#include <optional>

class IdleSliceReader;
class InventoryModel;
class QLineEdit;
struct ProductTexts;
enum class ProductBox;
namespace Ui {
class InventoryWindow;
}

class InventoryWindow : public QDialog {
    Q_OBJECT
public:
    explicit InventoryWindow(QWidget *parent = nullptr);
    ~InventoryWindow() override;

    // The list is still being read in slices.
    bool isLoading() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RefreshInventoryList();
    // Reads the slice after the stored rows; false when it was the last.
    bool readInventorySlice();
    // After a write: the row of `changedId`, or the rows after the stored
    // ones (an add).
    void refreshAfterWrite(std::optional<qint64> changedId);
    void PickInventoryRow();
    void AddProduct();
    void ModifyProduct();
    void DeleteProduct();
    void ClearInventoryFields();
    void onResetClicked();

    bool hasCurrentRow() const;
    int currentRow() const;
    void scrollToRow(int row);
    ProductTexts typedTexts() const;
    // Runs the input check; on a failure the box it names gets the focus.
    bool inputPasses(const ProductTexts &texts);
    QLineEdit *box(ProductBox which) const;

    std::unique_ptr<Ui::InventoryWindow> ui;
    InventoryModel *m_model = nullptr;
    IdleSliceReader *m_loader = nullptr; // reads the list's later slices
};
