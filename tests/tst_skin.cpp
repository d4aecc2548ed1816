// The skin: the kit's file beside the program, skin 6 applied at the very
// start of the start-up, the forms' texts still inside their controls under
// it, and the program's icon.

#include "TestSupport.h"

#include "core/session/AppState.h"
#include "core/shell/ShellData.h"
#include "core/store/Settings.h"
#include "ui/admin/AlarmThresholdWindow.h"
#include "ui/admin/CompanyInfoWindow.h"
#include "ui/admin/CompanyNameWindow.h"
#include "ui/admin/CustomerDetailsWindow.h"
#include "ui/admin/UserAdminWindow.h"
#include "ui/reports/PurchaseDetailsReportWindow.h"
#include "ui/reports/SalesByPeriodReportWindow.h"
#include "ui/sales/InventoryWindow.h"
#include "ui/sales/PurchaseInWindow.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/LoginWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Skin.h"
#include "ui/shell/SkinKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {
// The kit file's path inside the shop's folder, under the name SkinKitFileName gives.
QString kitPath(const TestShop &shop)
{
    return QDir(shop.folder()).filePath(QString::fromUtf8(SkinKitFileName));
}

// Gives an empty array when the file cannot be opened, so a missing file reads as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat rather than stat reports a link's own mode instead of its target's, so a link to nowhere
// still has a mode. The 07777 mask keeps the permission and special bits and drops the file type;
// -1 means nothing exists at the path.
int modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class SkinTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kitFileIsWrittenWhenMissing();
    void whatIsThereStaysUntouched_data();
    void whatIsThereStaysUntouched();
    void kitRefusesWhatItCannotDraw_data();
    void kitRefusesWhatItCannotDraw();
    void skinComesFirstInTheStartUp();
    void startUpStartsTheWatch();
    void textsFitTheirControls();
    void iconHasEverySize();
};

void SkinTest::initTestCase()
{
    // Runs once before every test slot, so the text-fit checks measure with the application's own
    // font.
    QApplication::setFont(ApplicationFont());
}

void SkinTest::kitFileIsWrittenWhenMissing()
{
    TestShop shop;
    EnsureSkinEngineFile();
    const QByteArray kit = readAll(kitPath(shop));
    QVERIFY(!kit.isEmpty());
    QCOMPARE(kit, readAll(QStringLiteral(":/skinkit/skinkit.dat")));
    // 0600 means only the owner may read and write the file.
    QCOMPARE(modeOf(kitPath(shop)), 0600);
    // Only the kit's file: no leftovers of the writing.
    QCOMPARE(QDir(shop.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // Written once: what the folder holds from then on is kept.
    QFile file(kitPath(shop));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("changed by hand");
    file.close();
    // Applying the skin after the kit exists must leave the file's contents alone.
    ApplySkin(6);
    QCOMPARE(readAll(kitPath(shop)), QByteArray("changed by hand"));
}

void SkinTest::whatIsThereStaysUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("another program's file") << "file";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to nowhere") << "link";
}

// A file of the kit's name is neither read nor replaced, whatever it is;
// nor is anything written through a link of that name.
void SkinTest::whatIsThereStaysUntouched()
{
    QFETCH(QString, kind);
    TestShop shop;
    const QString path = kitPath(shop);
    const QString target = QDir(shop.folder()).filePath(QStringLiteral("elsewhere"));
    // The explicit length keeps the bytes that follow the embedded zero.
    const QByteArray other("MZ\x90\x00 not the kit \xff", 18);
    if (kind == "file" || kind == "empty") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == "file" ? other : QByteArray());
        file.close();
        // These permissions differ from the kit's 0600, so a rewrite with the kit's own mode would
        // show up in the mode check below.
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (kind == "folder") {
        QVERIFY(QDir(shop.folder()).mkdir(QString::fromUtf8(SkinKitFileName)));
    } else {
        // Makes the kit's path a link to a target that does not exist; the check below shows
        // nothing was created through the link.
        QVERIFY(QFile::link(target, path));
    }
    const int mode = modeOf(path);

    ApplySkin(6);

    QCOMPARE(modeOf(path), mode);
    if (kind == "file" || kind == "empty")
        QCOMPARE(readAll(path), kind == "file" ? other : QByteArray());
    QVERIFY(!QFile::exists(target));
    // Even when the kit's file is left as found, the style sheet is still set.
    QVERIFY(!qApp->styleSheet().isEmpty()); // the skin itself applies all the same
}

void SkinTest::kitRefusesWhatItCannotDraw_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<bool>("withPassword");
    QTest::addColumn<int>("hue");
    QTest::addColumn<bool>("attached");

    const QByteArray sheet("QPushButton { color: #123456; }");
    // Only a readable sheet with no password and a hue shift of 0 is attached; each other row
    // changes a single one of these.
    QTest::newRow("a skin") << sheet << false << 0 << true;
    QTest::newRow("no bytes") << QByteArray() << false << 0 << false;
    QTest::newRow("not a skin") << QByteArray("\xff\xfe\x00\x81", 4) << false << 0 << false;
    QTest::newRow("a password") << sheet << true << 0 << false;
    QTest::newRow("a hue shift") << sheet << false << 30 << false;
}

