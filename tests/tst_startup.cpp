// Start-up, login, rights and shut-down of the main window, driven through
// the real windows.

#include "TestSupport.h"

#include "core/session/AppState.h"
#include "core/store/DateText.h"
#include "core/store/NumberText.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "ui/shell/Language.h"
#include "ui/shell/LoginWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/GradientLabel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Logs in through the login window once it is up: types the name, types the
// password unless it is null (then keeps what the window filled in) and
// releases "登陆". When the window refuses, it is cancelled with "取消".
void LogInWhenAsked(const QString &name, const QString &password = {})
{
    WhenModal([name, password](QWidget *login) {
        auto *user = Find<QComboBox>(login, "组合框_用户名");
        auto *pw = Find<QLineEdit>(login, "编辑框_密码");
        TypeText(user->lineEdit(), name);
        if (!password.isNull()) {
            pw->clear();
            TypeText(pw, password);
        }
        QTest::mouseClick(Find<GradientLabel>(login, "标签_登陆"), Qt::LeftButton);
        if (login->isVisible())
            QTest::mouseClick(Find<GradientLabel>(login, "标签2"), Qt::LeftButton);
    });
}

QAction *MenuItem(MainWindow &w, const char *name)
{
    return w.findChild<QAction *>(QString::fromUtf8(name));
}

// Whether process `pid` has the file at `path` open.
bool HasOpen(qint64 pid, const QString &path)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() == file)
            return true;
    }
    return false;
}

// Whether process `pid` holds an flock on the file at `path` (the run lock).
bool HoldsLock(qint64 pid, const QString &path)
{
    struct stat info {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !locks.open(QIODevice::ReadOnly))
        return false;
    // "1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF"
    const QByteArray inode = ':' + QByteArray::number(quint64(info.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields[1] == "FLOCK" && fields[4] == QByteArray::number(pid)
            && fields[5].endsWith(inode))
            return true;
    }
    return false;
}

QByteArray FileDigest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void CloseModal(QWidget *modal)
{
    modal->close();
}

// Picks admin, whose default password fills in, and presses 登陆.
void LogInAsAdmin(QWidget *login)
{
    auto *user = Find<QComboBox>(login, "组合框_用户名");
    user->setCurrentIndex(0);
    emit user->activated(0);
    QTest::mouseClick(Find<GradientLabel>(login, "标签_登陆"), Qt::LeftButton);
}

// Notes every modal window that comes up (the login) and cancels it, or
// does `answer` to it, so a start that should have ended before the login
// cannot wait for a user.
class ModalWatch {
public:
    explicit ModalWatch(void (*answer)(QWidget *) = CloseModal)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = true;
                answer(modal);
            }
        });
        m_timer.start(10);
    }
    bool shown = false;

private:
    QTimer m_timer;
};

mode_t ModeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void missingDatabaseShowsBothMessagesAndEnds();
    void fileThatIsNoWorkingDatabaseShowsOnlyTheConnectMessage_data();
    void fileThatIsNoWorkingDatabaseShowsOnlyTheConnectMessage();
    void adminDefaultPasswordLongerThanTheLoginBoxIsRefused_data();
    void adminDefaultPasswordLongerThanTheLoginBoxIsRefused();
    void escapeLeavesTheLoginOpen_data();
    void escapeLeavesTheLoginOpen();
    void calendarsAndNumberTextsReadChinese();
    void adminLogsInWithTheFilledDefaultPassword();
    void loginRefusals_data();
    void loginRefusals();
    void defaultPasswordRule_data();
    void defaultPasswordRule();
    void changedAdminPasswordIsNotFilled();
    void cancellingTheLoginEndsTheProgram();
    void labelsLetGoElsewhereDoNothing();
    void rightsDisableTheirControls();
    void eachRightEnablesItsOwnControls_data();
    void eachRightEnablesItsOwnControls();
    void startupReadsCompanyNameThresholdAndSetsFileModes();
    void closingWithPendingLinesAsksFirst();
    void secondStartOnTheSameDatabaseEnds();
    void unwritableDataFolderIsNamedBeforeTheLogin_data();
    void unwritableDataFolderIsNamedBeforeTheLogin();
};

