// Line breaks and tabs in one-line boxes: what a paste from a spreadsheet,
// a drop or an input method brings into each box of the windows, and the
// stock-in of a pasted product name.

#include "StartedShop.h"

#include "ui/admin/AlarmThresholdWindow.h"
#include "ui/admin/CompanyInfoWindow.h"
#include "ui/admin/CompanyNameWindow.h"
#include "ui/admin/CustomerDetailsWindow.h"
#include "ui/admin/UserAdminWindow.h"
#include "ui/reports/SalesListWindow.h"
#include "ui/sales/InventoryWindow.h"
#include "ui/sales/PurchaseInWindow.h"
#include "ui/shell/LoginWindow.h"
#include "ui/widgets/OneLineInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {
// A window as its menu opens it, shown; the sales-out window is the one
// the started program shows.
std::unique_ptr<QWidget> Open(const QString &window)
{
    // A name with no entry here, such as "销售出库", leaves opened null. The caller then uses the
    // sales-out window that the started shop shows.
    std::unique_ptr<QWidget> opened;
    if (window == "进货入库")
        opened = std::make_unique<PurchaseInWindow>();
    else if (window == "库存管理")
        opened = std::make_unique<InventoryWindow>();
    else if (window == "用户管理")
        opened = std::make_unique<UserAdminWindow>();
    else if (window == "单位名称")
        opened = std::make_unique<CompanyNameWindow>();
    else if (window == "公司信息")
        opened = std::make_unique<CompanyInfoWindow>();
    else if (window == "客户资料")
        opened = std::make_unique<CustomerDetailsWindow>();
    else if (window == "报警下限")
        opened = std::make_unique<AlarmThresholdWindow>();
    else if (window == "销售清单")
        opened = std::make_unique<SalesListWindow>();
    else if (window == "登录")
        opened = std::make_unique<LoginWindow>(LoginWindow::FormOnly{});
    if (opened)
        opened->show();
    return opened;
}

// The edit field the text goes into: the box itself, or a combo box's.
QLineEdit *EditField(QWidget *control)
{
    // A combo box's edit field is its line edit. Any widget that is neither a combo box nor a line
    // edit gives null.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

// Puts `text` into `control` the way `route` names: Ctrl+V of the real
// clipboard, a drop, or an input method's commit.
void Bring(QWidget *control, const QString &route, const QString &text)
{
    // Focus first, so that Ctrl+V and the input method reach the box the way they would from the
    // keyboard.
    control->activateWindow();
    control->setFocus();
    QLineEdit *field = EditField(control);
    if (route == "paste") {
        // Uses the real system clipboard, so its contents are replaced.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    } else if (route == "drop") {
        QMimeData data;
        data.setText(text);
        // A point near the right edge and halfway down, inside the field, where the drop lands.
        const QPointF at(field->width() - 2, field->height() / 2);
        // A drag enter comes before the drop, as it does in a real drag.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
    } else {
        // A commit with no preedit text, like an input method finishing a word.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }
    // Lets any queued handling finish before the caller reads the box.
    QCoreApplication::processEvents();
}
} // namespace

class OneLineInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneLineForm_data();
    void oneLineForm();
    void everyBoxTakesOneLine_data();
    void everyBoxTakesOneLine();
    void pastedNameReceivesIntoTheSameProduct();
    void programWritesAreHeldTooAndOwnRestrictionsStay();
    void textWrittenBeforeTheWindowShowsIsJoined();
};

// As the program's main does.
void OneLineInputTest::initTestCase()
{
    // Installed once, before every test case, so each box made later gets the one-line handling.
    KeepTextBoxesOnOneLine();
}

// caret is a position in the raw text and movedCaret is where it lands in the joined line. For
// "北京市\r\n朝阳区\n\n建国路", each run of breaks becomes one space, so 13 becomes 11. Breaks at either
// end are dropped, while spaces are kept.
void OneLineInputTest::oneLineForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("movedCaret");
    QTest::newRow("spreadsheet cell") << "胶带\n" << 3 << "胶带" << 2;
    QTest::newRow("Windows line end") << "胶带\r\n" << 4 << "胶带" << 2;
    QTest::newRow("row of cells") << "胶带\tM6\t卷\n" << 8 << "胶带 M6 卷" << 7;
    QTest::newRow("lines joined") << "北京市\r\n朝阳区\n\n建国路" << 13 << "北京市 朝阳区 建国路" << 11;
    QTest::newRow("breaks before the text") << "\n\t螺丝" << 4 << "螺丝" << 2;
    QTest::newRow("pasted into the middle") << "螺a\nb丝" << 4 << "螺a b丝" << 4;
    QTest::newRow("caret after a break inside") << "a\nb" << 2 << "a b" << 2;
    QTest::newRow("other line separators") << QString("a\u2028b\u2029c\u0085d\ve\ff") << 0 << "a b c d e f" << 0;
    QTest::newRow("only breaks") << "\r\n\t" << 3 << "" << 0;
    QTest::newRow("blanks are kept") << " 螺丝  M6 " << 3 << " 螺丝  M6 " << 3;
}

