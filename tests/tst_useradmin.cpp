// The user window: its list, the pick, the checks of a new user, the three
// writes with their messages, the rights panel, what a written user can do
// at the login, and the menu that opens the window.

#include "TestSupport.h"

#include "core/admin/UserAdmin.h"
#include "core/session/AppState.h"
#include "core/shell/UserAccounts.h"
#include "core/store/Database.h"
#include "core/store/PasswordHash.h"
#include "core/store/Settings.h"
#include "ui/admin/UserAdminWindow.h"
#include "ui/shell/LoginWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace {
// The check boxes in the order of the rights.
const QStringList RightBoxes = {"选择框_用户管理", "选择框_库存管理", "选择框_销售记录", "选择框_今日销售",
                                "选择框_清空数据库"};

// Keeps the order of RightBoxes (userAdmin, inventory, salesRecords, todaySales, clearDatabase),
// so stored rights compare element by element with ticked() and with NoRights or AllRights.
QList<bool> AsList(const UserRights &r)
{
    return {r.userAdmin, r.inventory, r.salesRecords, r.todaySales, r.clearDatabase};
}

// Every user row as one text, to see that nothing was written.
QString UsersDump(TestShop &shop)
{
    // Each row becomes id|name|password|five right digits, and rows are joined by ';'. ifnull
    // keeps a NULL name or password from turning the whole row text into NULL, since || with NULL
    // gives NULL in SQLite. Comparing a dump taken before with one taken after catches any insert,
    // delete, rename, rights change or new password hash.
    return shop
        .scalar("select group_concat([编号]||'|'||ifnull([用户名],'')||'|'||ifnull([密码],'')||'|'||[用户管理]||"
                "[库存管理]||[销售记录]||[今日销售]||[清空数据库],';') from [用户信息]")
        .toString();
}

// The window shown, driven as a user drives it.
class OpenWindow {
public:
    // The window is shown as soon as it is built, so focus, geometry and mouse clicks act as they
    // would on screen. The focus and in-view checks in layoutAndRightsPanel depend on this.
    OpenWindow() { window.show(); }

    // Controls are looked up by object name on each call, so no pointer is kept across a refill or
    // a resize.
    QLineEdit *box(const QString &name) { return Find<QLineEdit>(&window, name); }
    QTreeWidget *list() { return Find<QTreeWidget>(&window, "超级列表框_显示用户"); }
    // Sends a real left click to the button, so the window reacts through its own click handling
    // rather than a direct slot call.
    void click(const QString &button) { QTest::mouseClick(Find<QPushButton>(&window, button), Qt::LeftButton); }

    // Each row as "name|password column".
    QStringList rows()
    {
        // Rows come out in list order, with column 0 and column 1 joined by '|'. For example, the
        // seeded user gives "admin|******".
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            texts << list()->topLevelItem(i)->text(0) + '|' + list()->topLevelItem(i)->text(1);
        return texts;
    }
    void pick(const QString &name)
    {
        // The name must match column 0 exactly. When no row has that name, the check fails here
        // and nothing is clicked.
        const QList<QTreeWidgetItem *> found = list()->findItems(name, Qt::MatchExactly, 0);
        QVERIFY(!found.isEmpty());
        // Clicks the centre of the item's rectangle in viewport coordinates. The pick therefore
        // goes through the view's own mouse handling, as a user's pick would.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found.first()).center());
    }
    // The three boxes emptied and typed into, key by key.
    void type(const QString &name, const QString &password, const QString &confirmation)
    {
        const QStringList texts = {name, password, confirmation};
        const QStringList boxes = {"编辑框_用户名", "编辑框_密码", "编辑框_确认密码"};
        for (int i = 0; i < 3; ++i) {
            // Each box is cleared first, so the typed text replaces the old text rather than
            // adding to it. An empty string leaves the box empty.
            box(boxes[i])->clear();
            TypeText(box(boxes[i]), texts[i]);
        }
    }
    QStringList boxTexts()
    {
        // Returns name, password and confirmation, in the same order type() takes them. A test can
        // therefore compare the result directly with the list it typed.
        return {box("编辑框_用户名")->text(), box("编辑框_密码")->text(), box("编辑框_确认密码")->text()};
    }
    // Values are applied by index, so the list needs at least five entries. setChecked emits no
    // clicked signal, unlike the click() used in lastUserAdminIsKept.
    void tick(const QList<bool> &rights)
    {
        for (int i = 0; i < RightBoxes.size(); ++i)
            Find<QCheckBox>(&window, RightBoxes[i])->setChecked(rights[i]);
    }
    QList<bool> ticked()
    {
        QList<bool> states;
        for (const QString &name : RightBoxes)
            states << Find<QCheckBox>(&window, name)->isChecked();
        return states;
    }