void StartupTest::missingDatabaseShowsBothMessagesAndEnds()
{
    TestShop shop;
    App().Database.close();
    QFile::remove(shop.databasePath());
    MainWindow w;
    QVERIFY(!w.OnMainWindowCreated());
    QCOMPARE(shop.messages.texts(), (QStringList{"数据库文件可能丢失！请联系作者！", "无法连接数据库"}));
    QCOMPARE(shop.messages.shown[0].flags, Box::Plain);
    QVERIFY(shop.messages.shown[1].title.isEmpty());
}

void StartupTest::fileThatIsNoWorkingDatabaseShowsOnlyTheConnectMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("0 bytes") << "empty";
    QTest::newRow("damaged table page") << "damaged";
    QTest::newRow("damaged page, admin logs in at once") << "damaged, login";
    QTest::newRow("damaged index page of 库存表") << "damaged index";
    QTest::newRow("damaged leaf of a large index of 库存表") << "damaged index leaf";
    QTest::newRow("damaged page of sqlite_sequence") << "damaged counters";
    QTest::newRow("a fixed table missing") << "no table";
    QTest::newRow("a fixed table missing a column") << "no column";
    QTest::newRow("a column of another kind") << "kind";
    QTest::newRow("another key") << "key";
    QTest::newRow("random bytes") << "random";
}

// Present but no working database of this system: the one message, and the
// program ends before anybody is let in. A file that fails the open ends it
// before the login; a damaged row is found while the login shows, which it
// then closes.
void StartupTest::fileThatIsNoWorkingDatabaseShowsOnlyTheConnectMessage()
{
    QFETCH(QString, kind);
    TestShop shop;
    shop.addProduct("牙刷", "", "支", 5);
    const QString path = shop.databasePath();
    if (kind == "damaged") {
        QVERIFY(DamageTablePage(path, "库存表"));
    } else if (kind == "damaged, login") {
        // Many rows read before the damaged table: the login is likely
        // accepted before the damage is found. Either way round, nobody is
        // let in.
        QVERIFY(shop.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                          "insert into [库存表] ([商品名称],[库存量]) select '商品' || i, i from n"));
        QVERIFY(DamageTablePage(path, "销售表"));
    } else if (kind == "damaged index") {
        QVERIFY(DamageTablePage(path, "库存表_名称"));
    } else if (kind == "damaged index leaf") {
        QVERIFY(shop.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                          "insert into [库存表] ([商品名称],[库存量]) select '商品' || i, i from n"));
        // Made again last, the index ends the file: its last page is far
        // from the root, read by no lookup of 牙刷.
        QVERIFY(shop.exec("drop index [库存表_名称]"));
        QVERIFY(shop.exec("vacuum"));
        QVERIFY(shop.exec("create index [库存表_名称] on [库存表]([商品名称])"));
        QVERIFY(DamageLastPage(path));
    } else if (kind == "damaged counters") {
        QVERIFY(DamageTablePage(path, "sqlite_sequence"));
    } else if (kind == "no table") {
        QVERIFY(shop.exec("drop table [进货表]"));
    } else if (kind == "no column") {
        QVERIFY(shop.exec("drop table [单位名称]"));
        QVERIFY(shop.exec("create table [单位名称] ([单位名称] TEXT, [信息1] TEXT)"));
    } else if (kind == "kind") {
        QVERIFY(shop.exec("drop table [代码]"));
        QVERIFY(shop.exec("create table [代码] ([报警下限] TEXT, [全部] BOOLEAN, [套打] BOOLEAN)"));
    }
    App().Database.close();
    if (kind == "empty" || kind == "random" || kind == "key") {
        QVERIFY(QFile::remove(path));
        if (kind == "key") {
            QVERIFY(store::CreateDeliveredDatabase(path, "another key", "x"));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QRandomGenerator random(13);
            for (int i = 0; kind == "random" && i < 8192; ++i)
                file.putChar(char(random.bounded(256)));
        }
    }
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    ModalWatch login(kind == "damaged, login" ? LogInAsAdmin : CloseModal);
    // As the program starts: the open runs on its worker thread while the
    // main window is built.
    std::future<bool> opening = MainWindow::startOpeningDatabase();
    MainWindow w;
    QVERIFY(!w.OnMainWindowCreated(std::move(opening)));
    QCOMPARE(shop.messages.texts(), QStringList{"无法连接数据库"});
    QCOMPARE(shop.messages.shown[0].flags, Box::Plain);
    QVERIFY(shop.messages.shown[0].title.isEmpty());
    QVERIFY(kind.startsWith("damaged") || !login.shown);
    QVERIFY(!App().LoggedIn);
    QVERIFY(!App().Database.isOpen());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

