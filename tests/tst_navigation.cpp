// The main window's navigation: which window each toolbar button and menu
// item opens and whether the sales-out window goes first; the about window;
// and the calculator and chat link, which start outside programs and leave
// everything else as it is.

#include "RecordingPrograms.h"
#include "StartedShop.h"

#include "core/store/Settings.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace {
// PATH holds only a folder of our own with the given programs in it.
class FakePath {
public:
    // Saves PATH before replacing it, so the destructor can put it back. Each name becomes a shell
    // script that the owner can run, in a temporary folder. PATH then names that folder alone, so
    // a search of PATH finds only these programs.
    explicit FakePath(const QStringList &programs) : m_saved(qgetenv("PATH"))
    {
        for (const QString &name : programs) {
            QFile file(m_dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\n");
            // Without the owner's execute bit the file would not be a program that a search of
            // PATH can start.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // QFile::encodeName gives the folder path in the local 8-bit form that an environment
        // variable holds.
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    // Restores the saved PATH in the body. The members are destroyed after the body, so the folder
    // is removed only once PATH no longer names it.
    ~FakePath() { qputenv("PATH", m_saved); }
    // Full path of a program in the fake folder, the form in which a start found through PATH is
    // recorded.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    // QTemporaryDir removes the folder and the scripts in it when it is destroyed.
    QTemporaryDir m_dir;
    QByteArray m_saved;
};
} // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void controlOpensItsWindow_data();
    void controlOpensItsWindow();
    void aboutWindow_data();
    void aboutWindow();
    void calculatorIsTheFirstFoundOnPath_data();
    void calculatorIsTheFirstFoundOnPath();
    void chatLinkComesFromTheSetting_data();
    void chatLinkComesFromTheSetting();
    void startedProgramsSeeNoSecrets();
};

// Each control row is added twice, without and with an order in progress, so the 19 rows give 38
// cases.
void NavigationTest::controlOpensItsWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window"); // objectName; empty: none opens
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("closesSalesOut");
    QTest::addColumn<bool>("orderInProgress");

    struct Row {
        const char *control, *window, *title;
        bool modal, closesSalesOut;
        // Left null when the class is named like the window. The report rows set it because, for
        // example, the window named StockListReportWindow is of class ReportWindow.
        const char *className = nullptr; // when not the window's objectName
    };
    // Rows with an empty window open none of the program's windows. For them the test checks only
    // that nothing else changed.
    const Row rows[] = {
        {"按钮_计算器", "", "", false, false},
        {"菜单_QQ对话", "", "", false, false},
        {"菜单_修改模板", "TemplateDesignerWindow", "修改系统报表", false, false},
        {"菜单_客户管理", "CustomerDetailsWindow", "设置客户详细信息", true, false},
        {"菜单_单位信息设置", "CompanyInfoWindow", "设置单位信息", true, false},
        {"按钮_进货", "PurchaseInWindow", "进货入库", true, true},
        {"按钮_销售明细", "SalesListWindow", "销售明细", true, true},
        {"按钮_库存明细", "StockListReportWindow", "库存明细", true, true, "ReportWindow"},
        {"按钮_进货明细", "PurchaseDetailsReportWindow", "进货明细", true, true},
        {"按钮_库存报警", "StockShortageReportWindow", "库存报警", true, true, "ReportWindow"},
        {"按钮_今日销售", "TodaySalesReportWindow", "今日销售", true, true, "ReportWindow"},
        {"菜单_库存管理", "InventoryWindow", "库存管理", true, true},
        {"菜单_销售记录", "SalesByPeriodReportWindow", "销售记录", true, true},
        {"菜单_用户管理", "UserAdminWindow", "用户管理", true, true},
        {"菜单_设置单位名称", "CompanyNameWindow", "设置单位名称", true, true},
        {"菜单_库存报警", "AlarmThresholdWindow", "设置报警下限", true, true},
        {"菜单_设置打印模式", "PrintModeWindow", "", true, true},
        {"菜单_票据补打", "ReprintWindow", "票据补打", true, true},
        {"菜单_关于", "AboutWindow", "关于", true, true},
    };
    for (const Row &row : rows) {
        for (const bool inProgress : {false, true}) {
            QTest::addRow("%s%s", row.control, inProgress ? " (order in progress)" : "")
                << row.control << row.window << (row.className ? row.className : row.window) << row.title << row.modal
                << row.closesSalesOut << inProgress;
        }
    }
}