    // This member is built before the constructor body runs, so show() acts on a fully built
    // window.
    UserAdminWindow window;
};

// Both lists follow the RightBoxes order.
const QList<bool> NoRights = {false, false, false, false, false};
const QList<bool> AllRights = {true, true, true, true, true};
} // namespace

// Each private slot runs as its own test. A slot ending in _data supplies rows that the slot of
// the same name reads with QFETCH.
class UserAdminTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAndRightsPanel();
    void addRefusals_data();
    void addRefusals();
    void addUser();
    void addedUserCanLogIn_data();
    void addedUserCanLogIn();
    void pickShowsUserButNoPassword();
    void modifyUser_data();
    void modifyUser();
    void modifyRefusals_data();
    void modifyRefusals();
    void namesTheLoginCannotTellApartAreRefused();
    void passwordBoxesMaskedAndLongPasswordsRefused_data();
    void passwordBoxesMaskedAndLongPasswordsRefused();
    void deleteUser();
    void lastUserAdminIsKept_data();
    void lastUserAdminIsKept();
    void modifyAndDeleteNeedAPick_data();
    void modifyAndDeleteNeedAPick();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
};

void UserAdminTest::layoutAndRightsPanel()
{
    TestShop shop;
    // The third argument is passed as it stands; this test only needs a second row in the list.
    shop.addUser("李四", "1111", false);
    OpenWindow w;

    QCOMPARE(w.window.windowTitle(), QStringLiteral("用户管理"));
    // Opens at width 335 and at the collapsed height, which is how the window looks before 按钮_更多权限
    // is clicked.
    QCOMPARE(w.window.size(), QSize(335, UserAdminWindow::CollapsedHeight));
    QCOMPARE(w.window.focusWidget(), w.box("编辑框_用户名"));
    QCOMPARE(w.list()->headerItem()->text(0), QStringLiteral("用户名"));
    QCOMPARE(w.list()->headerItem()->text(1), QStringLiteral("密码"));
    // A filled list widens both columns; no stored password is shown.
    QCOMPARE(w.list()->header()->sectionSize(0), 73);
    QCOMPARE(w.list()->header()->sectionSize(1), 73);
    // admin is listed without any addUser call, so a new TestShop already holds it. Both rows show
    // the same mask, whatever hash is stored.
    QCOMPARE(w.rows(), (QStringList{"admin|******", "李四|******"}));
    QVERIFY(w.list()->selectedItems().isEmpty());
    // With nothing picked, no rights are loaded, so every box is unticked.
    QCOMPARE(w.ticked(), NoRights);

    // Nothing of the rights shows in the collapsed window, all of the rest
    // does; 更多权限 brings the rights into view and back.
    auto *panel = Find<QGroupBox>(&w.window, "分组框1");
    auto *todaySales = Find<QCheckBox>(&w.window, "选择框_今日销售");
    // 选择框_今日销售 is a direct child of the window rather than of 分组框1. For that reason it is tested
    // on its own and left out of the loop below.
    QCOMPARE(todaySales->parentWidget(), &w.window);
    // inView requires the whole control inside the window. outOfView requires no overlap at all,
    // so a control that is partly visible fails both checks.
    const auto inView = [&w](QWidget *control) { return w.window.rect().contains(control->geometry()); };
    const auto outOfView = [&w](QWidget *control) { return !w.window.rect().intersects(control->geometry()); };
    QVERIFY(outOfView(panel));
    QVERIFY(outOfView(todaySales));
    // Only direct children are walked, so the boxes inside 分组框1 move with the group box and are
    // not checked one by one. The object name appears in any failure message.
    for (QWidget *control : w.window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != panel && control != todaySales)
            QVERIFY2(inView(control), qPrintable(control->objectName()));
    }
    // The same button is clicked twice to show that it toggles between the two heights.
    w.click("按钮_更多权限");
    QCOMPARE(w.window.height(), UserAdminWindow::ExpandedHeight);
    QVERIFY(inView(panel));
    QVERIFY(inView(todaySales));
    w.click("按钮_更多权限");
    QCOMPARE(w.window.height(), UserAdminWindow::CollapsedHeight);
    // Neither opening the window nor toggling its height may raise a message.
    QVERIFY(shop.messages.shown.isEmpty());
}