// The login box takes six characters: a longer default would be cut there
// and admin could never log in. Both the program and the tool that writes
// a new shop's database refuse it before anything else.
void StartupTest::adminDefaultPasswordLongerThanTheLoginBoxIsRefused_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("refused");
    QTest::newRow("six characters") << "abc123" << false;
    QTest::newRow("six Chinese characters") << "岚禾进销存系" << false;
    QTest::newRow("seven characters") << "abc1234" << true;
}

void StartupTest::adminDefaultPasswordLongerThanTheLoginBoxIsRefused()
{
    QFETCH(QString, password);
    QFETCH(bool, refused);
    TestShop shop;
    qputenv("LANHE_ADMIN_DEFAULT_PASSWORD", password.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("LANHE_ADMIN_DEFAULT_PASSWORD"); });

    ModalWatch login;
    MainWindow w;
    QVERIFY(!w.OnMainWindowCreated()); // refused, or the login cancelled
    QCOMPARE(login.shown, !refused);
    if (refused) {
        QCOMPARE(shop.messages.shown.size(), 1);
        QVERIFY(shop.messages.shown[0].text.contains("LANHE_ADMIN_DEFAULT_PASSWORD"));
        QVERIFY(shop.messages.shown[0].text.contains("6 个字符"));
        QCOMPARE(shop.messages.shown[0].flags, Box::Error);
        QCOMPARE(shop.messages.shown[0].title, QString("错误"));
    } else {
        QVERIFY(shop.messages.shown.isEmpty());
    }

    QTemporaryDir dir;
    const QString file = dir.filePath("kq.mdb");
    QProcess tool;
    tool.start(LANHE_MAKE_DELIVERED_DB, {file});
    QVERIFY(tool.waitForFinished(30000));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode() != 0, refused);
    QCOMPARE(QFile::exists(file), !refused);
    QCOMPARE(errors.contains("LANHE_ADMIN_DEFAULT_PASSWORD") && errors.contains("6 个字符"), refused);
}

void StartupTest::escapeLeavesTheLoginOpen_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("in the name box") << "name";
    QTest::newRow("in the password box") << "password";
    QTest::newRow("closing the user list") << "list";
}

// Escape ends nothing here, not even when it was meant for the user list's
// drop-down; closing the frame still ends the login (and so the program).
void StartupTest::escapeLeavesTheLoginOpen()
{
    QFETCH(QString, where);
    TestShop shop;
    LoginWindow login;
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    auto *user = Find<QComboBox>(&login, "组合框_用户名");
    auto *pw = Find<QLineEdit>(&login, "编辑框_密码");
    if (where == "list") {
        user->showPopup();
        QTRY_VERIFY(user->view()->isVisible());
        QTest::keyClick(user->view(), Qt::Key_Escape);
        QTRY_VERIFY(!user->view()->isVisible());
        QTest::keyClick(user->lineEdit(), Qt::Key_Escape);
    } else {
        QTest::keyClick(where == "name" ? static_cast<QWidget *>(user->lineEdit()) : pw, Qt::Key_Escape);
    }
    QVERIFY(login.isVisible());
    QCOMPARE(login.result(), 0);
    QVERIFY(shop.messages.shown.isEmpty());

    QVERIFY(login.close());
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QVERIFY(!App().LoggedIn);
}

// Whatever the environment's locale, calendars and the texts of numbers
// and dates read Chinese; the values the store writes keep their formats.
void StartupTest::calendarsAndNumberTextsReadChinese()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // as an environment may have it
    UseChineseLanguage();
    QDateEdit box(QDate(2026, 5, 15));
    box.setCalendarPopup(true);
    QCalendarWidget *calendar = box.calendarWidget();
    QCOMPARE(calendar->locale().language(), QLocale::Chinese);
    QCOMPARE(calendar->findChild<QToolButton *>("qt_calendar_monthbutton")->text(), QString("五月"));
    QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QString("周一"));
    QCOMPARE(QLocale().toString(QDate(2026, 5, 15), QLocale::LongFormat), QString("2026年5月15日星期五"));

    QCOMPARE(store::ToText(1234567.5), QString("1234567.5"));
    QCOMPARE(store::StoredDate(QDate(2026, 5, 15)), QString("2026-05-15"));
}

