/*
 * Runs the product-table dialog: its list is read in slices through an idle reader, the first at
 * once, and a selected row is read back from the database into six boxes. Each pick is recorded in
 * the shared App().Inventory, and modify and delete act on that record, so they need a selected
 * row after the list's selection is cleared. A successful add, modify or delete shows a message,
 * refreshes one row or finishes reading, clears the selection, scrolls and empties the boxes; a
 * failed one leaves the boxes as typed.
 */
#include "ui/sales/InventoryWindow.h"

#include "core/base/Messages.h"
#include "core/sales/Inventory.h"
#include "core/sales/InventoryModel.h"
#include "core/sales/InventoryRows.h"
#include "core/sales/ListSlice.h"
#include "core/session/AppState.h"
#include "ui/widgets/DecimalInput.h"
#include "ui/widgets/IdleSliceReader.h"
#include "ui/widgets/KeepOpenOnEscape.h"
#include "ui/widgets/ListView.h"
#include "ui_InventoryWindow.h"

#include <QKeyEvent>

namespace {
const QString AddedMessage = QStringLiteral("添加成功！");
const QString AddFailedMessage = QStringLiteral("添加失败！");
const QString ModifiedMessage = QStringLiteral("修改成功!");
const QString ModifyFailedMessage = QStringLiteral("修改失败!");
const QString DeletedMessage = QStringLiteral("删除成功！");
const QString DeleteFailedMessage = QStringLiteral("删除失败！");
const QString SuccessTitle = QStringLiteral("恭喜！");
const QString WarningTitle = QStringLiteral("警告！");

// Return is the main keyboard's key and Enter the keypad's; both count, and any other event type
// is turned away before the cast.
bool IsEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A button shows its caption in bold while it holds the keyboard focus.
void SetBoldCaption(QWidget *button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}
} // namespace

InventoryWindow::InventoryWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::InventoryWindow>()), m_model(new InventoryModel(this)),
      m_loader(new IdleSliceReader(this, [this] { return readInventorySlice(); }))
{
    ui->setupUi(this);
    setFixedSize(size());
    KeepOpenOnEscape(this);

    QTreeView *list = ui->超级列表框1;
    ShowList(list, m_model, m_model->columns());

    for (QLineEdit *number : {ui->编辑框_库存量, ui->编辑框_进价, ui->编辑框_零售价})
        AllowDecimalInputOnly(number);
    // Installing the filter on these ten controls is what lets eventFilter see their Enter presses
    // and, for the four buttons, their focus changes.
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui->编辑框_商品名称, ui->编辑框_规格, ui->编辑框_单位, ui->编辑框_库存量,
                                          ui->编辑框_进价, ui->编辑框_零售价, ui->按钮_增加, ui->按钮_修改,
                                          ui->按钮_删除, ui->按钮_全部重写})
        control->installEventFilter(this);

    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Clearing the selection is no pick.
        if (hasCurrentRow())
            PickInventoryRow();
    });
    connect(ui->按钮_增加, &QPushButton::clicked, this, &InventoryWindow::AddProduct);
    connect(ui->按钮_修改, &QPushButton::clicked, this, &InventoryWindow::ModifyProduct);
    connect(ui->按钮_删除, &QPushButton::clicked, this, &InventoryWindow::DeleteProduct);
    connect(ui->按钮_全部重写, &QPushButton::clicked, this, &InventoryWindow::onResetClicked);

    RefreshInventoryList();
    ui->编辑框_商品名称->setFocus();
}

InventoryWindow::~InventoryWindow() = default;

