// The main window's navigation: the about window, and the calculator and
// chat link, which start outside programs and leave everything else as it
// is.

#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/OutsidePrograms.h"
#include "app/Seams.h"
#include "store/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {
// Records what would have been started instead of starting it.
struct RecordingPrograms : OutsidePrograms {
    RecordingPrograms() { SetOutsidePrograms(this); }
    ~RecordingPrograms() override { SetOutsidePrograms(nullptr); }
    bool startDetached(const QString &program) override
    {
        started << program;
        return succeed;
    }
    bool openLink(const QUrl &link) override
    {
        opened << link;
        return succeed;
    }
    QStringList started;
    QList<QUrl> opened;
    bool succeed = true;
};

// PATH holds only a folder of our own with the given programs in it.
class FakePath {
public:
    explicit FakePath(const QStringList &programs) : m_saved(qgetenv("PATH"))
    {
        for (const QString &name : programs) {
            QFile file(m_dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\n");
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    ~FakePath() { qputenv("PATH", m_saved); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};
} // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void aboutWindow_data();
    void aboutWindow();
    void calculatorIsTheFirstFoundOnPath_data();
    void calculatorIsTheFirstFoundOnPath();
    void chatLinkComesFromTheSetting_data();
    void chatLinkComesFromTheSetting();
    void startedProgramsSeeNoSecrets();
};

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
    Find<QAction>(&window, QStringLiteral("菜单_关于"))->trigger();

    // The opener returns only once the window is gone.
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!window.findChild<QDialog *>());
    QVERIFY(window.isVisible());
    QVERIFY(shop.messages.shown.isEmpty());
}

void NavigationTest::calculatorIsTheFirstFoundOnPath_data()
{
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<QString>("expected"); // empty: nothing started
    QTest::addColumn<bool>("starts");

    QTest::newRow("GNOME first") << QStringList{"xcalc", "kcalc", "gnome-calculator"} << "gnome-calculator" << true;
    QTest::newRow("GTK before plain X") << QStringList{"xcalc", "galculator"} << "galculator" << true;
    QTest::newRow("only plain X") << QStringList{"xcalc"} << "xcalc" << true;
    QTest::newRow("fails to start: silent") << QStringList{"mate-calc"} << "mate-calc" << false;
    QTest::newRow("none: silent") << QStringList{"bc", "calc.exe"} << QString() << true;
}

void NavigationTest::calculatorIsTheFirstFoundOnPath()
{
    QFETCH(QStringList, onPath);
    QFETCH(QString, expected);
    QFETCH(bool, starts);
    TestShop shop;
    RecordingPrograms programs;
    programs.succeed = starts;
    FakePath path(onPath);
    MainWindow window;
    window.show();

    QTest::mouseClick(Find<QPushButton>(&window, QStringLiteral("按钮_计算器")), Qt::LeftButton);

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
    QTest::newRow("no handler: silent") << QByteArray("tencent://message/?uin=10001")
                                        << "tencent://message/?uin=10001" << false;
}

void NavigationTest::chatLinkComesFromTheSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, link);
    QFETCH(bool, opens);
    TestShop shop;
    RecordingPrograms programs;
    programs.succeed = opens;
    if (setting.isEmpty())
        qunsetenv("LANHE_CHAT_LINK");
    else
        qputenv("LANHE_CHAT_LINK", setting);
    MainWindow window;
    window.show();

    Find<QAction>(&window, QStringLiteral("菜单_QQ对话"))->trigger();
    qunsetenv("LANHE_CHAT_LINK");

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
    const QString seen = calculator + ".env";
    {
        QFile script(calculator);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\nexport -p > \"$0.env\"\necho end-of-environment >> \"$0.env\"\n"));
    }
    const QByteArray key = store::DatabasePassword();
    const QByteArray admin = store::AdminDefaultPassword().toUtf8();
    const auto restore = qScopeGuard([&] {
        qputenv("LANHE_DB_PASSWORD", key);
        qputenv("LANHE_ADMIN_DEFAULT_PASSWORD", admin);
        store::TakeSecretsFromEnvironment();
    });
    qputenv("LANHE_DB_PASSWORD", "db-secret-1789");
    qputenv("LANHE_ADMIN_DEFAULT_PASSWORD", "admin-secret-2613");
    store::TakeSecretsFromEnvironment();
    QCOMPARE(store::DatabasePassword(), QByteArray("db-secret-1789"));
    QCOMPARE(store::AdminDefaultPassword(), QString("admin-secret-2613"));

    MainWindow window;
    window.show();
    QTest::mouseClick(Find<QPushButton>(&window, QStringLiteral("按钮_计算器")), Qt::LeftButton);

    QByteArray environment;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QFile file(seen);
            environment = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return environment.contains("end-of-environment");
        }(),
        20000);
    QVERIFY(environment.contains("PATH="));
    for (const char *secret : {"LANHE_DB_PASSWORD", "LANHE_ADMIN_DEFAULT_PASSWORD", "db-secret-1789", "admin-secret-2613"})
        QVERIFY2(!environment.contains(secret), secret);
}

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