void StartupTest::adminLogsInWithTheFilledDefaultPassword()
{
    TestShop shop;
    shop.addUser("张三", "abc", false);
    QStringList listed;
    WhenModal([&listed](QWidget *login) {
        auto *user = Find<QComboBox>(login, "组合框_用户名");
        for (int i = 0; i < user->count(); ++i)
            listed << user->itemText(i);
        QVERIFY(user->currentText().isEmpty());
        QCOMPARE(login->windowTitle(), QString("登陆"));
        user->setCurrentIndex(0);
        emit user->activated(0); // the user picks "admin" from the list
        QCOMPARE(Find<QLineEdit>(login, "编辑框_密码")->text(), QString("572946"));
        QCOMPARE(Find<QLineEdit>(login, "编辑框_密码")->displayText(), QString("******"));
        QTest::mouseClick(Find<GradientLabel>(login, "标签_登陆"), Qt::LeftButton);
    });
    MainWindow w;
    QVERIFY(w.OnMainWindowCreated());
    QCOMPARE(listed, (QStringList{"admin", "张三"}));
    QVERIFY(App().LoggedIn);
    QCOMPARE(App().CurrentUser, QString("admin"));
    QCOMPARE(w.windowTitle(), QString("岚禾进销存管理系统"));
    QCOMPARE(w.statusPartText(0), QString("当前用户：admin"));
    QCOMPARE(w.statusPartText(1), QString());
    QCOMPARE(w.statusPartText(2), QString());
    QTreeWidget *list = w.orderList();
    QCOMPARE(list->columnCount(), 6);
    QCOMPARE(list->headerItem()->text(2), QString("销售数量"));
    QCOMPARE(list->columnWidth(0), 200);
    QCOMPARE(list->width(), 540);
    QVERIFY(shop.messages.shown.isEmpty());
    QVERIFY(!App().ReportConnectionString.isEmpty());
}

void StartupTest::loginRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Box>("flags");
    QTest::newRow("no name") << ""
                             << "123"
                             << "请输入您的用户名！" << Box::Plain;
    QTest::newRow("no password") << "张三"
                                 << ""
                                 << "请输入您的密码！" << Box::Plain;
    QTest::newRow("unknown user") << "李四"
                                  << "abc"
                                  << "此用户名不是本系统的用户,请重新输入……" << Box::Warning;
    QTest::newRow("quote in the name") << "张三' or '1'='1"
                                       << "abc"
                                       << "此用户名不是本系统的用户,请重新输入……" << Box::Warning;
    QTest::newRow("wrong password") << "张三"
                                    << "abd"
                                    << "您输入的密码有误，请重新输入……" << Box::Warning;
    QTest::newRow("letter case counts") << "张三"
                                        << "ABC"
                                        << "您输入的密码有误，请重新输入……" << Box::Warning;
}

void StartupTest::loginRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(Box, flags);
    TestShop shop;
    shop.addUser("张三", "abc", true);
    bool stayedOpen = false;
    WhenModal([&](QWidget *login) {
        TypeText(Find<QComboBox>(login, "组合框_用户名")->lineEdit(), name);
        TypeText(Find<QLineEdit>(login, "编辑框_密码"), password);
        QTest::mouseClick(Find<GradientLabel>(login, "标签_登陆"), Qt::LeftButton);
        stayedOpen = login->isVisible();
        QVERIFY(!QApplication::overrideCursor()); // the wait of the password check is over
        // The inputs stay as they were.
        QCOMPARE(Find<QComboBox>(login, "组合框_用户名")->currentText(), name);
        QCOMPARE(Find<QLineEdit>(login, "编辑框_密码")->text(), password);
        QTest::mouseClick(Find<GradientLabel>(login, "标签2"), Qt::LeftButton);
    });
    MainWindow w;
    QVERIFY(!w.OnMainWindowCreated());
    QVERIFY(stayedOpen);
    QCOMPARE(shop.messages.texts(), QStringList{message});
    QCOMPARE(shop.messages.shown[0].flags, flags);
    QVERIFY(!App().LoggedIn);
}

