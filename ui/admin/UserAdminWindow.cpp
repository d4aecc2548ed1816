/*
 * Lists the users, keeping each user's id on its list item, and lets an admin add, modify or
 * delete a user using the name, password, confirmation and rights inputs. Each action reads the
 * inputs through typedInput and has the core check them first (CheckNewUser, CheckModifiedUser or
 * IsLastUserAdmin). A problem becomes its message through ProblemMessage before the database is
 * touched. After every successful change the list is rebuilt from the database and the three text
 * boxes are emptied. Selecting a row fills the inputs through ShowUser.
 */
#include "ui/admin/UserAdminWindow.h"

#include "core/admin/UserAdmin.h"
#include "core/base/Messages.h"
#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui_UserAdminWindow.h"

#include <QHeaderView>

namespace {
const QString NoNameMessage = QStringLiteral("请输入您的用户名");
const QString NoPasswordMessage = QStringLiteral("请输入您的密码");
const QString NoConfirmationMessage = QStringLiteral("请输入确认密码");
const QString PasswordsDifferMessage = QStringLiteral("您两次输入的密码不一样哦！");
// Built once at start-up from the store's length limit, so the number in the message follows
// store::PasswordMaxLength.
const QString PasswordTooLongMessage = QStringLiteral("密码不可以超过%1个字符！").arg(store::PasswordMaxLength);
const QString NameTakenMessage = QStringLiteral("此用户名已经存在，不可以重复！");
const QString AddedMessage = QStringLiteral("添加用户成功");
const QString AddFailedMessage = QStringLiteral("添加用户失败");
const QString NoUserPickedMessage = QStringLiteral("请先选择一个用户信息");
const QString ModifiedMessage = QStringLiteral("用户信息修改成功");
const QString ModifyFailedMessage = QStringLiteral("用户信息修改失败");
const QString LastUserAdminMessage = QStringLiteral("至少要保留一个拥有用户管理权限的用户！");
const QString DeletedMessage = QStringLiteral("删除用户成功");
const QString DeleteFailedMessage = QStringLiteral("删除用户失败");

// Stands in the password column for a user who has one: the stored value
// is a hash and is never shown.
const QString PasswordMask = QStringLiteral("******");
// The columns' width once the list holds users.
constexpr int FilledColumnWidth = 73;

QString ProblemMessage(UserProblem problem)
{
    switch (problem) {
    case UserProblem::NoName:
        return NoNameMessage;
    case UserProblem::NoPassword:
        return NoPasswordMessage;
    case UserProblem::PasswordTooLong:
        return PasswordTooLongMessage;
    case UserProblem::NoConfirmation:
        return NoConfirmationMessage;
    case UserProblem::PasswordsDiffer:
        return PasswordsDifferMessage;
    case UserProblem::NameTaken:
        return NameTakenMessage;
    case UserProblem::LastUserAdmin:
        return LastUserAdminMessage;
    }
    // Reached only for a value outside the listed cases, and then the message is empty.
    return {};
}
} // namespace

UserAdminWindow::UserAdminWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::UserAdminWindow>())
{
    ui->setupUi(this);
    // Fixed sections keep column 0 as the name and column 1 as the password mask, the order in
    // which RefreshUserList fills them.
    ui->超级列表框_显示用户->header()->setSectionsMovable(false);

    // This fires on every selection change, including the one caused by clear() during a refresh.
    // ShowUser dereferences the id without checking it, so the guard is needed.
    connect(ui->超级列表框_显示用户, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection is no pick.
        if (pickedUserId())
            ShowUser();
    });
    connect(ui->按钮_设为用户, &QPushButton::clicked, this, &UserAdminWindow::AddUser);
    connect(ui->按钮_执行修改, &QPushButton::clicked, this, &UserAdminWindow::ModifyUser);
    connect(ui->按钮_执行删除, &QPushButton::clicked, this, &UserAdminWindow::DeleteUser);
    connect(ui->按钮_更多权限, &QPushButton::clicked, this, &UserAdminWindow::ToggleRightsPanel);

    RefreshUserList();
    ui->编辑框_用户名->setFocus();
}

UserAdminWindow::~UserAdminWindow() = default;

void UserAdminWindow::RefreshUserList()
{
    // Each refresh also folds the rights panel back to CollapsedHeight.
    setHeight(CollapsedHeight);
    QTreeWidget *list = ui->超级列表框_显示用户;
    list->clear();
    const QList<UserRow> users = ListUsers(App().Database);
    QList<QTreeWidgetItem *> items;
    items.reserve(users.size());
    for (const UserRow &user : users) {
        // A user without a password gets an empty second column; the id goes on column 0 under
        // Qt::UserRole.
        auto *item = new QTreeWidgetItem({user.Name, user.HasPassword ? PasswordMask : QString()});
        item->setData(0, Qt::UserRole, user.Id);
        items.append(item);
    }
    list->addTopLevelItems(items);
    // An empty list keeps the header's default widths.
    if (!items.isEmpty()) {
        list->header()->resizeSection(0, FilledColumnWidth);
        list->header()->resizeSection(1, FilledColumnWidth);
    }
}

