/*
 * Fills the combo box with every named customer, storing each customer's id as the item's data,
 * and starts with no item current. When the user picks a customer, the three boxes are cleared and
 * then filled from ReadCustomerDetails, and the id is kept in m_customerId. 按钮1 writes the boxes
 * back to that id. After a successful write the combo box and the boxes are reset, so the next
 * customer must be picked afresh.
 */
#include "ui/admin/CustomerDetailsWindow.h"

#include "core/admin/CustomerDetails.h"
#include "core/base/Messages.h"
#include "core/session/AppState.h"
#include "ui/widgets/DecimalInput.h"
#include "ui_CustomerDetailsWindow.h"

namespace {
const QString NoCustomerMessage = QStringLiteral("您还没有选择对哪个客户要进行更新！");
const QString NoCustomerTitle = QStringLiteral("提示：");
const QString UpdatedMessage = QStringLiteral("更新成功！");
const QString UpdateFailedMessage = QStringLiteral("更新失败！");
// Both outcomes carry the warning title, the success as well.
const QString OutcomeTitle = QStringLiteral("警告！");
} // namespace

CustomerDetailsWindow::CustomerDetailsWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CustomerDetailsWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // The phone and contact boxes are both restricted to digits; the address box is left to take
    // any text.
    AllowDigitsOnly(ui->编辑框_电话);
    AllowDigitsOnly(ui->编辑框_姓名);

    // Chosen by the user only: the program's own resets choose nobody.
    connect(ui->组合框_提货厂商, &QComboBox::activated, this, &CustomerDetailsWindow::ShowCustomer);
    connect(ui->按钮1, &QPushButton::clicked, this, &CustomerDetailsWindow::SaveCustomer);

    OnCustomerDetailsWindowCreated();
}

CustomerDetailsWindow::~CustomerDetailsWindow() = default;

void CustomerDetailsWindow::OnCustomerDetailsWindowCreated()
{
    LoadCustomerCombo();
    ui->组合框_提货厂商->setFocus();
}

// Every named customer, none of them current.
void CustomerDetailsWindow::LoadCustomerCombo()
{
    QComboBox *combo = ui->组合框_提货厂商;
    combo->clear();
    for (const CustomerEntry &customer : ListNamedCustomers(App().Database))
        combo->addItem(customer.Name, customer.Id);
    // Index -1 leaves the combo box blank, and SaveCustomer treats a blank combo box as no
    // customer chosen.
    combo->setCurrentIndex(-1);
}

void CustomerDetailsWindow::ShowCustomer()
{
    clearCustomerBoxes();
    // The id comes from the item data set in LoadCustomerCombo, not from the item's position in
    // the list.
    m_customerId = ui->组合框_提货厂商->currentData().toInt();
    const CustomerDetails details = ReadCustomerDetails(App().Database, m_customerId);
    ui->编辑框_地址->setText(details.Address);
    ui->编辑框_电话->setText(details.Phone);
    ui->编辑框_姓名->setText(details.Contact);
}

void CustomerDetailsWindow::SaveCustomer()
{
    QComboBox *combo = ui->组合框_提货厂商;
    // The check uses the combo box and not m_customerId, because after a save m_customerId still
    // holds the last customer while the combo box is blank again.
    if (combo->currentIndex() < 0) {
        Msg(NoCustomerMessage, Box::Error, NoCustomerTitle);
        combo->setFocus();
        return;
    }
    const CustomerDetails details{ui->编辑框_地址->text(), ui->编辑框_电话->text(), ui->编辑框_姓名->text()};
    if (!WriteCustomerDetails(App().Database, m_customerId, details)) {
        // The user's edits stay for another try.
        Msg(UpdateFailedMessage, Box::Warning, OutcomeTitle);
        return;
    }
    Msg(UpdatedMessage, Box::Warning, OutcomeTitle);
    // The reset means the same customer must be picked again before a second save goes to it.
    combo->setCurrentIndex(-1);
    clearCustomerBoxes();
    combo->setFocus();
}

void CustomerDetailsWindow::clearCustomerBoxes()
{
    ui->编辑框_姓名->clear();
    ui->编辑框_电话->clear();
    ui->编辑框_地址->clear();
}