// Enter walks the boxes in their order without checking anything; on
// 按钮_增加 it adds. The four buttons turn bold while focused.
bool InventoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *button = qobject_cast<QPushButton *>(watched)) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            SetBoldCaption(button, event->type() == QEvent::FocusIn);
    }
    if (!IsEnter(event))
        return QDialog::eventFilter(watched, event);

    // Returning true keeps the Enter press from reaching the button itself, so the add runs once;
    // Enter on the other three buttons falls through to the base filter.
    if (watched == ui->按钮_增加) {
        AddProduct();
        SetBoldCaption(ui->按钮_增加, false);
        return true;
    }
    // Each pair moves the focus one step: Enter in 编辑框_单位 goes on to 编辑框_库存量, and Enter in 编辑框_零售价
    // lands on 按钮_增加. A watched control that is no from entry keeps its default handling.
    const std::pair<QWidget *, QWidget *> chain[] = {
        {ui->编辑框_商品名称, ui->编辑框_规格}, {ui->编辑框_规格, ui->编辑框_单位},
        {ui->编辑框_单位, ui->编辑框_库存量},   {ui->编辑框_库存量, ui->编辑框_进价},
        {ui->编辑框_进价, ui->编辑框_零售价},   {ui->编辑框_零售价, ui->按钮_增加},
    };
    for (const auto &[from, to] : chain) {
        if (watched == from) {
            to->setFocus();
            if (to == ui->按钮_增加)
                SetBoldCaption(to, true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the first slice of the list; the others are read while the
// window waits.
void InventoryWindow::RefreshInventoryList()
{
    // A full first slice means more rows may follow: with a table of exactly ListSliceRows rows
    // the loader still starts, and its first slice reads none, which ends it. A shorter slice is
    // the whole table and no loader runs.
    InventoryRows first;
    ReadInventoryRows(App().Database, 0, ListSliceRows, first);
    m_model->setRows(std::move(first));
    if (m_model->storedCount() == ListSliceRows)
        m_loader->start();
}

bool InventoryWindow::isLoading() const
{
    return m_loader->isActive();
}

// Called by the loader on each turn; true asks for another turn. Each slice continues after the
// model's last stored id, and the model is told to show all its rows only when a slice comes back
// short, zero rows included.
bool InventoryWindow::readInventorySlice()
{
    int read = 0;
    m_model->addRows([&read, this](InventoryRows &rows) {
        read = ReadInventoryRows(App().Database, m_model->lastStoredId(), ListSliceRows, rows);
    });
    if (read == ListSliceRows)
        return true;
    m_model->showAllRows();
    return false;
}

// A write changes one row: the list takes that row afresh rather than the
// whole table, and is then left without a current row, as after a full
// read. A new product comes after every stored row, with the rest of the
// list when that is still being read.
void InventoryWindow::refreshAfterWrite(std::optional<qint64> changedId)
{
    if (changedId) {
        InventoryRows fresh;
        ReadInventoryRow(App().Database, *changedId, fresh);
        m_model->refreshRow(*changedId, fresh);
    } else {
        m_loader->finish();
    }
    // Clearing the selection emits selectionChanged, but the handler ignores it since no row is
    // selected, so the pick in App().Inventory survives for the caller's scroll.
    ui->超级列表框1->selectionModel()->clear();
}

void InventoryWindow::PickInventoryRow()
{
    const int row = currentRow();
    InventoryPick &pick = App().Inventory;
    // The id is recorded before the product is read from the database and the row index after the
    // boxes are filled; ModifyProduct scrolls back to that row.
    pick.SelectedProductId = m_model->productId(row);
    const ProductTexts texts = ReadProduct(App().Database, pick.SelectedProductId);
    ui->编辑框_商品名称->setText(texts.Name);
    ui->编辑框_规格->setText(texts.Spec);
    ui->编辑框_单位->setText(texts.Unit);
    ui->编辑框_库存量->setText(texts.Stock);
    ui->编辑框_进价->setText(texts.Cost);
    ui->编辑框_零售价->setText(texts.Retail);
    pick.SelectedRowIndex = row;
}

void InventoryWindow::AddProduct()
{
    // A failed check only moves the focus to the box to correct; no message is shown and nothing
    // is written.
    const ProductTexts texts = typedTexts();
    if (!inputPasses(texts))
        return;
    if (!InsertProduct(App().Database, texts)) {
        Msg(AddFailedMessage, Box::Error, WarningTitle);
        return;
    }
    Msg(AddedMessage, Box::Information, SuccessTitle);
    refreshAfterWrite(std::nullopt);
    // Once refreshAfterWrite has finished reading, the new product is the last row; with an empty
    // list the -1 is ignored by scrollToRow.
    scrollToRow(m_model->rowCount() - 1);
    ClearInventoryFields();
}

void InventoryWindow::ModifyProduct()
{
    // Modify needs a selected row but writes under the id recorded by the last pick; the two agree
    // because every new selection records its pick.
    if (!hasCurrentRow())
        return;
    const ProductTexts texts = typedTexts();
    if (!inputPasses(texts))
        return;
    const InventoryPick &pick = App().Inventory;
    if (!UpdateProduct(App().Database, pick.SelectedProductId, texts)) {
        Msg(ModifyFailedMessage, Box::Error, WarningTitle);
        return;
    }
    Msg(ModifiedMessage, Box::Information, SuccessTitle);
    refreshAfterWrite(pick.SelectedProductId);
    scrollToRow(pick.SelectedRowIndex);
    ClearInventoryFields();
}

// No question is asked: the picked row goes at once.
void InventoryWindow::DeleteProduct()
{
    if (!hasCurrentRow())
        return;
    const InventoryPick &pick = App().Inventory;
    if (!DeleteProductRow(App().Database, pick.SelectedProductId)) {
        Msg(DeleteFailedMessage, Box::Error, WarningTitle);
        return;
    }
    Msg(DeletedMessage, Box::Information, SuccessTitle);
    refreshAfterWrite(pick.SelectedProductId);
    // The row to scroll to comes from the deleted row's old index and the list's new row count;
    // when RowToShowAfterDelete gives none, the list is not scrolled.
    if (const auto row = RowToShowAfterDelete(pick.SelectedRowIndex, m_model->rowCount()))
        scrollToRow(*row);
    ClearInventoryFields();
}

void InventoryWindow::ClearInventoryFields()
{
    for (QLineEdit *box :
         {ui->编辑框_商品名称, ui->编辑框_规格, ui->编辑框_单位, ui->编辑框_库存量, ui->编辑框_进价, ui->编辑框_零售价})
        box->clear();
}

// The pick stays in the shared state, but modify and delete wait for a new one.
void InventoryWindow::onResetClicked()
{
    ClearInventoryFields();
    ui->超级列表框1->selectionModel()->clear();
}

bool InventoryWindow::hasCurrentRow() const
{
    return currentRow() >= 0;
}

// The list's current row is its selected row; a row that only holds the
// focus frame has not been picked.
int InventoryWindow::currentRow() const
{
    const QModelIndexList rows = ui->超级列表框1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void InventoryWindow::scrollToRow(int row)
{
    // Rows out of range, such as -1 or an index past the end, are ignored rather than passed to
    // the view.
    if (row >= 0 && row < m_model->rowCount())
        ui->超级列表框1->scrollTo(m_model->index(row, 0));
}

ProductTexts InventoryWindow::typedTexts() const
{
    // Braced in the order name, 规格, unit, stock, cost, retail; this relies on ProductTexts listing
    // its members in that order.
    return {ui->编辑框_商品名称->text(), ui->编辑框_规格->text(), ui->编辑框_单位->text(),
            ui->编辑框_库存量->text(),   ui->编辑框_进价->text(), ui->编辑框_零售价->text()};
}

bool InventoryWindow::inputPasses(const ProductTexts &texts)
{
    const std::optional<ProductBox> failing = CheckProductInput(texts);
    if (failing)
        box(*failing)->setFocus();
    return !failing;
}

QLineEdit *InventoryWindow::box(ProductBox which) const
{
    // Each of the six ProductBox values maps to its line edit; the return after the switch is
    // reached only for a value outside them and falls back to the name box.
    switch (which) {
    case ProductBox::Name:
        return ui->编辑框_商品名称;
    case ProductBox::Spec:
        return ui->编辑框_规格;
    case ProductBox::Unit:
        return ui->编辑框_单位;
    case ProductBox::Stock:
        return ui->编辑框_库存量;
    case ProductBox::Cost:
        return ui->编辑框_进价;
    case ProductBox::Retail:
        return ui->编辑框_零售价;
    }
    return ui->编辑框_商品名称;
}