void UserAdminTest::addRefusals_data()
{
    // The three entries are typed as name, password and confirmation.
    QTest::addColumn<QStringList>("typed"); // name, password, confirmation
    QTest::addColumn<QString>("message");

    QTest::newRow("no name") << QStringList{"", "1", "1"} << "请输入您的用户名";
    QTest::newRow("no password") << QStringList{"张三", "", "1"} << "请输入您的密码";
    QTest::newRow("no confirmation") << QStringList{"张三", "1", ""} << "请输入确认密码";
    QTest::newRow("passwords differ") << QStringList{"张三", "123", "124"} << "您两次输入的密码不一样哦！";
    // The two passwords are compared exactly: letter case and a trailing blank both count as
    // differences.
    QTest::newRow("passwords differ in case") << QStringList{"张三", "abc", "ABC"} << "您两次输入的密码不一样哦！";
    QTest::newRow("a blank counts") << QStringList{"张三", "abc", "abc "} << "您两次输入的密码不一样哦！";
    QTest::newRow("name exists") << QStringList{"admin", "1", "1"} << "此用户名已经存在，不可以重复！";
    // O'Brien is stored by the test. The duplicate check must still find a name that contains a
    // quote.
    QTest::newRow("name with a quote exists") << QStringList{"O'Brien", "1", "1"} << "此用户名已经存在，不可以重复！";
    // Seven characters is one more than the six-character "a1b2c3" that
    // passwordBoxesMaskedAndLongPasswordsRefused shows is accepted.
    QTest::newRow("password longer than the login takes")
        << QStringList{"张三", "1234567", "1234567"} << "密码不可以超过6个字符！";
}

void UserAdminTest::addRefusals()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    TestShop shop;
    // Gives the "name with a quote exists" row a stored name to collide with.
    shop.addUser("O'Brien", "9", false);
    const QString before = UsersDump(shop);
    OpenWindow w;
    // The window is expanded and every box ticked, so the test can show that a refusal keeps the
    // window expanded.
    w.click("按钮_更多权限");
    w.tick(AllRights);
    w.type(typed[0], typed[1], typed[2]);

    w.click("按钮_设为用户");

    // Exactly one message must appear, of the Plain kind, with no success message after it.
    QCOMPARE(shop.messages.described(), QStringList{message + "|Plain|"});
    QCOMPARE(UsersDump(shop), before);
    // The boxes keep what was typed, so the user can correct the entry instead of typing it all
    // again.
    QCOMPARE(w.boxTexts(), typed);
    // The two rows are admin and O'Brien; the refused name was not added to the list.
    QCOMPARE(w.rows().size(), 2);
    QCOMPARE(w.window.height(), UserAdminWindow::ExpandedHeight);
}

