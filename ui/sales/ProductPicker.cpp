/*
 * Builds one product picker per window from its rules and wires the combo, the variant list and
 * the search switch to handlers. The combo's model is filled in slices by an idle reader;
 * search-mode typing only narrows that model, while exact-mode typing and Enter query the database
 * for the typed name and fill the variant list with ids kept on each item. Both kinds of pick end
 * alike: read the product by id, record it when the rules give a pick record, fill the fields,
 * show the stock and move the focus.
 */
#include "ui/sales/ProductPicker.h"

#include "core/base/Messages.h"
#include "core/sales/Inventory.h"
#include "core/sales/ListSlice.h"
#include "core/sales/OrderBook.h"
#include "core/sales/ProductCatalogue.h"
#include "core/sales/ProductListModel.h"
#include "core/session/AppState.h"
#include "ui/widgets/BalloonTip.h"
#include "ui/widgets/EntryComboBox.h"
#include "ui/widgets/IdleSliceReader.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
const QString NoSuchProductMessage = QStringLiteral("仓库中没有此商品！");
const QString NoticeTitle = QStringLiteral("提示！");
const QString SearchSwitchTip = QStringLiteral("商品名称的检索开关（勾选后可实现在检索模式下输入数据）！");
} // namespace

// Sales picks are recorded in App().Picker and their stock is shown net of App().Order; an unknown
// name is refused and the focus goes straight to the quantity.
ProductPickerRules ProductPickerRules::forSales(std::function<void()> clearLine)
{
    ProductPickerRules rules;
    rules.flags = &App().Picker.SalesList;
    rules.pickRecord = &App().Picker;
    rules.order = &App().Order;
    rules.clearLine = std::move(clearLine);
    return rules;
}

// Purchase picks are not recorded and the stock is shown as stored; an unknown name starts a new
// product.
ProductPickerRules ProductPickerRules::forPurchase(std::function<void()> clearLine)
{
    ProductPickerRules rules;
    rules.flags = &App().Picker.PurchaseList;
    rules.comboPickShowsZeroStock = true;
    rules.unknownName = UnknownName::NewProduct;
    rules.focusEmptySpecFirst = true;
    rules.clearLine = std::move(clearLine);
    return rules;
}

ProductPicker::ProductPicker(const ProductPickerControls &controls, ProductPickerRules rules, QObject *parent)
    : QObject(parent), m_ui(controls), m_rules(std::move(rules)), m_model(new ProductListModel(this)),
      m_loader(new IdleSliceReader(this, [this] { return readProductSlice(); }))
{
    // A tip made here gets the window as its parent, which then owns it.
    if (!m_ui.tip) {
        m_ui.tip = new BalloonTip(m_ui.product->window());
        m_ui.tip->setObjectName(QStringLiteral("气球提示框1"));
    }
    m_ui.product->setModel(m_model);
    m_ui.product->setCurrentIndex(-1);
    // Item texts carry 规格 and unit: the drop-down list is as
    // wide as the variant list below the combo.
    m_ui.product->view()->setMinimumWidth(m_ui.variantList->width());

    connect(m_ui.product, &EntryComboBox::textTyped, this, &ProductPicker::OnProductTextChanged);
    connect(m_ui.product, &EntryComboBox::enterPressed, this, &ProductPicker::OnProductEnter);
    connect(m_ui.product, &EntryComboBox::itemChosen, this, &ProductPicker::PickProduct);
    connect(m_ui.product, &EntryComboBox::listClosed, this, &ProductPicker::OnProductListEvent);
    // Picking empties the list it was picked from: that waits until the
    // list has finished with the click or key that selected the row.
    connect(m_ui.variantList, &QTreeWidget::itemSelectionChanged, this, &ProductPicker::PickProductVariant,
            Qt::QueuedConnection);
    // Tabbed into, the list stands on its first row without selecting it:
    // Enter selects the row it stands on, as a click or an arrow key does.
    connect(m_ui.variantList, &QTreeWidget::itemActivated, this,
            [](QTreeWidgetItem *item) { item->setSelected(true); });
    // Mouse tracking lets MouseMove arrive with no button held, so hovering over the switch shows
    // the tip; the filter never consumes the event.
    m_ui.searchSwitch->setMouseTracking(true);
    m_ui.searchSwitch->installEventFilter(this);
}

bool ProductPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.searchSwitch && event->type() == QEvent::MouseMove)
        ShowSearchSwitchTip();
    return QObject::eventFilter(watched, event);
}