void OneLineInputTest::oneLineForm()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, line);
    QFETCH(int, movedCaret);
    QCOMPARE(OneLine(text), line);
    // Passing a caret changes only the caret, not the line. In "a\nb" the caret after the break,
    // at 2, stays at 2, just after the space.
    QCOMPARE(OneLine(text, &caret), line);
    QCOMPARE(caret, movedCaret);
}

void OneLineInputTest::everyBoxTakesOneLine_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Numbers end in a Windows line end, so the numeric boxes must accept the joined text.
    const QString cell = "胶带\n";
    const QString number = "12.5\r\n";
    auto row = [](const char *window, const char *box, const char *route, const QString &text, const QString &shown) {
        QTest::addRow("%s %s, %s", window, box, route) << window << box << route << text << shown;
    };
    row("销售出库", "组合框_提货厂商", "paste", "老王\t五金店\n", "老王 五金店");
    row("销售出库", "组合框_商品名", "paste", cell, "胶带");
    row("销售出库", "组合框_商品名", "input method", cell, "胶带");
    row("销售出库", "编辑框_出库数量", "paste", number, "12.5");
    row("销售出库", "编辑框_售价", "paste", number, "12.5");
    row("销售出库", "编辑框_备注", "paste", "送货\r\n上门\n", "送货 上门");
    row("进货入库", "组合框_供货厂商", "paste", "华东五金\n", "华东五金");
    row("进货入库", "组合框_商品名", "paste", cell, "胶带");
    row("进货入库", "编辑框_规格", "paste", "M6\n", "M6");
    row("进货入库", "编辑框_入库数量", "paste", number, "12.5");
    row("进货入库", "组合框_入库单位", "paste", "卷\n", "卷");
    row("进货入库", "编辑框_进货价格", "paste", number, "12.5");
    row("进货入库", "编辑框_零售价格", "paste", number, "12.5");
    row("进货入库", "编辑框_备注", "paste", "首批\n", "首批");
    row("进货入库", "编辑框_备注", "drop", "首批\n到货\n", "首批 到货");
    row("库存管理", "编辑框_商品名称", "paste", cell, "胶带");
    row("库存管理", "编辑框_商品名称", "drop", cell, "胶带");
    row("库存管理", "编辑框_规格", "paste", "M6\n", "M6");
    row("库存管理", "编辑框_单位", "paste", "卷\n", "卷");
    row("库存管理", "编辑框_库存量", "paste", number, "12.5");
    row("库存管理", "编辑框_进价", "paste", number, "12.5");
    row("库存管理", "编辑框_零售价", "paste", number, "12.5");
    row("用户管理", "编辑框_用户名", "paste", "收银员\n", "收银员");
    row("用户管理", "编辑框_密码", "paste", "1234\n", "1234");
    row("用户管理", "编辑框_确认密码", "paste", "1234\n", "1234");
    row("单位名称", "编辑框_单位名称", "paste", "岚禾商店\n", "岚禾商店");
    row("公司信息", "编辑框_信息1", "paste", "地址：\t北京市\n", "地址： 北京市");
    row("公司信息", "编辑框_信息2", "input method", "电话：\n010-1234\n", "电话： 010-1234");
    row("客户资料", "编辑框_地址", "paste", "北京市\r\n朝阳区\n", "北京市 朝阳区");
    row("客户资料", "编辑框_电话", "paste", "13800138000\r\n", "13800138000");
    row("报警下限", "编辑框_报警下限", "paste", "5\n", "5");
    row("销售清单", "组合框_订单号", "paste", "12\n", "12");
    row("登录", "组合框_用户名", "paste", "admin\n", "admin");
    row("登录", "编辑框_密码", "paste", "5729\n", "5729");
}

void OneLineInputTest::everyBoxTakesOneLine()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    StartedShop started;
    QVERIFY(started.started);
    const std::unique_ptr<QWidget> opened = Open(window);
    // Windows that Open does not make are the sales-out window of the started shop.
    QWidget *holder = opened ? opened.get() : static_cast<QWidget *>(started.sales());
    QWidget *control = Find<QWidget>(holder, box);
    QLineEdit *field = EditField(control);
    QVERIFY(field);
    // A disabled box would refuse the text, and the comparison would then prove nothing.
    QVERIFY(field->isEnabled());
    // Cleared, so the shown text comes only from what was brought.
    field->clear();

    Bring(control, route, text);

    QCOMPARE(field->text(), shown);
}