void SkinTest::kitRefusesWhatItCannotDraw()
{
    QFETCH(QByteArray, skin);
    QFETCH(bool, withPassword);
    QFETCH(int, hue);
    QFETCH(bool, attached);
    // A known sheet is set first so a refused attach can be seen to leave it in place; the sheet
    // is cleared afterwards so later tests start without one.
    qApp->setStyleSheet(QStringLiteral("QLabel { color: red; }"));

    QCOMPARE(SkinKit::AttachRes(skin.constData(), skin.size(), withPassword ? "secret" : nullptr, hue, 0, 0), attached);
    QCOMPARE(qApp->styleSheet(), attached ? QString::fromUtf8(skin) : QStringLiteral("QLabel { color: red; }"));
    qApp->setStyleSheet({});
}

// The skin is the start-up's first step: even a database that will not
// open finds the kit's file written and the skin on.
void SkinTest::skinComesFirstInTheStartUp()
{
    TestShop shop;
    App().Database.close();
    // The database file is gone before the main window starts, so the start-up fails with two
    // messages; the kit's file and skin 6 must already be in place by then.
    QVERIFY(QFile::remove(shop.databasePath()));
    qApp->setStyleSheet({});

    MainWindow window;
    QVERIFY(!window.OnMainWindowCreated());

    QCOMPARE(shop.messages.texts(), (QStringList{"数据库文件可能丢失！请联系作者！", "无法连接数据库"}));
    QVERIFY(QFile::exists(kitPath(shop)));
    // The applied sheet must match the resource :/skins/6.qss byte for byte.
    QCOMPARE(qApp->styleSheet().toUtf8(), readAll(QStringLiteral(":/skins/6.qss")));
}

// The watch stays still while the user logs in and runs once the start-up
// has the threshold.
void SkinTest::startUpStartsTheWatch()
{
    TestShop shop;
    MainWindow window;
    auto *watch = window.findChild<QTimer *>(QStringLiteral("时钟_监视库存"));
    QVERIFY(watch);
    bool activeAtLogin = true;
    // The handler runs when the login dialog shows. It records whether the watch timer is running
    // at that moment, then logs in as admin with the default password.
    CheckModal([&](QWidget *login) {
        activeAtLogin = watch->isActive();
        Find<QComboBox>(login, QStringLiteral("组合框_用户名"))->setEditText(QStringLiteral("admin"));
        Find<QLineEdit>(login, QStringLiteral("编辑框_密码"))->setText(store::AdminDefaultPassword());
        QTest::mouseClick(Find<QWidget>(login, QStringLiteral("标签_登陆")), Qt::LeftButton);
    });

    QVERIFY(window.OnMainWindowCreated());
    QVERIFY(!activeAtLogin);
    QVERIFY(watch->isActive());
    // Once logged in, the watch runs with a 1000 ms interval.
    QCOMPARE(watch->interval(), 1000);
}

void SkinTest::textsFitTheirControls()
{
    TestShop shop;
    // The skin is applied before any window is built, so each control is laid out under it.
    ApplySkin(6);
    MainWindow main;
    LoginWindow login;
    AboutWindow about;
    InventoryWindow inventory;
    PurchaseDetailsReportWindow purchaseDetails; // the report windows' date strip and viewer
    SalesByPeriodReportWindow salesByPeriod;
    // The sales window is given the main window and its order list, as the start-up does.
    SalesOutWindow sales(&main, main.orderList());
    PurchaseInWindow purchase;
    UserAdminWindow users;
    CompanyNameWindow companyName;
    CompanyInfoWindow companyInfo;
    AlarmThresholdWindow threshold;
    CustomerDetailsWindow customers;
    for (QWidget *window :
         {static_cast<QWidget *>(&main), static_cast<QWidget *>(&login), static_cast<QWidget *>(&about),
          static_cast<QWidget *>(&inventory), static_cast<QWidget *>(&purchaseDetails),
          static_cast<QWidget *>(&salesByPeriod), static_cast<QWidget *>(&sales), static_cast<QWidget *>(&purchase),
          static_cast<QWidget *>(&users), static_cast<QWidget *>(&companyName), static_cast<QWidget *>(&companyInfo),
          static_cast<QWidget *>(&threshold), static_cast<QWidget *>(&customers)}) {
        // Each window is shown and exposed before its texts are measured, then hidden again before
        // the next one is shown.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        CheckTextsFit(window);
        window->hide();
    }
}

void SkinTest::iconHasEverySize()
{
    // The icon built from the read pictures must offer every listed square size; a failure names
    // the missing size.
    const QList<QSize> sizes = ApplicationIcon(ReadIconPictures().get()).availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

QTEST_MAIN(SkinTest)
#include "tst_skin.moc"