void UserAdminTest::addUser()
{
    TestShop shop;
    OpenWindow w;
    w.click("按钮_更多权限");
    // A mixed pattern is used so that any swap between two right columns would show in the checks
    // below.
    w.tick({false, true, false, true, false});
    w.type("张三", "123456", "123456");

    w.click("按钮_设为用户");

    QCOMPARE(shop.messages.described(), QStringList{"添加用户成功|Plain|"});
    QCOMPARE(w.rows(), (QStringList{"admin|******", "张三|******"}));
    // After a successful add, the pick is gone, the window is collapsed and the boxes are emptied,
    // while the ticks are kept.
    QVERIFY(w.list()->selectedItems().isEmpty());
    QCOMPARE(w.window.height(), UserAdminWindow::CollapsedHeight);
    QCOMPARE(w.boxTexts(), (QStringList{"", "", ""}));
    QCOMPARE(w.ticked(), (QList<bool>{false, true, false, true, false}));
    QCOMPARE(AsList(ReadUserRights(App().Database, "张三")), (QList<bool>{false, true, false, true, false}));

    // Only a salted hash is stored.
    const QString stored = shop.scalar("select [密码] from [用户信息] where [用户名]='张三'").toString();
    QVERIFY(stored != "123456");
    // The stored text must not even contain the typed password, yet VerifyPassword must still
    // accept that password against it.
    QVERIFY(!stored.contains("123456"));
    QVERIFY(store::VerifyPassword(stored, "123456"));

    // The boxes keep their states: the next user gets the same rights, and
    // the same password gets another hash.
    w.type("王五", "123456", "123456");
    w.click("按钮_设为用户");
    QCOMPARE(AsList(ReadUserRights(App().Database, "王五")), (QList<bool>{false, true, false, true, false}));
    // The same password, written a second time, is stored as a different hash, which shows that
    // each write uses its own salt.
    QVERIFY(shop.scalar("select [密码] from [用户信息] where [用户名]='王五'").toString() != stored);
    // The count is three: the seeded admin plus the two users added here.
    QCOMPARE(shop.count("用户信息"), 3);
}

void UserAdminTest::addedUserCanLogIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");

    QTest::newRow("plain") << "cashier"
                           << "1234";
    QTest::newRow("Chinese name") << "收银员"
                                  << "a1b2c3";
    QTest::newRow("quotes stored as typed") << "O'Brien"
                                            << "a'b\"c";
    // The name holds statement text. A count of two afterwards shows that none of it ran and that
    // the name was stored literally.
    QTest::newRow("statement text in the name") << "x'); delete from [用户信息]; --"
                                                << "1";
}

void UserAdminTest::addedUserCanLogIn()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    TestShop shop;
    OpenWindow w;
    w.type(name, password, password);

    w.click("按钮_设为用户");

    QCOMPARE(shop.messages.lastText(), QStringLiteral("添加用户成功"));
    // The row with the highest id is the one just added, and it must hold the name exactly as
    // typed.
    QCOMPARE(
        shop.scalar("select [用户名] from [用户信息] where [编号]=(select max([编号]) from [用户信息])").toString(),
        name);
    QCOMPARE(shop.count("用户信息"), 2);
    QVERIFY(w.rows().contains(name + "|******"));
    QCOMPARE(CheckLogin(App().Database, name, password), LoginOutcome::Accepted);
    // Appending one character makes the login fail, so the hash matches only the exact password.
    QCOMPARE(CheckLogin(App().Database, name, password + "x"), LoginOutcome::WrongPassword);
}

void UserAdminTest::pickShowsUserButNoPassword()
{
    TestShop shop;
    shop.addUser("李四", "1111", false);
    // Two rights are set directly in the table, so the ticks seen after the pick can only have
    // come from the stored row.
    shop.exec("update [用户信息] set [销售记录]=1,[清空数据库]=1 where [用户名]='李四'");
    OpenWindow w;
    // The boxes are filled before the pick. The pick replaces the name, empties the password and
    // leaves the confirmation as it was.
    w.type("typed", "typed", "kept");

    w.pick("李四");
    QCOMPARE(w.boxTexts(), (QStringList{"李四", "", "kept"}));
    QCOMPARE(w.ticked(), (QList<bool>{false, false, true, false, true}));

    w.pick("admin");
    QCOMPARE(w.boxTexts(), (QStringList{"admin", "", "kept"}));
    // The ticks follow each pick: picking admin replaces 李四's pattern with all rights.
    QCOMPARE(w.ticked(), AllRights);
    QVERIFY(shop.messages.shown.isEmpty());
}