// The window opens without a parent; where the control closes the sales-out
// window, it is gone before the other opens, without a question, and an
// order in progress stays for the next "销  售".
void NavigationTest::controlOpensItsWindow()
{
    QFETCH(QString, control);
    QFETCH(QString, window);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, modal);
    QFETCH(bool, closesSalesOut);
    QFETCH(bool, orderInProgress);
    RecordingPrograms programs;
    // The setup runs while the shop is being started. With an order in progress it adds order
    // table "1" and puts one line of it in progress before the sales-out window appears.
    StartedShop started([&](TestShop &shop) {
        shop.installTemplates();
        if (orderInProgress) {
            AddOrderTable("1", "甲商行", QDate(2026, 5, 15), 1);
            PutOrderInProgress("1", 15, 1);
        }
    });
    // The sales-out window must be open before any control is used, because the test later checks
    // whether that control closed it.
    QVERIFY(started.started);
    QVERIFY(started.sales());

    struct Seen {
        QString name, className, title;
        bool parentless = false, modal = false, salesOutOpen = false;
    };
    // Takes a snapshot while the opened window is still showing. salesOutOpen is read at that
    // moment, which is how "gone before the other opens" is checked.
    const auto see = [&](QWidget *w) {
        return Seen{w->objectName(),  QString::fromLatin1(w->metaObject()->className()),
                    w->windowTitle(), !w->parentWidget(),
                    w->isModal(),     started.sales() != nullptr};
    };
    Seen seen;
    // A modal window blocks inside the click until it closes, so it can only be inspected from the
    // WhenModal callback, which closes it to let the click return.
    if (modal) {
        WhenModal([&](QWidget *w) {
            seen = see(w);
            w->close();
        });
    }
    // Toolbar controls are push buttons and menu items are actions. findChild gives null for a
    // menu item, which then goes to the action lookup.
    if (auto *button = started.main.findChild<QPushButton *>(control))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        Find<QAction>(&started.main, control)->trigger();
    // Lets a non-modal window become visible before the top-level widgets are searched for it.
    QCoreApplication::processEvents();
    if (!modal && !window.isEmpty()) {
        QWidget *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == window && w->isVisible())
                opened = w;
        }
        QVERIFY(opened);
        seen = see(opened);
        opened->close();
    }

    // For a row with no window, seen keeps its default empty name, which equals the row's empty
    // window.
    QCOMPARE(seen.name, window);
    if (!window.isEmpty()) {
        QCOMPARE(seen.className, className);
        QCOMPARE(seen.title, title);
        QVERIFY(seen.parentless);
        QCOMPARE(seen.modal, modal);
        QCOMPARE(seen.salesOutOpen, !closesSalesOut);
    }
    // Checked after the opened window has closed: a control that closes sales-out leaves it
    // closed.
    QCOMPARE(started.sales() != nullptr, !closesSalesOut);
    // The order list is 904 wide once sales-out is gone and 540 wide while sales-out is open
    // beside it.
    QCOMPARE(started.main.orderList()->width(), closesSalesOut ? 904 : 540);
    QVERIFY(!QApplication::activeModalWidget());
    // No message box was shown, so closing the sales-out window asked no question, even with an
    // order in progress.
    QVERIFY(started.shop.messages.shown.isEmpty());
    // The in-progress line is still pending and order table "1" still holds its one row, ready for
    // the next sale.
    QCOMPARE(App().Order.PendingStockLines.size(), orderInProgress ? 1 : 0);
    if (orderInProgress)
        QCOMPARE(started.shop.count("1"), 1);
}