void StartupTest::defaultPasswordRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filled");
    QTest::newRow("admin") << "admin"
                           << "572946";
    QTest::newRow("first letter of admin") << "a"
                                           << "";
    QTest::newRow("one more character") << "admin1"
                                        << "";
    QTest::newRow("letter case") << "Admin"
                                 << "";
    QTest::newRow("trailing blank") << "admin "
                                    << "";
}

void StartupTest::defaultPasswordRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, filled);
    TestShop shop;
    LoginWindow login;
    auto *pw = Find<QLineEdit>(&login, "编辑框_密码");
    TypeText(pw, "999");
    auto *user = Find<QComboBox>(&login, "组合框_用户名");
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    TypeText(user->lineEdit(), typed);
    // The box shows what was typed, nothing completed from the list.
    QCOMPARE(user->currentText(), typed);
    QCOMPARE(pw->text(), filled);
    // Nor is the name changed to a list item when the box is left.
    pw->setFocus();
    QCOMPARE(user->currentText(), typed);
    QCOMPARE(pw->text(), filled);
    QCOMPARE(pw->echoMode(), QLineEdit::Password);
    QCOMPARE(pw->maxLength(), 6);
}

void StartupTest::changedAdminPasswordIsNotFilled()
{
    TestShop shop;
    shop.exec("update [用户信息] set [密码]=? where [用户名]='admin'", {QuickPasswordHash("new1")});
    LoginWindow login;
    auto *pw = Find<QLineEdit>(&login, "编辑框_密码");
    TypeText(pw, "x");
    TypeText(Find<QComboBox>(&login, "组合框_用户名")->lineEdit(), "admin");
    QCOMPARE(pw->text(), QString());
}

void StartupTest::cancellingTheLoginEndsTheProgram()
{
    TestShop shop;
    WhenModal([](QWidget *login) {
        auto *cancel = Find<GradientLabel>(login, "标签2");
        QTest::mousePress(cancel, Qt::LeftButton);
        QCOMPARE(cancel->endColour(), QColor(255, 0, 0));
        QTest::mouseRelease(cancel, Qt::LeftButton);
        QCOMPARE(cancel->endColour(), QColor(0, 128, 0));
    });
    MainWindow w;
    QVERIFY(!w.OnMainWindowCreated());
    QVERIFY(!App().LoggedIn);
    QVERIFY(shop.messages.shown.isEmpty());
}

// A press taken off the label before the button is let go is taken back:
// no login, no cancel, and the label is green again.
void StartupTest::labelsLetGoElsewhereDoNothing()
{
    TestShop shop;
    LoginWindow login;
    login.show();
    TypeText(Find<QComboBox>(&login, "组合框_用户名")->lineEdit(), "admin");
    for (const char *name : {"标签_登陆", "标签2"}) {
        auto *label = Find<GradientLabel>(&login, name);
        QTest::mousePress(label, Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 20, label->height() / 2));
        QCOMPARE(label->endColour(), QColor(0, 128, 0));
        QVERIFY2(login.isVisible(), name);
    }
    QVERIFY(!App().LoggedIn);
    QVERIFY(shop.messages.shown.isEmpty());
}

void StartupTest::rightsDisableTheirControls()
{
    TestShop shop;
    shop.addUser("王五", "pw", false);
    LogInWhenAsked("王五", "pw");
    MainWindow w;
    QVERIFY(w.OnMainWindowCreated());
    QCOMPARE(w.statusPartText(0), QString("当前用户：王五"));
    for (const char *item : {"菜单_用户管理", "菜单_库存管理", "菜单_销售记录", "菜单_清空数据库"})
        QVERIFY2(!MenuItem(w, item)->isEnabled(), item);
    QVERIFY(!Find<QPushButton>(&w, "按钮_今日销售")->isEnabled());
    for (const char *item : {"菜单_数据备份", "菜单_数据恢复", "菜单_设置单位名称", "菜单_库存报警", "菜单_关于"})
        QVERIFY2(MenuItem(w, item)->isEnabled(), item);
    QVERIFY(Find<QPushButton>(&w, "按钮_进货")->isEnabled());
}