void UserAdminTest::modifyUser_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    // The stored hash must verify against this password after the modify.
    QTest::addColumn<QString>("loginPassword"); // the password that logs in afterwards

    QTest::newRow("empty password keeps it") << "王五"
                                             << ""
                                             << ""
                                             << "1111";
    QTest::newRow("new password replaces it") << "王五"
                                              << "2222"
                                              << "2222"
                                              << "2222";
    // When the password box is empty, the confirmation is not compared, so "9999" is neither
    // checked nor stored.
    QTest::newRow("confirmation ignored when the password is kept") << "王五"
                                                                    << ""
                                                                    << "9999"
                                                                    << "1111";
    // Keeping the picked user's own name is not treated as a duplicate of an existing name.
    QTest::newRow("the user's own name kept") << "李四"
                                              << ""
                                              << ""
                                              << "1111";
}

void UserAdminTest::modifyUser()
{
    QFETCH(QString, newName);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, loginPassword);
    TestShop shop;
    shop.addUser("李四", "1111", true);
    OpenWindow w;
    w.pick("李四");
    // The id is read before the modify, so the same row can still be found after a rename.
    const qint64 id = shop.scalar("select [编号] from [用户信息] where [用户名]='李四'").toLongLong();
    w.type(newName, newPassword, confirmation);
    // The ticks are set after the pick, because the pick overwrites the boxes with the stored
    // rights.
    w.tick({true, false, true, false, false});

    w.click("按钮_执行修改");

    QCOMPARE(shop.messages.described(), QStringList{"用户信息修改成功|Plain|"});
    QCOMPARE(w.rows(), (QStringList{"admin|******", newName + "|******"}));
    // After a successful modify, the list is refilled, the pick is lost and the boxes are emptied,
    // while the ticks stay.
    QVERIFY(w.list()->selectedItems().isEmpty());
    QCOMPARE(w.boxTexts(), (QStringList{"", "", ""}));
    QCOMPARE(w.ticked(), (QList<bool>{true, false, true, false, false}));
    QCOMPARE(shop.count("用户信息"), 2);
    QCOMPARE(shop.scalar("select [用户名] from [用户信息] where [编号]=?", {id}).toString(), newName);
    const UserRights rights = RightsOf(App().Database.query("select * from [用户信息] where [编号]=?", {id}));
    QCOMPARE(AsList(rights), (QList<bool>{true, false, true, false, false}));
    const QString stored = shop.scalar("select [密码] from [用户信息] where [编号]=?", {id}).toString();
    QVERIFY(store::VerifyPassword(stored, loginPassword));
    // When a new password is given, the old one must stop working.
    if (loginPassword != "1111")
        QVERIFY(!store::VerifyPassword(stored, "1111"));
}

void UserAdminTest::modifyRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");

    QTest::newRow("new password not confirmed") << "王五"
                                                << "2222"
                                                << ""
                                                << "请输入确认密码";
    QTest::newRow("typo in the new password") << "王五"
                                              << "2222"
                                              << "2223"
                                              << "您两次输入的密码不一样哦！";
    QTest::newRow("passwords differ in case") << "王五"
                                              << "abc"
                                              << "ABC"
                                              << "您两次输入的密码不一样哦！";
    QTest::newRow("no name") << ""
                             << ""
                             << ""
                             << "请输入您的用户名";
    // The name is checked before the password, so an empty name is reported even when the two
    // passwords match.
    QTest::newRow("no name, new password") << ""
                                           << "2222"
                                           << "2222"
                                           << "请输入您的用户名";
    QTest::newRow("a name another user has") << "admin"
                                             << ""
                                             << ""
                                             << "此用户名已经存在，不可以重复！";
    QTest::newRow("a name with a quote another user has") << "O'Brien"
                                                          << ""
                                                          << ""
                                                          << "此用户名已经存在，不可以重复！";
    QTest::newRow("password longer than the login takes") << "王五"
                                                          << "abcdefg"
                                                          << "abcdefg"
                                                          << "密码不可以超过6个字符！";
}