void UserAdminWindow::ToggleRightsPanel()
{
    // Any height other than ExpandedHeight counts as collapsed, so the first press always expands
    // the panel.
    setHeight(height() == ExpandedHeight ? CollapsedHeight : ExpandedHeight);
}

// The password box stays empty: the stored password is not shown, and an
// empty box keeps it when the user is modified.
void UserAdminWindow::ShowUser()
{
    const UserDetails user = ReadUser(App().Database, *pickedUserId());
    ui->编辑框_用户名->setText(user.Name);
    ui->编辑框_密码->clear();
    ui->选择框_用户管理->setChecked(user.Rights.userAdmin);
    ui->选择框_库存管理->setChecked(user.Rights.inventory);
    ui->选择框_销售记录->setChecked(user.Rights.salesRecords);
    ui->选择框_今日销售->setChecked(user.Rights.todaySales);
    ui->选择框_清空数据库->setChecked(user.Rights.clearDatabase);
}

void UserAdminWindow::AddUser()
{
    const UserInput input = typedInput();
    // A non-empty optional means a problem was found; the user is inserted only when the check
    // finds none.
    if (const auto problem = CheckNewUser(App().Database, input)) {
        Msg(ProblemMessage(*problem), Box::Plain);
        return;
    }
    if (!InsertUser(App().Database, input)) {
        Msg(AddFailedMessage, Box::Information);
        return;
    }
    Msg(AddedMessage, Box::Plain);
    RefreshUserList();
    ClearUserInputs();
}

void UserAdminWindow::ModifyUser()
{
    const auto id = pickedUserId();
    if (!id) {
        Msg(NoUserPickedMessage, Box::Plain);
        return;
    }
    const UserInput input = typedInput();
    if (const auto problem = CheckModifiedUser(App().Database, *id, input)) {
        Msg(ProblemMessage(*problem), Box::Plain);
        return;
    }
    // A failed update leaves the inputs, the list and the selection as they were.
    if (!UpdateUser(App().Database, *id, input)) {
        Msg(ModifyFailedMessage, Box::Plain);
        return;
    }
    Msg(ModifiedMessage, Box::Plain);
    RefreshUserList();
    ClearUserInputs();
}

// No question is asked: the picked user goes at once, unless no one else
// could keep the users afterwards.
void UserAdminWindow::DeleteUser()
{
    const auto id = pickedUserId();
    if (!id) {
        Msg(NoUserPickedMessage, Box::Plain);
        return;
    }
    if (IsLastUserAdmin(App().Database, *id)) {
        Msg(LastUserAdminMessage, Box::Plain);
        return;
    }
    // The global ::DeleteUser is the core function; without the scope operator the call would name
    // this member function.
    if (!::DeleteUser(App().Database, *id)) {
        Msg(DeleteFailedMessage, Box::Plain);
        return;
    }
    Msg(DeletedMessage, Box::Plain);
    RefreshUserList();
    ClearUserInputs();
}

// The check boxes keep their states.
void UserAdminWindow::ClearUserInputs()
{
    ui->编辑框_用户名->clear();
    ui->编辑框_密码->clear();
    ui->编辑框_确认密码->clear();
}

void UserAdminWindow::setHeight(int height)
{
    // The width stays as it is and only the height changes, and the fixed size keeps the user from
    // resizing the dialog by hand.
    setFixedSize(width(), height);
}

// The list's current row is its selected row; a row that only holds the
// focus frame has not been picked.
std::optional<qint64> UserAdminWindow::pickedUserId() const
{
    const QList<QTreeWidgetItem *> picked = ui->超级列表框_显示用户->selectedItems();
    if (picked.isEmpty())
        return std::nullopt;
    // Only the first selected row counts; its id is read back as a 64-bit number from where
    // RefreshUserList stored it.
    return picked.first()->data(0, Qt::UserRole).toLongLong();
}

UserInput UserAdminWindow::typedInput() const
{
    UserInput input;
    input.Name = ui->编辑框_用户名->text();
    input.Password = ui->编辑框_密码->text();
    input.Confirmation = ui->编辑框_确认密码->text();
    // The rights come straight from the five check boxes. ClearUserInputs leaves those boxes as
    // they are, so adding another user right after one reuses the last rights.
    input.Rights.userAdmin = ui->选择框_用户管理->isChecked();
    input.Rights.inventory = ui->选择框_库存管理->isChecked();
    input.Rights.salesRecords = ui->选择框_销售记录->isChecked();
    input.Rights.todaySales = ui->选择框_今日销售->isChecked();
    input.Rights.clearDatabase = ui->选择框_清空数据库->isChecked();
    return input;
}
