#include "ui/shell/LoginWindow.h"

#include "core/base/Messages.h"
#include "core/session/AppState.h"
#include "core/shell/UserAccounts.h"
#include "core/store/Settings.h"
#include "ui_LoginWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace {
const QString NoUserNameMessage = QStringLiteral("请输入您的用户名！");
const QString NoPasswordMessage = QStringLiteral("请输入您的密码！");
const QString UnknownUserMessage = QStringLiteral("此用户名不是本系统的用户,请重新输入……");
const QString WrongPasswordMessage = QStringLiteral("您输入的密码有误，请重新输入……");
const QString AdminName = QStringLiteral("admin");

// A password hash is slow to check by design (a fifth of a second): the
// wait shows, and the cursor is back before any message comes up.
LoginOutcome CheckLoginShowingWait(const store::Database &db, const QString &name, const QString &password)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return CheckLogin(db, name, password);
}
} // namespace

LoginWindow::LoginWindow(QWidget *parent) : LoginWindow(FormOnly{}, parent)
{
    OnLoginWindowCreated();
}

LoginWindow::LoginWindow(FormOnly, QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::LoginWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());

    // The name box shows what was typed: a name completed from the list
    // would stand there without the default-password rule having seen it.
    ui->组合框_用户名->setCompleter(nullptr);
    // The user window refuses longer passwords by the same limit.
    ui->编辑框_密码->setMaxLength(store::PasswordMaxLength);

    // Typing and choosing both pass through the default-password rule; the
    // program's own writes to the combo do not.
    connect(ui->组合框_用户名->lineEdit(), &QLineEdit::textEdited, this, &LoginWindow::PrefillAdminPassword);
    connect(ui->组合框_用户名, &QComboBox::activated, this,
            [this](int index) { PrefillAdminPassword(ui->组合框_用户名->itemText(index)); });
    connect(ui->标签_登陆, &GradientLabel::released, this, &LoginWindow::OnLoginReleased);
    connect(ui->标签2, &GradientLabel::released, this, &QDialog::reject);
}

// Leaving the name box as the window goes would still choose the matching
// item, after the form is gone.
LoginWindow::~LoginWindow()
{
    ui->组合框_用户名->blockSignals(true);
}

// Escape would reject the dialog and so end the program, also when it was
// meant for the user list's drop-down: only "取消" and the frame end it.
void LoginWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LoginWindow::OnLoginWindowCreated()
{
    ui->组合框_用户名->addItems(ListUserNames(App().Database));
    ui->组合框_用户名->setCurrentIndex(-1);
    ui->组合框_用户名->clearEditText();
    ui->组合框_用户名->setFocus();
}

// "admin" brings its default password for as long as it is still the
// stored one; any other change of the name clears the password box.
void LoginWindow::PrefillAdminPassword(const QString &userName)
{
    const bool prefill = userName == AdminName && AdminHasDefaultPassword(App().Database);
    ui->编辑框_密码->setText(prefill ? store::AdminDefaultPassword() : QString());
}

void LoginWindow::OnLoginReleased()
{
    const QString name = ui->组合框_用户名->currentText();
    switch (CheckLoginShowingWait(App().Database, name, ui->编辑框_密码->text())) {
    case LoginOutcome::EmptyName:
        Msg(NoUserNameMessage, Box::Plain);
        return;
    case LoginOutcome::EmptyPassword:
        Msg(NoPasswordMessage, Box::Plain);
        return;
    case LoginOutcome::UnknownUser:
        Msg(UnknownUserMessage, Box::Warning);
        return;
    case LoginOutcome::WrongPassword:
        Msg(WrongPasswordMessage, Box::Warning);
        return;
    case LoginOutcome::Accepted:
        App().LoggedIn = true;
        App().CurrentUser = name;
        accept();
        return;
    }
}