// A typo in a masked password would lock the user out unseen; so would a
// password the login cannot take, an empty name, or a name the login finds
// another user by.
void UserAdminTest::modifyRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    TestShop shop;
    shop.addUser("李四", "1111", false);
    // Gives the quoted-name row a second user whose name contains a quote.
    shop.addUser("O'Brien", "9", false);
    const QString before = UsersDump(shop);
    OpenWindow w;
    w.pick("李四");
    w.type(name, password, confirmation);
    w.tick(AllRights);

    w.click("按钮_执行修改");

    QCOMPARE(shop.messages.described(), QStringList{message + "|Plain|"});
    QCOMPARE(UsersDump(shop), before);
    // 李四 must still log in with the original password after any refusal.
    QCOMPARE(CheckLogin(App().Database, "李四", "1111"), LoginOutcome::Accepted);
    QCOMPARE(w.boxTexts(), (QStringList{name, password, confirmation}));
    // The pick survives a refusal, so the user can press 执行修改 again straight away.
    QCOMPARE(w.list()->selectedItems().size(), 1);
}

// The two ways round the last-user-administrator guard: the administrator
// renamed to nothing, and a second holder of 用户管理 renamed to the name
// the login finds the administrator by once the administrator gave it up.
void UserAdminTest::namesTheLoginCannotTellApartAreRefused()
{
    TestShop shop;
    shop.addUser("李四", "1111", false);
    OpenWindow w;

    // Renaming admin to an empty name must be refused while every right is ticked.
    w.pick("admin");
    w.type("", "", "");
    w.tick(AllRights);
    w.click("按钮_执行修改");
    QCOMPARE(shop.messages.described(), QStringList{"请输入您的用户名|Plain|"});
    QCOMPARE(ListUserNames(App().Database), (QStringList{"admin", "李四"}));

    shop.messages.clear();
    // 李四 is given all rights here, so admin can then give up 用户管理 without leaving nobody to keep
    // the users.
    w.pick("李四");
    w.tick(AllRights);
    w.click("按钮_执行修改");
    // Each successful modify clears the pick, so every step picks its user again. The boxes were
    // emptied by the success before it.
    w.pick("admin");
    w.tick(NoRights);
    w.click("按钮_执行修改");
    w.pick("李四");
    // Renaming 李四 to the name admin still holds must be refused as a duplicate. This is the third
    // message expected below.
    w.type("admin", "", "");
    w.tick(AllRights);
    w.click("按钮_执行修改");
    // The messages must appear in this order: two successes, then the refusal.
    QCOMPARE(shop.messages.described(),
             (QStringList{"用户信息修改成功|Plain|", "用户信息修改成功|Plain|",
                          "此用户名已经存在，不可以重复！|Plain|"}));

    // The one who keeps the users still logs in under a name of their own.
    QCOMPARE(ListUserNames(App().Database), (QStringList{"admin", "李四"}));
    QCOMPARE(CheckLogin(App().Database, "李四", "1111"), LoginOutcome::Accepted);
    QVERIFY(ReadUserRights(App().Database, "李四").userAdmin);
}

void UserAdminTest::passwordBoxesMaskedAndLongPasswordsRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("password") << "编辑框_密码";
    QTest::newRow("confirmation") << "编辑框_确认密码";
}