void ProductPicker::LoadProductList()
{
    m_ui.product->rebuildKeepingText([this] {
        ProductItems first;
        ReadProductItems(App().Database, 0, ListSliceRows, first);
        m_model->setProducts(std::move(first));
    });
    // A short first slice is the whole table, and stop ends any reading still running from an
    // earlier load, since the rows just set are all there are.
    if (m_model->storedCount() == ListSliceRows)
        m_loader->start();
    else
        m_loader->stop();
}

bool ProductPicker::isLoading() const
{
    return m_loader->isActive();
}

bool ProductPicker::readProductSlice()
{
    int read = 0;
    const auto readSlice = [&] {
        m_model->addProducts([&](ProductItems &items) {
            read = ReadProductItems(App().Database, m_model->lastStoredId(), ListSliceRows, items);
        });
    };
    // Rows added to an empty list would make the first one current, and
    // its text the typed text.
    if (m_model->rowCount() == 0)
        m_ui.product->rebuildKeepingText(readSlice);
    else
        readSlice();
    // True asks the loader for another slice; a short slice ends reading, and so does an empty one
    // when the previous slice ended exactly at the table's end.
    return read == ListSliceRows;
}

// The products are read once per loading: while a window is open nothing
// else changes the names, 规格 or units of 库存表, and every pick
// reads its product afresh.
void ProductPicker::FilterProductList()
{
    // ListFiltered tells the next Enter that the combo's list, not the variant list, was last in
    // use.
    m_rules.flags->ListFiltered = true;
    const QString typed = m_ui.product->currentText();
    m_ui.product->rebuildKeepingText([&] {
        if (typed.isEmpty())
            m_model->listAll();
        else
            m_model->listMatching(typed);
    });
    m_ui.product->dropDown();
}

void ProductPicker::OnProductTextChanged()
{
    // Typed text names no product yet, even when it spells the last pick's
    // name: which variant is meant is only known from a new pick.
    if (m_rules.pickRecord)
        m_rules.pickRecord->ForgetPick();
    // After the rebuild the text is unselected and the cursor put at its end, so the next
    // keystroke adds to the typed text instead of replacing a selection.
    if (m_ui.searchSwitch->isChecked()) {
        FilterProductList();
        QLineEdit *edit = m_ui.product->lineEdit();
        edit->deselect();
        edit->setCursorPosition(int(edit->text().size()));
        return;
    }
    // In exact mode every keystroke queries the database; 规格, price and unit are emptied whether
    // or not the name is found, the cost box is left as it is, and an empty text never shows the
    // variant list.
    const bool found = lookUpTypedName();
    emptyLookupFields();
    if (found && !m_ui.product->currentText().isEmpty()) {
        showVariantList();
        m_rules.flags->VariantListShown = true;
        m_ui.stockLabel->setText(StockLabelWaiting);
    } else {
        hideVariantList(false);
        m_ui.stockLabel->setText(m_ui.product->currentText().isEmpty() ? StockLabelWaiting : StockLabelNoSuchProduct);
    }
}

void ProductPicker::OnProductEnter()
{
    if (!m_ui.product->hasCurrentItem())
        m_ui.searchSwitch->setChecked(false);
    // With an item current and search mode on, Enter does nothing more here.
    if (m_ui.searchSwitch->isChecked())
        return;
    // The first Enter after filtering only clears ListFiltered; otherwise a variant list still
    // shown from an earlier lookup is hidden and emptied before the name is looked up again.
    if (m_rules.flags->ListFiltered) {
        m_rules.flags->ListFiltered = false;
    } else if (m_rules.flags->VariantListShown) {
        m_rules.flags->VariantListShown = false;
        hideVariantList(true);
    }
    if (m_ui.product->currentText().isEmpty()) {
        m_ui.product->setFocus();
        return;
    }
    if (lookUpTypedName()) {
        showVariantList();
        m_rules.flags->VariantListShown = true;
        return;
    }
    hideVariantList(false);
    // An unknown name is either refused with a message or, in the purchase window, taken as a new
    // product whose 规格 is typed next.
    switch (m_rules.unknownName) {
    case ProductPickerRules::UnknownName::Refuse:
        Msg(NoSuchProductMessage, Box::Error, NoticeTitle);
        m_ui.stockLabel->setText(StockLabelNoSuchProduct);
        break;
    case ProductPickerRules::UnknownName::NewProduct:
        m_ui.spec->clear();
        m_ui.unit->setEditText(QString());
        m_ui.stockLabel->setText(StockLabelNoStock);
        m_ui.spec->setFocus();
        break;
    }
}