void StartupTest::eachRightEnablesItsOwnControls_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("control");
    QTest::newRow("用户管理") << "用户管理"
                              << "菜单_用户管理";
    QTest::newRow("库存管理") << "库存管理"
                              << "菜单_库存管理";
    QTest::newRow("销售记录") << "销售记录"
                              << "菜单_销售记录";
    QTest::newRow("今日销售") << "今日销售"
                              << "按钮_今日销售";
    QTest::newRow("清空数据库") << "清空数据库"
                                << "菜单_清空数据库";
}

void StartupTest::eachRightEnablesItsOwnControls()
{
    // A user with one right alone: of every menu item and toolbar button of
    // the main window, exactly the controls of the other four rights are
    // disabled.
    QFETCH(QString, right);
    QFETCH(QString, control);
    TestShop shop;
    shop.addUser("王五", "pw", false);
    shop.exec(QString("update [用户信息] set [%1]=1 where [用户名]='王五'").arg(right));
    LogInWhenAsked("王五", "pw");
    MainWindow w;
    QVERIFY(w.OnMainWindowCreated());
    QStringList disabled;
    for (const QAction *action : w.findChildren<QAction *>())
        if (action->objectName().startsWith("菜单_") && !action->isEnabled())
            disabled << action->objectName();
    for (const QPushButton *button : w.centralWidget()->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        if (!button->isEnabled())
            disabled << button->objectName();
    QStringList others{"菜单_用户管理", "菜单_库存管理", "菜单_销售记录", "按钮_今日销售", "菜单_清空数据库"};
    others.removeOne(control);
    disabled.sort();
    others.sort();
    QCOMPARE(disabled, others);
}

void StartupTest::startupReadsCompanyNameThresholdAndSetsFileModes()
{
    TestShop shop;
    shop.exec("insert into [单位名称] ([单位名称]) values ('岚禾商行')");
    shop.exec("update [代码] set [报警下限]=-2.5");
    QFile::setPermissions(shop.databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile templ(shop.folder() + "/kc.grf");
    QVERIFY(templ.open(QIODevice::WriteOnly));
    templ.close();
    QFile::setPermissions(templ.fileName(), QFile::ReadOwner);
    LogInWhenAsked("admin");
    MainWindow w;
    QVERIFY(w.OnMainWindowCreated());
    QCOMPARE(App().CompanyName, QString("岚禾商行"));
    QCOMPARE(App().AlarmThreshold, -2);
    QCOMPARE(ModeOf(shop.databasePath()), mode_t(0600));
    QCOMPARE(ModeOf(templ.fileName()), mode_t(0644));
    QVERIFY(!App().ReportConnectionString.contains("572946"));
}

void StartupTest::closingWithPendingLinesAsksFirst()
{
    TestShop shop;
    LogInWhenAsked("admin");
    MainWindow w;
    QVERIFY(w.OnMainWindowCreated());
    w.show();
    shop.exec("create table \"7\" (x)");
    // Without lines it closes at once; an order table in the file stays.
    QVERIFY(w.close());
    QVERIFY(shop.messages.shown.isEmpty());
    QCOMPARE(store::ListOrderTables(App().Database), QStringList{"7"});
    w.show();

    App().Order.OrderNumber = "7";
    App().Order.PendingStockLines.append({1, "2"});

    shop.messages.answer({Answer::No});
    QVERIFY(!w.close());
    QCOMPARE(shop.messages.lastText(),
             QString("当前有未完成的订单，如果您确定要退出本系统，此订单将会被系统删除，此订单的数据也就不存在了。你真"
                     "的要这样做吗？"));
    QCOMPARE(shop.messages.shown.last().flags, Box::WarningYesNo);
    QCOMPARE(shop.messages.shown.last().title, QString("警告！"));
    QCOMPARE(store::ListOrderTables(App().Database), QStringList{"7"});

    shop.messages.answer({Answer::Yes});
    QVERIFY(w.close());
    QVERIFY(store::ListOrderTables(App().Database).isEmpty());
}

// The first copy is the real program, started in the shop's folder; it
// waits at its login while the second one starts in this process.
void StartupTest::secondStartOnTheSameDatabaseEnds()
{
    TestShop shop;
    const QString program = QDir(shop.folder()).filePath("lanhe");
    QVERIFY(QFile::copy(QStringLiteral(LANHE_PROGRAM), program));
    QProcess first;
    first.start(program, {});
    const auto stopFirst = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished();
    });
    QVERIFY(first.waitForStarted());
    // It opens the file while it builds its windows and takes the lock
    // before the login.
    QTRY_VERIFY_WITH_TIMEOUT(HasOpen(first.processId(), shop.databasePath())
                                 && HoldsLock(first.processId(), shop.databasePath() + ".lock"),
                             60000);

    const QByteArray digest = FileDigest(shop.databasePath());
    const QDateTime modified = QFileInfo(shop.databasePath()).lastModified();
    {
        ModalWatch login;
        MainWindow second;
        QVERIFY(!second.OnMainWindowCreated());
        QVERIFY(!login.shown);
    }
    QCOMPARE(shop.messages.described(), QStringList{"岚禾进销存管理系统已在运行，不能再次启动！|Warning|"});
    QCOMPARE(FileDigest(shop.databasePath()), digest);
    QCOMPARE(QFileInfo(shop.databasePath()).lastModified(), modified);
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(HasOpen(first.processId(), shop.databasePath()));

    // Killed, the first copy leaves no lock behind: the next start goes on.
    first.kill();
    QVERIFY(first.waitForFinished());
    shop.messages.clear();
    LogInWhenAsked("admin");
    MainWindow next;
    QVERIFY(next.OnMainWindowCreated());
    QVERIFY(shop.messages.shown.isEmpty());
}