// Receiving a pasted "胶带\n" adds to the 胶带 the stock already holds,
// instead of making a second one that no search finds again.
void OneLineInputTest::pastedNameReceivesIntoTheSameProduct()
{
    TestShop shop;
    // The product starts with 5 in stock, so receiving 3 must give 8 on the same row.
    const int tape = shop.addProduct("胶带", "", "卷", 5, "1", "2");
    PurchaseInWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *product = Find<QComboBox>(&window, "组合框_商品名");

    // Exact lookup: the pasted name finds its product.
    Find<QCheckBox>(&window, "选择框1")->setChecked(false);
    Bring(product, "paste", "胶带\n");
    QCOMPARE(product->currentText(), QString("胶带"));
    auto *variants = Find<QTreeWidget>(&window, "超级列表框1");
    QVERIFY(variants->isVisible());
    QCOMPARE(variants->topLevelItemCount(), 1);
    QCOMPARE(Find<QLabel>(&window, "标签_当前库存显示")->text(), QString("等待显示"));

    Find<QLineEdit>(&window, "编辑框_入库数量")->setFocus();
    TypeText(Find<QLineEdit>(&window, "编辑框_入库数量"), "3");
    Find<QComboBox>(&window, "组合框_入库单位")->setEditText("卷");
    Find<QLineEdit>(&window, "编辑框_进货价格")->setText("1");
    Find<QLineEdit>(&window, "编辑框_零售价格")->setText("2");
    QTest::mouseClick(Find<QPushButton>(&window, "按钮_入库"), Qt::LeftButton);

    QCOMPARE(shop.messages.texts(), QStringList{"入库成功！"});
    // Still one stock row, so the pasted name did not create a second product.
    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(shop.scalar("select [库存量] from [库存表] where [编号]=?", {tape}).toDouble(), 8.0);
    QCOMPARE(shop.scalar("select [商品名称] from [进货表]").toString(), QString("胶带"));
    // instr with char(10) finds a line feed. No name in either table may contain one.
    QCOMPARE(shop.scalar("select count(*) from [库存表],[进货表] where instr([库存表].[商品名称],char(10)) "
                         "or instr([进货表].[商品名称],char(10))")
                 .toInt(),
             0);
}

// What the program writes into a box is one line too (a name stored with
// a break before, shown again), and a box's own restriction applies to the
// joined text: two numbers on two lines are no number.
void OneLineInputTest::programWritesAreHeldTooAndOwnRestrictionsStay()
{
    TestShop shop;
    InventoryWindow window;
    window.show();
    auto *name = Find<QLineEdit>(&window, "编辑框_商品名称");
    auto *stock = Find<QLineEdit>(&window, "编辑框_库存量");
    // setText from code goes through the same joining as a paste.
    name->setText("胶带\n");
    QCOMPARE(name->text(), QString("胶带"));

    stock->setText("7");
    // "1\n2" joins to "1 2", which is no number, so the box keeps 7. "x\n" joins to "x" and is
    // refused the same way.
    Bring(stock, "paste", "1\n2");
    QCOMPARE(stock->text(), QString("7"));
    Bring(stock, "paste", "x\n");
    QCOMPARE(stock->text(), QString("7"));

    // A validator the window sets later is kept, behind the one-line form.
    auto *spec = Find<QLineEdit>(&window, "编辑框_规格");
    // Set after the window was built. The joining runs first and this validator then judges the
    // result: "M6" passes and "螺丝" is refused.
    spec->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Z0-9]*"), spec));
    spec->clear();
    Bring(spec, "paste", "M6\n");
    QCOMPARE(spec->text(), QString("M6"));
    Bring(spec, "paste", "螺丝");
    QCOMPARE(spec->text(), QString("M6"));
}

// A window fills its boxes in its constructor, before any box is caught:
// a stored line with a break shows joined, and saving writes it so.
void OneLineInputTest::textWrittenBeforeTheWindowShowsIsJoined()
{
    TestShop shop;
    // The stored first line has a Windows break inside it, which the window must show joined.
    QVERIFY(shop.exec("insert into [单位名称]([单位名称],[信息1],[信息2]) values (?,?,?)",
                      {"岚禾商店", "地址：\r\n北京市", "电话：010-1234"}));
    App().CompanyName = "岚禾商店";
    CompanyInfoWindow window;
    window.show();
    QCOMPARE(Find<QLineEdit>(&window, "编辑框_信息1")->text(), QString("地址： 北京市"));
    QCOMPARE(Find<QLineEdit>(&window, "编辑框_信息2")->text(), QString("电话：010-1234"));

    // Saving writes back the joined text, so the break is gone from the database as well.
    QTest::mouseClick(Find<QPushButton>(&window, "按钮1"), Qt::LeftButton);
    QCOMPARE(shop.messages.texts(), QStringList{"更新成功！"});
    QCOMPARE(shop.scalar("select [信息1] from [单位名称]").toString(), QString("地址： 北京市"));
}

QTEST_MAIN(OneLineInputTest)
#include "tst_onelineinput.moc"