// The boxes keep all that is typed or pasted, and a password longer than
// the login window's box takes is refused rather than cut: cut, the user
// would log in with a password they never chose.
void UserAdminTest::passwordBoxesMaskedAndLongPasswordsRefused()
{
    QFETCH(QString, box);
    TestShop shop;
    OpenWindow w;
    // Focus is given first so the typed keys reach this box.
    QLineEdit *edit = w.box(box);
    edit->setFocus();

    // All eight characters are kept, so the box itself does not cut the text to the login's
    // length.
    TypeText(edit, "a1b2c3d4");

    QCOMPARE(edit->text(), QStringLiteral("a1b2c3d4"));
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // The display text must not show the typed characters, so the box is masked.
    QVERIFY(!edit->displayText().contains("a1b2c3"));
    QCOMPARE(w.box("编辑框_用户名")->echoMode(), QLineEdit::Normal);

    // A long password pasted into both boxes.
    const QString pasted = "Correct-Horse-Battery-Staple-2026";
    const QString before = UsersDump(shop);
    w.type("收银员", "", "");
    QGuiApplication::clipboard()->setText(pasted);
    // Ctrl+V pastes the clipboard into each box in turn, and the whole text must arrive in both.
    for (const QString name : {"编辑框_密码", "编辑框_确认密码"}) {
        w.box(name)->setFocus();
        QTest::keyClick(w.box(name), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box(name)->text(), pasted);
    }
    w.click("按钮_设为用户");
    QCOMPARE(shop.messages.described(), QStringList{"密码不可以超过6个字符！|Plain|"});
    QCOMPARE(UsersDump(shop), before);

    // A password of the login's full length is taken, and logs in through
    // the login window's box.
    LoginWindow login(LoginWindow::FormOnly{});
    // The login box's maxLength must equal store::PasswordMaxLength. The length the admin window
    // refuses is then the same length the login cannot take.
    QCOMPARE(Find<QLineEdit>(&login, "编辑框_密码")->maxLength(), store::PasswordMaxLength);
    // A six-character password fits both the admin window's check and the login box.
    w.type("收银员", "a1b2c3", "a1b2c3");
    w.click("按钮_设为用户");
    QCOMPARE(shop.messages.lastText(), QStringLiteral("添加用户成功"));
    QCOMPARE(CheckLogin(App().Database, "收银员", "a1b2c3"), LoginOutcome::Accepted);
}

void UserAdminTest::deleteUser()
{
    TestShop shop;
    shop.addUser("李四", "1111", false);
    shop.addUser("王五", "2222", false);
    OpenWindow w;
    w.pick("李四");
    // The window is expanded first, so the test can show that a delete collapses it again.
    w.click("按钮_更多权限");

    // Deleted at once, without a question.
    w.click("按钮_执行删除");

    QCOMPARE(shop.messages.described(), QStringList{"删除用户成功|Plain|"});
    QCOMPARE(w.rows(), (QStringList{"admin|******", "王五|******"}));
    QVERIFY(w.list()->selectedItems().isEmpty());
    QCOMPARE(w.boxTexts(), (QStringList{"", "", ""}));
    QCOMPARE(w.window.height(), UserAdminWindow::CollapsedHeight);
    // Only 李四 is gone: admin and 王五 remain.
    QCOMPARE(shop.scalar("select group_concat([用户名]) from [用户信息]").toString(), QStringLiteral("admin,王五"));
}

void UserAdminTest::lastUserAdminIsKept_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("anotherAdmin"); // 李四 holds 用户管理 as well
    QTest::addColumn<QString>("message");

    // This refusal is expected whenever the picked admin is the only user who holds 用户管理.
    const QString refused = "至少要保留一个拥有用户管理权限的用户！|Plain|";
    QTest::newRow("delete the last") << "按钮_执行删除" << false << refused;
    QTest::newRow("untick the last") << "按钮_执行修改" << false << refused;
    QTest::newRow("delete one of two") << "按钮_执行删除" << true << "删除用户成功|Plain|";
    QTest::newRow("untick one of two") << "按钮_执行修改" << true << "用户信息修改成功|Plain|";
}

// Nobody could keep the users any more: the passwords are hashes and the
// file cannot be mended by hand.
void UserAdminTest::lastUserAdminIsKept()
{
    QFETCH(QString, button);
    QFETCH(bool, anotherAdmin);
    QFETCH(QString, message);
    TestShop shop;
    shop.addUser("李四", "1111", anotherAdmin);
    // 李四's 用户管理 is written directly, so its value here is fixed by anotherAdmin whatever the third
    // argument to addUser stores.
    shop.exec("update [用户信息] set [用户管理]=? where [用户名]='李四'", {anotherAdmin ? 1 : 0});
    const QString before = UsersDump(shop);
    OpenWindow w;
    w.pick("admin");
    w.click("按钮_更多权限");
    // The pick ticked every box for admin, so this click takes 用户管理 away, as a user's click would.
    Find<QCheckBox>(&w.window, "选择框_用户管理")->click();

    w.click(button);

    QCOMPARE(shop.messages.described(), QStringList{message});
    // Exactly one holder must remain. When the action is refused, that is admin; when it is
    // allowed, admin's row was deleted or lost the right and only 李四 holds it.
    const int holders = shop.scalar("select count(*) from [用户信息] where [用户管理]").toInt();
    QCOMPARE(holders, 1);
    // The allowed cases stop here. Their list and window states after success are checked in
    // deleteUser and modifyUser.
    if (anotherAdmin)
        return;
    QCOMPARE(UsersDump(shop), before);
    QVERIFY(ReadUserRights(App().Database, "admin").userAdmin);
    QCOMPARE(w.list()->selectedItems().size(), 1);
    QCOMPARE(w.window.height(), UserAdminWindow::ExpandedHeight);
}

