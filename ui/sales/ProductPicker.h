#pragma once
// The product picker: how the user names the product of a line, in the
// sales window and in the purchase window, each over its own controls.
//
// The search switch chooses what typing in the product combo does. Ticked
// (search mode), every keystroke narrows the combo's list to the products
// whose name the typed input code finds and drops the list down while
// typing goes on. Unticked (exact mode), every keystroke looks the typed
// name up and shows its variants in the variant list. Choosing from either
// list picks a product: its 规格, unit, price and stock are
// filled in, and in the sales window the pick is recorded for saving the
// line. Enter on a typed name that no item was chosen for turns search
// mode off and looks the name up.

#include "core/sales/PickerState.h"

#include <QObject>
#include <functional>

class BalloonTip;
class EntryComboBox;
class IdleSliceReader;
class ProductListModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
struct ProductTexts;
struct SalesOrder;

// The controls of one window that the picker reads and fills.
struct ProductPickerControls {
    EntryComboBox *product = nullptr;
    QCheckBox *searchSwitch = nullptr;
    BalloonTip *tip = nullptr;          // made by the picker (气球提示框1) when none is given
    QTreeWidget *variantList = nullptr; // columns 名称, 规格, 单位
    QLabel *stockLabel = nullptr;
    QLineEdit *spec = nullptr;
    QComboBox *unit = nullptr; // editable
    QLineEdit *quantity = nullptr;
    QLineEdit *salePrice = nullptr; // filled from 售价
    QLineEdit *costPrice = nullptr; // filled from 进价; the purchase window only
};

// Where the sales and the purchase window differ.
struct ProductPickerRules {
    enum class UnknownName {
        Refuse,     // a message, and the stock label reads "没有此商品"
        NewProduct, // 规格 and unit emptied for a new product
    };

    ProductListFlags *flags = nullptr;
    // Where picks are recorded; only the sales window records them.
    PickerState *pickRecord = nullptr;
    // The order whose pending lines the stock label leaves out (sales).
    const SalesOrder *order = nullptr;
    // A pick from the combo shows a stock of 0 as "0个" rather than
    // "没有库存" (purchase).
    bool comboPickShowsZeroStock = false;
    UnknownName unknownName = UnknownName::Refuse;
    // After a pick the focus goes to an empty 规格 first
    // (purchase); otherwise straight to the quantity.
    bool focusEmptySpecFirst = false;
    // Empties the window's line: choosing while no item is current.
    std::function<void()> clearLine;

    static ProductPickerRules forSales(std::function<void()> clearLine);
    static ProductPickerRules forPurchase(std::function<void()> clearLine);
};

class ProductPicker : public QObject {
    Q_OBJECT
public:
    ProductPicker(const ProductPickerControls &controls, ProductPickerRules rules, QObject *parent);

    // Reads every product into the combo's list (window opened, after a
    // stock-in): the first slice of rows at once, the others while the
    // window waits for the user. Typing meanwhile lists the rows read so far
    // that it finds, and those of the slices after them.
    void LoadProductList();
    bool isLoading() const;
    ProductListModel *model() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the slice after the stored rows; false when it was the last.
    bool readProductSlice();
    void FilterProductList();
    void OnProductTextChanged();
    void OnProductEnter();
    void PickProduct();
    void OnProductListEvent();
    void PickProductVariant();
    void ShowSearchSwitchTip();

    // Fills the variant list with the rows named exactly as typed; true when
    // there are any.
    bool lookUpTypedName();
    void hideVariantList(bool removeRows);
    void showVariantList();
    void emptyLookupFields();
    void fillFromProduct(const ProductTexts &product);
    void showStock(qint64 id, const ProductTexts &product, bool showZero);
    void recordPick(qint64 id, const ProductTexts &product);
    void moveFocusAfterPick();

    ProductPickerControls m_ui;
    ProductPickerRules m_rules;
    ProductListModel *m_model;
    IdleSliceReader *m_loader; // reads the list's later slices
};
