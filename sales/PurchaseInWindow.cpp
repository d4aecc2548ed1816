#include "sales/PurchaseInWindow.h"

#include "app/AppState.h"
#include "app/Messages.h"
#include "app/Platform.h"
#include "sales/DecimalInput.h"
#include "sales/StockIn.h"
#include "ui_PurchaseInWindow.h"

#include <QKeyEvent>

namespace {
const QString StockWriteFailedMessage = QStringLiteral("写入库存失败！");
const QString PostedMessage = QStringLiteral("入库成功！");
const QString WarningTitle = QStringLiteral("警告！");
const QString NoticeTitle = QStringLiteral("提示！");
const QString NothingShown = QStringLiteral("等待显示");

void ClearComboText(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}
} // namespace

PurchaseInWindow::PurchaseInWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::PurchaseInWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    AllowDecimalInputOnly(ui->编辑框_入库数量);
    AllowDecimalInputOnly(ui->编辑框_进货价格);
    AllowDecimalInputOnly(ui->编辑框_零售价格);
    // A date box shows today until the user picks another day.
    ui->日期框_入库日期->setDate(Today());

    connect(ui->按钮_入库, &QPushButton::clicked, this, &PurchaseInWindow::PostStockIn);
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

void PurchaseInWindow::OnPurchaseWindowCreated()
{
}

void PurchaseInWindow::OnPurchaseWindowClosing()
{
}

StockIn PurchaseInWindow::TypedStockIn() const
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
    switch (::PostStockIn(App().Database, TypedStockIn())) {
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
        Msg(StockWriteFailedMessage, 48, WarningTitle);
        return;
    case StockInOutcome::Posted:
        break;
    }
    Msg(PostedMessage, 64, NoticeTitle);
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
    ClearComboText(ui->组合框_商品名);
    ui->编辑框_规格->clear();
    ui->编辑框_入库数量->clear();
    ClearComboText(ui->组合框_入库单位);
    ui->编辑框_进货价格->clear();
    ui->编辑框_零售价格->clear();
    ui->编辑框_备注->clear();
    ui->标签_当前库存显示->setText(NothingShown);
}

void PurchaseInWindow::OnPurchaseResetButton()
{
    ResetPurchaseForm();
}