void UserAdminTest::modifyAndDeleteNeedAPick_data()
{
    QTest::addColumn<QString>("button");
    // After a successful write, the list is refilled, which leaves no user picked.
    QTest::addColumn<bool>("afterAChange"); // a refill leaves no pick

    QTest::newRow("modify, nothing picked") << "按钮_执行修改" << false;
    QTest::newRow("delete, nothing picked") << "按钮_执行删除" << false;
    QTest::newRow("modify after a modify") << "按钮_执行修改" << true;
    QTest::newRow("delete after a modify") << "按钮_执行删除" << true;
}

void UserAdminTest::modifyAndDeleteNeedAPick()
{
    QFETCH(QString, button);
    QFETCH(bool, afterAChange);
    TestShop shop;
    shop.addUser("李四", "1111", false);
    OpenWindow w;
    if (afterAChange) {
        // A successful modify clears the pick. The message list is then cleared so that only the
        // refusal below is counted.
        w.pick("李四");
        w.click("按钮_执行修改");
        shop.messages.clear();
    }
    const QString before = UsersDump(shop);
    // The boxes are filled so the test can show that they are not emptied by the refusal.
    w.type("王五", "2", "2");

    w.click(button);

    QCOMPARE(shop.messages.described(), QStringList{"请先选择一个用户信息|Plain|"});
    QCOMPARE(UsersDump(shop), before);
    QCOMPARE(w.boxTexts(), (QStringList{"王五", "2", "2"}));
}

void UserAdminTest::failedWriteChangesNothing_data()
{
    // A trigger refuses this statement kind on 用户信息, so the matching write fails inside SQLite.
    QTest::addColumn<QString>("statement"); // the kind of statement the database refuses
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    QTest::newRow("add") << "INSERT"
                         << "按钮_设为用户"
                         << "添加用户失败|Information|";
    QTest::newRow("modify") << "UPDATE"
                            << "按钮_执行修改"
                            << "用户信息修改失败|Plain|";
    QTest::newRow("delete") << "DELETE"
                            << "按钮_执行删除"
                            << "删除用户失败|Plain|";
}

void UserAdminTest::failedWriteChangesNothing()
{
    QFETCH(QString, statement);
    QFETCH(QString, button);
    QFETCH(QString, message);
    TestShop shop;
    shop.addUser("李四", "1111", false);
    // RAISE(ABORT) stops the statement and undoes its changes, so the table is left exactly as it
    // was.
    QVERIFY(
        shop.exec(QString("CREATE TRIGGER [refuse] BEFORE %1 ON [用户信息] BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(statement)));
    const QString before = UsersDump(shop);
    OpenWindow w;
    // Picking, expanding and typing give each of the three buttons everything it needs to reach
    // its write.
    w.pick("李四");
    w.click("按钮_更多权限");
    w.type("王五", "2", "2");

    w.click(button);

    QCOMPARE(shop.messages.described(), QStringList{message});
    QCOMPARE(UsersDump(shop), before);
    // After a failed write, the list, the pick, the boxes and the expanded height all stay as they
    // were.
    QCOMPARE(w.rows(), (QStringList{"admin|******", "李四|******"}));
    QCOMPARE(w.list()->selectedItems().size(), 1);
    QCOMPARE(w.boxTexts(), (QStringList{"王五", "2", "2"}));
    QCOMPARE(w.window.height(), UserAdminWindow::ExpandedHeight);
}

// QTEST_MAIN creates the application object, and its QApplication type is what lets the widgets
// here be built. It then runs every private slot in declaration order. The moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(UserAdminTest)
#include "tst_useradmin.moc"