void NavigationTest::aboutWindow_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click 确  认") << false;
    QTest::newRow("press Enter") << true;
}

void NavigationTest::aboutWindow()
{
    QFETCH(bool, byEnter);
    TestShop shop;
    MainWindow window;
    window.show();

    bool seen = false;
    // Checks the about window's layout while it is modal, then leaves it by the row's chosen way.
    CheckModal([&](QWidget *modal) {
        seen = true;
        QCOMPARE(modal->objectName(), QStringLiteral("AboutWindow"));
        QVERIFY(!modal->parentWidget());
        QCOMPARE(modal->windowTitle(), QStringLiteral("关于"));
        QCOMPARE(modal->size(), QSize(415, 250));
        auto *name = Find<QLabel>(modal, QStringLiteral("透明标签1"));
        QCOMPARE(name->text(), QStringLiteral("岚禾进销存管理系统"));
        QCOMPARE(name->geometry(), QRect(2, 8, 406, 32));
        QVERIFY(name->font().bold());
        QVERIFY(name->font().pointSizeF() > QApplication::font().pointSizeF());
        auto *ok = Find<QPushButton>(modal, QStringLiteral("超级按钮1"));
        QCOMPARE(ok->text(), QStringLiteral("确  认"));
        QCOMPARE(ok->geometry(), QRect(312, 195, 72, 23));
        if (byEnter)
            QTest::keyClick(modal, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    // The trigger returns only after the modal window has been left, so seen can be checked right
    // after it.
    Find<QAction>(&window, QStringLiteral("菜单_关于"))->trigger();

    // The opener returns only once the window is gone.
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    // The window is opened without a parent, so no dialog may remain among the main window's
    // children either.
    QVERIFY(!window.findChild<QDialog *>());
    QVERIFY(window.isVisible());
    QVERIFY(shop.messages.shown.isEmpty());
}

void NavigationTest::calculatorIsTheFirstFoundOnPath_data()
{
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<QString>("expected"); // empty: nothing started
    QTest::addColumn<bool>("starts");

    // All three programs are on PATH but gnome-calculator is chosen, so the pick follows an order
    // of preference and not the order of PATH.
    QTest::newRow("GNOME first") << QStringList{"xcalc", "kcalc", "gnome-calculator"} << "gnome-calculator" << true;
    QTest::newRow("GTK before plain X") << QStringList{"xcalc", "galculator"} << "galculator" << true;
    QTest::newRow("only plain X") << QStringList{"xcalc"} << "xcalc" << true;
    QTest::newRow("fails to start: silent") << QStringList{"mate-calc"} << "mate-calc" << false;
    // bc and calc.exe are on PATH yet neither counts as a calculator, so nothing is started and no
    // message appears.
    QTest::newRow("none: silent") << QStringList{"bc", "calc.exe"} << QString() << true;
}

void NavigationTest::calculatorIsTheFirstFoundOnPath()
{
    QFETCH(QStringList, onPath);
    QFETCH(QString, expected);
    QFETCH(bool, starts);
    TestShop shop;
    RecordingPrograms programs;
    // Taken from the row's starts column, so the mate-calc row tests a start that fails without
    // any message being shown.
    programs.succeed = starts;
    // Made before the click, so the calculator lookup sees only the fake folder.
    FakePath path(onPath);
    MainWindow window;
    window.show();

    QTest::mouseClick(Find<QPushButton>(&window, QStringLiteral("按钮_计算器")), Qt::LeftButton);

    // The expected entry is the full path inside the fake folder, which shows the program was
    // found through PATH.
    QCOMPARE(programs.started, expected.isEmpty() ? QStringList() : QStringList{path.path(expected)});
    QVERIFY(programs.opened.isEmpty());
    QVERIFY(shop.messages.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window.isVisible());
}

void NavigationTest::chatLinkComesFromTheSetting_data()
{
    QTest::addColumn<QByteArray>("setting"); // empty: not set
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");

    QTest::newRow("default") << QByteArray() << "https://im.qq.com/" << true;
    QTest::newRow("set") << QByteArray("tencent://message/?uin=10001") << "tencent://message/?uin=10001" << true;
    QTest::newRow("no handler: silent") << QByteArray("tencent://message/?uin=10001") << "tencent://message/?uin=10001"
                                        << false;
}

void NavigationTest::chatLinkComesFromTheSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, link);
    QFETCH(bool, opens);
    TestShop shop;
    RecordingPrograms programs;
    programs.succeed = opens;
    // An empty setting unsets the variable, so the default link is used. The variable is unset
    // again right after the trigger so that later tests do not see it.
    if (setting.isEmpty())
        qunsetenv("LANHE_CHAT_LINK");
    else
        qputenv("LANHE_CHAT_LINK", setting);
    MainWindow window;
    window.show();

    Find<QAction>(&window, QStringLiteral("菜单_QQ对话"))->trigger();
    qunsetenv("LANHE_CHAT_LINK");

    // The link is opened once as a URL and no program is started. The "no handler" row still
    // records the link but shows no message.
    QCOMPARE(programs.opened, QList<QUrl>{QUrl(link)});
    QVERIFY(programs.started.isEmpty());
    QVERIFY(shop.messages.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window.isVisible());
}

// The desktop's own launcher starts a stand-in calculator that writes down
// the environment it was given. (The offscreen platform starts no link
// handler, so the chat link cannot be followed the same way here.)
void NavigationTest::startedProgramsSeeNoSecrets()
{
    TestShop shop;
    FakePath path({"gnome-calculator"});
    const QString calculator = path.path("gnome-calculator");
    // Matches the "$0.env" name that the script writes to, since $0 is the script's own path.
    const QString seen = calculator + ".env";
    {
        // Overwrites the empty script that FakePath made. The inner block closes the file before
        // the click can run it.
        QFile script(calculator);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\nexport -p > \"$0.env\"\necho end-of-environment >> \"$0.env\"\n"));
    }
    // The current values are saved before being replaced. The scope guard puts them back and
    // reloads them even when a check returns early.
    const QByteArray key = store::DatabasePassword();
    const QByteArray admin = store::AdminDefaultPassword().toUtf8();
    const auto restore = qScopeGuard([&] {
        qputenv("LANHE_DB_PASSWORD", key);
        qputenv("LANHE_ADMIN_DEFAULT_PASSWORD", admin);
        store::TakeSecretsFromEnvironment();
    });
    qputenv("LANHE_DB_PASSWORD", "db-secret-1789");
    qputenv("LANHE_ADMIN_DEFAULT_PASSWORD", "admin-secret-2613");
    // The program reads the new values, and the checks that follow confirm it holds them, so a
    // leak would show up in the dump.
    store::TakeSecretsFromEnvironment();
    QCOMPARE(store::DatabasePassword(), QByteArray("db-secret-1789"));
    QCOMPARE(store::AdminDefaultPassword(), QString("admin-secret-2613"));

    MainWindow window;
    window.show();
    // No RecordingPrograms exists here, so the click really starts the script through the desktop
    // launcher.
    QTest::mouseClick(Find<QPushButton>(&window, QStringLiteral("按钮_计算器")), Qt::LeftButton);

    QByteArray environment;
    // The script runs in another process and may still be writing the file. Each try rereads the
    // file, up to 20000 ms, until the end marker appears.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QFile file(seen);
            environment = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return environment.contains("end-of-environment");
        }(),
        20000);
    // PATH= in the dump shows that a real environment was written, so the absence checks below are
    // meaningful.
    QVERIFY(environment.contains("PATH="));
    // Neither the variable names nor their values may reach the started program.
    for (const char *secret :
         {"LANHE_DB_PASSWORD", "LANHE_ADMIN_DEFAULT_PASSWORD", "db-secret-1789", "admin-secret-2613"})
        QVERIFY2(!environment.contains(secret), secret);
}

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
