#include "ui/sales/PurchaseInWindow.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/sales/ProductCatalogue.h"
#include "core/sales/StockIn.h"
#include "core/session/AppState.h"
#include "ui/sales/PartnerPicker.h"
#include "ui/sales/ProductPicker.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/widgets/DecimalInput.h"
#include "ui/widgets/EnterChain.h"
#include "ui/widgets/KeepOpenOnEscape.h"
#include "ui_PurchaseInWindow.h"

#include <QApplication>
#include <QHeaderView>

namespace {
const QString StockWriteFailedMessage = QStringLiteral("写入库存失败！");
const QString PostedMessage = QStringLiteral("入库成功！");
const QString WarningTitle = QStringLiteral("警告！");
const QString NoticeTitle = QStringLiteral("提示！");

// Beside an open sales-out window: this far to its left, at its top.
constexpr int LeftOfSalesOutWindow = 400;
constexpr int VariantColumnWidths[] = {110, 90, 60};

// Empty text and no item chosen.
void ClearComboText(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

// The sales-out window is a window of its own beside the main window, when
// it is open at all.
SalesOutWindow *LoadedSalesOutWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *sales = qobject_cast<SalesOutWindow *>(window))
            return sales;
    }
    return nullptr;
}
} // namespace

PurchaseInWindow::PurchaseInWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::PurchaseInWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    KeepOpenOnEscape(this);
    AllowDecimalInputOnly(ui->编辑框_入库数量);
    AllowDecimalInputOnly(ui->编辑框_进货价格);
    AllowDecimalInputOnly(ui->编辑框_零售价格);
    // A date box shows today until the user picks another day.
    ui->日期框_入库日期->setDate(Today());
    for (int i = 0; i < 3; ++i)
        ui->超级列表框1->header()->resizeSection(i, VariantColumnWidths[i]);

    setUpPickers();
    setUpLineEntry();
    connect(ui->按钮_全部重写, &QPushButton::clicked, this, &PurchaseInWindow::OnPurchaseResetButton);

    OnPurchaseWindowCreated();
}

PurchaseInWindow::~PurchaseInWindow() = default;

// Every way of closing the dialog ends here.
void PurchaseInWindow::done(int result)
{
    OnPurchaseWindowClosing();
    QDialog::done(result);
}

void PurchaseInWindow::setUpPickers()
{
    ProductPickerControls picker;
    picker.product = ui->组合框_商品名;
    picker.searchSwitch = ui->选择框1;
    picker.variantList = ui->超级列表框1;
    picker.stockLabel = ui->标签_当前库存显示;
    picker.spec = ui->编辑框_规格;
    picker.unit = ui->组合框_入库单位;
    picker.quantity = ui->编辑框_入库数量;
    picker.salePrice = ui->编辑框_零售价格;
    picker.costPrice = ui->编辑框_进货价格;
    m_productPicker = new ProductPicker(picker, ProductPickerRules::forPurchase([this] { clearPurchaseLine(); }), this);
    m_supplierPicker = new PartnerPicker(ui->组合框_供货厂商, SupplierTable, this);
}

// Enter leads from field to field while a product is named; numbers are
// checked only when the stock-in is posted.
void PurchaseInWindow::setUpLineEntry()
{
    m_enterChain = new EnterChain(ui->组合框_商品名, this);
    m_enterChain->linkPartner(ui->组合框_供货厂商, ui->组合框_商品名);
    m_enterChain->linkChoice(ui->组合框_供货厂商, ui->组合框_商品名);
    m_enterChain->link(ui->编辑框_规格, ui->编辑框_入库数量);
    // A picked product brings its unit: the unit step is then passed over.
    m_enterChain->link(ui->编辑框_入库数量, [this]() -> QWidget * {
        return ui->组合框_入库单位->currentText().isEmpty() ? static_cast<QWidget *>(ui->组合框_入库单位)
                                                            : ui->编辑框_进货价格;
    });
    m_enterChain->link(ui->组合框_入库单位, ui->编辑框_进货价格);
    m_enterChain->linkChoice(ui->组合框_入库单位, ui->编辑框_进货价格);
    m_enterChain->link(ui->编辑框_进货价格, ui->编辑框_零售价格);
    m_enterChain->link(ui->编辑框_零售价格, ui->编辑框_备注);
    m_enterChain->link(ui->编辑框_备注, ui->按钮_入库);
    m_enterChain->onEnter(ui->按钮_入库, [this] { PostStockIn(); });
    connect(ui->按钮_入库, &QPushButton::clicked, this, &PurchaseInWindow::PostStockIn);
}