void ProductPicker::PickProduct()
{
    if (m_ui.variantList->isVisible())
        hideVariantList(true);
    // With no current item the window empties its whole line.
    if (!m_ui.product->hasCurrentItem()) {
        m_rules.clearLine();
        return;
    }
    // The product is read afresh by id, and the edit text is then set to the bare name, since the
    // item texts also carry 规格 and unit.
    const qint64 id = m_model->productId(m_ui.product->currentIndex());
    const ProductTexts product = ReadProduct(App().Database, id);
    recordPick(id, product);
    m_ui.product->setEditText(product.Name);
    fillFromProduct(product);
    showStock(id, product, m_rules.comboPickShowsZeroStock);
    moveFocusAfterPick();
}

void ProductPicker::OnProductListEvent()
{
    // Closing the list with text in the box counts as choosing the current item, or none.
    if (m_ui.product->currentText().isEmpty())
        m_ui.stockLabel->setText(StockLabelWaiting);
    else
        PickProduct();
}

void ProductPicker::PickProductVariant()
{
    const QList<QTreeWidgetItem *> selected = m_ui.variantList->selectedItems();
    // An empty selection, as when the list is cleared, picks nothing.
    if (selected.isEmpty())
        return;
    // The id is the one lookUpTypedName stored under ProductIdRole; showZero is false here, so a
    // stock of 0 is not shown as a count.
    const qint64 id = selected.first()->data(0, ProductListModel::ProductIdRole).toLongLong();
    const ProductTexts product = ReadProduct(App().Database, id);
    recordPick(id, product);
    fillFromProduct(product);
    showStock(id, product, false);
    hideVariantList(true);
    moveFocusAfterPick();
}

void ProductPicker::ShowSearchSwitchTip()
{
    m_ui.tip->popUp(m_ui.searchSwitch, SearchSwitchTip);
}

bool ProductPicker::lookUpTypedName()
{
    const std::vector<ProductListItem> rows = LookupProductsByName(App().Database, m_ui.product->currentText());
    // The list is emptied even when nothing matches, so a failed lookup leaves no old variants
    // behind.
    m_ui.variantList->clear();
    for (const ProductListItem &row : rows) {
        auto *item = new QTreeWidgetItem(m_ui.variantList, {row.name, row.spec, row.unit});
        item->setData(0, ProductListModel::ProductIdRole, row.id);
    }
    return !rows.empty();
}

void ProductPicker::hideVariantList(bool removeRows)
{
    m_ui.variantList->hide();
    if (removeRows)
        m_ui.variantList->clear();
}

void ProductPicker::showVariantList()
{
    m_ui.variantList->show();
    m_ui.variantList->raise();
}

void ProductPicker::emptyLookupFields()
{
    m_ui.spec->clear();
    m_ui.salePrice->clear();
    m_ui.unit->setEditText(QString());
}

void ProductPicker::fillFromProduct(const ProductTexts &product)
{
    m_ui.spec->setText(product.Spec);
    m_ui.unit->setEditText(product.Unit);
    m_ui.salePrice->setText(product.Retail);
    if (m_ui.costPrice)
        m_ui.costPrice->setText(product.Cost);
}

void ProductPicker::showStock(qint64 id, const ProductTexts &product, bool showZero)
{
    // With an order (sales), the stored stock text goes through StockLeftForOrder with the id
    // narrowed to 32 bits, as recordPick stores it; otherwise the stored stock is shown as it is.
    const QString stock = m_rules.order ? StockLeftForOrder(product.Stock, *m_rules.order, qint32(id)) : product.Stock;
    m_ui.stockLabel->setText(StockLabelText(stock, product.Unit, showZero));
}

void ProductPicker::recordPick(qint64 id, const ProductTexts &product)
{
    if (!m_rules.pickRecord)
        return;
    m_rules.pickRecord->PickedProductId = qint32(id);
    m_rules.pickRecord->PickedProductName = product.Name;
    m_rules.pickRecord->PickedProductStock = product.Stock;
    m_rules.pickRecord->PickedProductCost = product.Cost;
}

void ProductPicker::moveFocusAfterPick()
{
    // Only the purchase rules send the focus to an empty 规格; a filled one goes on to the quantity
    // as in sales.
    if (m_rules.focusEmptySpecFirst && m_ui.spec->text().isEmpty())
        m_ui.spec->setFocus();
    else
        m_ui.quantity->setFocus();
}