void StartupTest::unwritableDataFolderIsNamedBeforeTheLogin_data()
{
    QTest::addColumn<QString>("readOnly");
    QTest::newRow("the program folder") << "folder";
    QTest::newRow("kq.mdb") << "file";
}

// Nothing could be saved: the start names the folder and ends before the
// login, the file as it was. The system decides what can be written, and
// it lets root write anywhere: run as root, the case runs again in a
// process of an ordinary user.
void StartupTest::unwritableDataFolderIsNamedBeforeTheLogin()
{
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("root writes anywhere, and setpriv is not here to run the case as another user");
        // A copy the user can reach wherever the build lies.
        QTemporaryDir reachable;
        const QString copy = reachable.filePath("tst_startup");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        const QFile::Permissions everybody = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(reachable.path(), everybody) && QFile::setPermissions(copy, everybody));
        QProcess user;
        user.setProcessChannelMode(QProcess::MergedChannels);
        user.setWorkingDirectory(reachable.path());
        user.start(setpriv,
                   {"--reuid=65534", "--regid=65534", "--clear-groups", "--", copy,
                    QStringLiteral("unwritableDataFolderIsNamedBeforeTheLogin:") + QTest::currentDataTag()});
        QVERIFY(user.waitForFinished(120000));
        const QByteArray output = user.readAll();
        QVERIFY2(user.exitStatus() == QProcess::NormalExit && user.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("Totals: 3 passed, 0 failed"), output.constData()); // with init and cleanup
        return;
    }
    QFETCH(QString, readOnly);
    TestShop shop;
    App().Database.close();
    const QString path = shop.databasePath();
    const QByteArray digest = FileDigest(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    const QString locked = readOnly == "folder" ? shop.folder() : path;
    const QFile::Permissions before = QFile::permissions(locked);
    QVERIFY(QFile::setPermissions(locked, before & ~(QFile::WriteOwner | QFile::WriteUser)));
    const auto unlock = qScopeGuard([&] { QFile::setPermissions(locked, before); });

    ModalWatch login;
    std::future<bool> opening = MainWindow::startOpeningDatabase();
    MainWindow w;
    QVERIFY(!w.OnMainWindowCreated(std::move(opening)));
    QCOMPARE(shop.messages.described(),
             QStringList{QStringLiteral("无法写入数据文件夹“%1”！本系统的数据（kq.mdb）和备份都保存在这里。"
                                        "请让当前用户能够写入这个文件夹和其中的kq.mdb，然后再启动本系统。|Error|错误")
                             .arg(QDir::toNativeSeparators(shop.folder()))});
    QVERIFY(!login.shown);
    QVERIFY(!App().LoggedIn);
    QVERIFY(!App().Database.isOpen());
    QCOMPARE(FileDigest(path), digest);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    // The check leaves nothing behind in the folder.
    QCOMPARE(QDir(shop.folder()).entryList(QDir::Files | QDir::Hidden).filter(".lanhe"), QStringList());
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