void PurchaseInWindow::OnPurchaseWindowCreated()
{
    if (SalesOutWindow *sales = LoadedSalesOutWindow())
        move(sales->x() - LeftOfSalesOutWindow, sales->y());
    LoadSupplierList();
    LoadPurchaseProductList();
}

void PurchaseInWindow::OnPurchaseWindowClosing()
{
    if (SalesOutWindow *sales = LoadedSalesOutWindow()) {
        sales->ClearLineInputs();
        sales->OnSalesWindowCreated();
    }
}

void PurchaseInWindow::LoadSupplierList()
{
    m_supplierPicker->Load();
}

void PurchaseInWindow::LoadPurchaseProductList()
{
    m_productPicker->LoadProductList();
}

void PurchaseInWindow::clearPurchaseLine()
{
    ClearComboText(ui->组合框_商品名);
    ui->编辑框_规格->clear();
    ui->编辑框_入库数量->clear();
    ClearComboText(ui->组合框_入库单位);
    ui->编辑框_进货价格->clear();
    ui->编辑框_零售价格->clear();
    ui->编辑框_备注->clear();
    ui->标签_当前库存显示->setText(StockLabelWaiting);
}

StockIn PurchaseInWindow::typedStockIn() const
{
    StockIn in;
    in.date = ui->日期框_入库日期->date();
    in.supplier = ui->组合框_供货厂商->currentText();
    in.name = ui->组合框_商品名->currentText();
    in.spec = ui->编辑框_规格->text();
    in.unit = ui->组合框_入库单位->currentText();
    in.quantity = ui->编辑框_入库数量->text();
    in.cost = ui->编辑框_进货价格->text();
    in.price = ui->编辑框_零售价格->text();
    in.remark = ui->编辑框_备注->text();
    return in;
}

// A refused stock-in only puts the focus on the input to correct; a failed
// one says so. Either way the inputs stay as typed.
void PurchaseInWindow::PostStockIn()
{
    switch (::PostStockIn(App().Database, typedStockIn())) {
    case StockInOutcome::MissingProduct:
        ui->组合框_商品名->setFocus();
        return;
    case StockInOutcome::BadQuantity:
        ui->编辑框_入库数量->setFocus();
        return;
    case StockInOutcome::BadCost:
        ui->编辑框_进货价格->setFocus();
        return;
    case StockInOutcome::BadPrice:
        ui->编辑框_零售价格->setFocus();
        return;
    case StockInOutcome::WriteFailed:
        Msg(StockWriteFailedMessage, Box::Warning, WarningTitle);
        return;
    case StockInOutcome::Posted:
        break;
    }
    Msg(PostedMessage, Box::Information, NoticeTitle);
    // The lists are loaded again so that a new product and supplier are offered.
    OnPurchaseWindowCreated();
    ResetPurchaseForm();
    ui->组合框_商品名->setFocus();
}

// Empties the inputs for the next stock-in; the lists, the search switch,
// the variant list and the focus stay as they are.
void PurchaseInWindow::ResetPurchaseForm()
{
    ui->日期框_入库日期->setDate(Today());
    ClearComboText(ui->组合框_供货厂商);
    clearPurchaseLine();
}

void PurchaseInWindow::OnPurchaseResetButton()
{
    ResetPurchaseForm();
}
