// The purchase window as the user drives it: typing, clicking 入库 and
// 全部重写, the focus after a refusal, the reset after a stock-in, and the
// rows it leaves in the database.

#include "StartedShop.h"

#include "ui/sales/PurchaseInWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {
// The window, shown and active so that focus moves can be seen.
struct OpenWindow {
    // Held by value, so each test gets a new window; because every test declares it after its
    // TestShop, it is destroyed before the shop that backs it.
    PurchaseInWindow window;
    OpenWindow()
    {
        window.show();
        window.activateWindow();
        // Waits for activation because focused(), enter() and key() all act on
        // QApplication::focusWidget(), which points into the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Looks up a child of the window by the object name the tests use; edit() and combo() do the
    // same with the narrower type.
    QWidget *control(const QString &name) { return Find<QWidget>(&window, name); }
    QLineEdit *edit(const QString &name) { return Find<QLineEdit>(&window, name); }
    QComboBox *combo(const QString &name) { return Find<QComboBox>(&window, name); }
    // The window writes the current stock into this label, for example 10个 after ten of a product
    // in 个, or 等待显示 after a reset.
    QString stockLabel() { return Find<QLabel>(&window, "标签_当前库存显示")->text(); }
    QString text(const QString &name)
    {
        // A combo box answers with its current text and any other name is read as a line edit, so
        // the Inputs list can mix both kinds and still be compared as strings.
        if (auto *c = qobject_cast<QComboBox *>(control(name)))
            return c->currentText();
        return edit(name)->text();
    }
    // Types into a control as the user does, key by key.
    void type(const QString &name, const QString &text)
    {
        // The control gets the focus before typing, so the key presses land in it as the user's
        // own keys would.
        QWidget *target = control(name);
        target->setFocus();
        TypeText(target, text);
    }
    // A real mouse click, which may also move the focus to the button, unlike
    // QAbstractButton::click().
    void click(const QString &name) { QTest::mouseClick(Find<QPushButton>(&window, name), Qt::LeftButton); }
    // Enter on whatever holds the focus, as the keyboard sends it.
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Types into the focused control.
    void typeHere(const QString &text) { TypeText(QApplication::focusWidget(), text); }
    // Lists every entry of a combo box in order, for example {"新五金"} after the keyboard test's
    // first stock-in.
    QStringList items(const QString &name)
    {
        QStringList list;
        for (int i = 0; i < combo(name)->count(); ++i)
            list << combo(name)->itemText(i);
        return list;
    }
    QTreeWidget *variantList() { return Find<QTreeWidget>(&window, "超级列表框1"); }
    // The control of the window that holds the focus (an editable combo
    // box or a date box keeps it in its edit field).
    QString focused() const
    {
        QWidget *w = QApplication::focusWidget();
        // Walks up from the focus widget to the child whose parent is the window itself, so the
        // inner line edit of an editable combo gives the combo's name. Focus outside the window
        // runs the loop to null and yields an empty string.
        while (w && w->parentWidget() != &window)
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
};

// The eight controls that both a successful stock-in and 全部重写 must leave empty; the date box is
// left out because a reset sets it to a date instead of emptying it.
const QStringList Inputs = {"组合框_供货厂商", "组合框_商品名",   "编辑框_规格",     "编辑框_入库数量",
                            "组合框_入库单位", "编辑框_进货价格", "编辑框_零售价格", "编辑框_备注"};
} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name without that suffix.
class PurchaseWindowTest : public QObject {
    Q_OBJECT
private slots:
    void decimalInputRefusesOtherKeys();
    void refusalMovesTheFocus_data();
    void refusalMovesTheFocus();
    void typedUnitIsStoredAsTyped_data();
    void typedUnitIsStoredAsTyped();
    void successResetsTheForm();
    void resetButtonEmptiesWithoutReloading();
    void failedWriteWarnsAndKeepsTheInputs();
    void keyboardAloneReceivesNewThenKnownProduct();
    void enterStepsNeedAProductName_data();
    void enterStepsNeedAProductName();
    void closingRefreshesAnOpenSalesWindow();
    void escapeKeepsTheWindowAndItsInputs_data();
    void escapeKeepsTheWindowAndItsInputs();
};

void PurchaseWindowTest::decimalInputRefusesOtherKeys()
{
    TestShop shop;
    OpenWindow w;
    for (const QString name : {"编辑框_入库数量", "编辑框_进货价格", "编辑框_零售价格"}) {
        // Each key goes in separately. For -1a2.5.x3 the letters a and x and the second dot are
        // refused, which leaves -12.53, so one minus sign and one decimal point get through and a
        // negative value is refused only at stock-in.
        w.type(name, "-1a2.5.x3");
        QCOMPARE(w.text(name), QString("-12.53"));
    }
    // 规格 is free text, so the same kinds of keys all stay.
    w.type("编辑框_规格", "M6.5x");
    QCOMPARE(w.text("编辑框_规格"), QString("M6.5x"));
}

void PurchaseWindowTest::refusalMovesTheFocus_data()
{
    // Each row breaks one rule and names the control that should receive the focus; the other
    // fields hold acceptable values, and the last row also leaves the purchase price empty.
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no product") << ""
                                << "3"
                                << "1"
                                << "2"
                                << "组合框_商品名";
    QTest::newRow("empty quantity") << "螺丝"
                                    << ""
                                    << "1"
                                    << "2"
                                    << "编辑框_入库数量";
    QTest::newRow("zero quantity") << "螺丝"
                                   << "0"
                                   << "1"
                                   << "2"
                                   << "编辑框_入库数量";
    QTest::newRow("negative purchase price") << "螺丝"
                                             << "3"
                                             << "-1"
                                             << "2"
                                             << "编辑框_进货价格";
    QTest::newRow("negative retail price") << "螺丝"
                                           << "3"
                                           << ""
                                           << "-0.5"
                                           << "编辑框_零售价格";
}

void PurchaseWindowTest::refusalMovesTheFocus()
{
    QFETCH(QString, product);
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, price);
    QFETCH(QString, focus);

    TestShop shop;
    OpenWindow w;
    // A supplier that is not yet registered, so the checks after the click can see that it was
    // added even though the stock-in is refused.
    w.type("组合框_供货厂商", "新供货商");
    w.type("组合框_商品名", product);
    w.type("编辑框_入库数量", quantity);
    w.type("编辑框_进货价格", cost);
    w.type("编辑框_零售价格", price);
    w.type("编辑框_备注", "备注");
    w.click("按钮_入库");

    QCOMPARE(w.focused(), focus);
    // A refusal shows no message box. The moved focus is its only sign, and neither 库存表 nor 进货表
    // gains a row.
    QVERIFY(shop.messages.shown.isEmpty());
    QCOMPARE(shop.count("库存表"), 0);
    QCOMPARE(shop.count("进货表"), 0);
    // The supplier is registered before the checks, and the inputs stay.
    QCOMPARE(shop.scalar("select [供货商名称] from [供货商]").toString(), QString("新供货商"));
    QCOMPARE(w.text("编辑框_入库数量"), quantity);
    QCOMPARE(w.text("编辑框_备注"), QString("备注"));
}

void PurchaseWindowTest::typedUnitIsStoredAsTyped_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("a listed unit") << "箱";
    QTest::newRow("a unit not in the list") << "打";
}

void PurchaseWindowTest::typedUnitIsStoredAsTyped()
{
    QFETCH(QString, unit);
    TestShop shop;
    OpenWindow w;
    // Only a product and a quantity are filled in; supplier, prices and remark stay empty, and the
    // stock-in still succeeds.
    w.type("组合框_商品名", "手套");
    w.type("编辑框_入库数量", "2");
    // Typed into the editable unit box, so 打, which the list does not offer, is kept as text.
    w.type("组合框_入库单位", unit);
    w.click("按钮_入库");

    QCOMPARE(shop.messages.lastText(), QString("入库成功！"));
    // The same typed unit lands in both the stock row and the purchase row.
    QCOMPARE(shop.scalar("select [单位] from [库存表]").toString(), unit);
    QCOMPARE(shop.scalar("select [单位] from [进货表]").toString(), unit);
}

void PurchaseWindowTest::successResetsTheForm()
{
    TestShop shop;
    OpenWindow w;
    // The date is moved off its initial value so the reset after the success can be seen putting
    // it back.
    Find<QDateEdit>(&w.window, "日期框_入库日期")->setDate(QDate(2026, 5, 1));
    w.type("组合框_供货厂商", "华东五金");
    w.type("组合框_商品名", "螺丝");
    w.type("编辑框_规格", "M6");
    w.type("编辑框_入库数量", "10");
    w.type("组合框_入库单位", "个");
    w.type("编辑框_进货价格", "0.5");
    w.type("编辑框_零售价格", "0.8");
    w.type("编辑框_备注", "首批");
    w.click("按钮_入库");

    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].text, QString("入库成功！"));
    QCOMPARE(shop.messages.shown[0].flags, Box::Information);
    QCOMPARE(shop.messages.shown[0].title, QString("提示！"));
    // The four columns are joined with || so that one query checks them all: the date is stored as
    // 2026-05-01 and the quantity as 10.
    QCOMPARE(shop.scalar("select [日期]||'|'||[供货商]||'|'||[进货数量]||'|'||[备注] from [进货表]").toString(),
             QString("2026-05-01|华东五金|10|首批"));

    for (const QString &name : Inputs)
        QVERIFY2(w.text(name).isEmpty(), qPrintable(name));
    // The date returns to 2026-05-15, the same date the 全部重写 test expects after a reset, and not
    // the 2026-05-01 the stock-in used.
    QCOMPARE(Find<QDateEdit>(&w.window, "日期框_入库日期")->date(), QDate(2026, 5, 15));
    QCOMPARE(w.stockLabel(), QString("等待显示"));
    QCOMPARE(w.focused(), QString("组合框_商品名"));
}

void PurchaseWindowTest::resetButtonEmptiesWithoutReloading()
{
    TestShop shop;
    OpenWindow w;
    // Added after the window has loaded its supplier list, so its absence afterwards shows that
    // the reset did not reload the lists.
    shop.exec("insert into [供货商] ([供货商名称]) values ('后来的供货商')");
    Find<QDateEdit>(&w.window, "日期框_入库日期")->setDate(QDate(2026, 5, 1));
    for (const QString &name : Inputs)
        w.type(name, "1");
    // The stock label is filled by hand so that its return to 等待显示 is a visible change.
    Find<QLabel>(&w.window, "标签_当前库存显示")->setText("5个");
    w.control("编辑框_备注")->setFocus();

    // QAbstractButton::click() presses the button without moving the focus to it, so the check
    // below can see that the reset leaves the focus on 备注.
    Find<QPushButton>(&w.window, "按钮_全部重写")->click();

    for (const QString &name : Inputs)
        QVERIFY2(w.text(name).isEmpty(), qPrintable(name));
    QCOMPARE(Find<QDateEdit>(&w.window, "日期框_入库日期")->date(), QDate(2026, 5, 15));
    QCOMPARE(w.stockLabel(), QString("等待显示"));
    QCOMPARE(w.focused(), QString("编辑框_备注"));
    // findText returns -1 because the supplier inserted after opening is not offered.
    QCOMPARE(w.combo("组合框_供货厂商")->findText("后来的供货商"), -1);
    QCOMPARE(shop.count("进货表"), 0);
}

void PurchaseWindowTest::failedWriteWarnsAndKeepsTheInputs()
{
    TestShop shop;
    // An existing product with 5 in stock, so the test can see that the failed stock-in leaves it
    // unchanged.
    shop.addProduct("螺丝", "", "", 5, "", "");
    // An SQLite trigger that aborts every insert into 进货表, so the purchase row is the write that
    // fails; QVERIFY checks that the trigger was created.
    QVERIFY(shop.exec("create trigger [拒绝] before insert on [进货表] begin select raise(abort,'拒绝'); end"));
    OpenWindow w;
    w.type("组合框_商品名", "螺丝");
    w.type("编辑框_入库数量", "2.5");
    w.click("按钮_入库");

    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].text, QString("写入库存失败！"));
    QCOMPARE(shop.messages.shown[0].flags, Box::Warning);
    QCOMPARE(shop.messages.shown[0].title, QString("警告！"));
    // The stock is still 5.0 and not 7.5, so the stock change does not stay behind when the
    // purchase row cannot be written.
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 5.0);
    QCOMPARE(w.text("组合框_商品名"), QString("螺丝"));
    QCOMPARE(w.text("编辑框_入库数量"), QString("2.5"));
}

// A first stock-in with supplier and product both new, then the same
// product again, with nothing but the keyboard.
void PurchaseWindowTest::keyboardAloneReceivesNewThenKnownProduct()
{
    TestShop shop;
    OpenWindow w;
    // Tab goes through the day's parts, then on to the supplier.
    QCOMPARE(w.focused(), QString("日期框_入库日期"));
    for (int i = 0; i < 3; ++i)
        w.key(Qt::Key_Tab);
    QCOMPARE(w.focused(), QString("组合框_供货厂商"));
    w.typeHere("新五金");
    // Enter on the supplier moves on to the product name without needing a product.
    w.enter();
    QCOMPARE(w.focused(), QString("组合框_商品名"));

    // A name that no product has: Enter turns the search off, looks it up
    // and takes the user on to a new product's 规格.
    w.typeHere("新螺丝");
    w.enter();
    QVERIFY(!Find<QCheckBox>(&w.window, "选择框1")->isChecked());
    // 没有库存 marks a product the database does not have yet.
    QCOMPARE(w.stockLabel(), QString("没有库存"));
    QCOMPARE(w.focused(), QString("编辑框_规格"));
    w.typeHere("M6");
    w.enter();
    QCOMPARE(w.focused(), QString("编辑框_入库数量"));
    w.typeHere("10");
    w.enter();
    QCOMPARE(w.focused(), QString("组合框_入库单位")); // no unit yet
    w.typeHere("个");
    w.enter();
    QCOMPARE(w.focused(), QString("编辑框_进货价格"));
    w.typeHere("0.5");
    w.enter();
    QCOMPARE(w.focused(), QString("编辑框_零售价格"));
    w.typeHere("0.8");
    w.enter();
    QCOMPARE(w.focused(), QString("编辑框_备注"));
    w.typeHere("首批");
    w.enter();
    // Enter in 备注 stops on the button, and the next Enter presses it.
    QCOMPARE(w.focused(), QString("按钮_入库"));
    w.enter();

    QCOMPARE(shop.messages.texts(), QStringList({"入库成功！"}));
    QCOMPARE(shop.scalar("select [供货商名称] from [供货商]").toString(), QString("新五金"));
    // One stock row holds everything typed; 库存量 reads back as 10.0.
    QCOMPARE(shop.scalar("select [商品名称]||'|'||[规格]||'|'||[单位]||'|'||[库存量]||'|'||[进价]||'|'||[售价] "
                         "from [库存表]")
                 .toString(),
             QString("新螺丝|M6|个|10.0|0.5|0.8"));
    QCOMPARE(shop.count("进货表"), 1);
    // The lists offer what was just registered.
    QCOMPARE(w.items("组合框_供货厂商"), QStringList({"新五金"}));
    // A product entry shows the name with 规格 and 单位 in brackets: 新螺丝[M6/个].
    QCOMPARE(w.items("组合框_商品名"), QStringList({"新螺丝[M6/个]"}));
    QCOMPARE(w.focused(), QString("组合框_商品名"));

    // The same product again: its name shows its one variant, which the
    // keyboard picks from the variant list.
    w.typeHere("新螺丝");
    w.enter();
    // Entering a name that has variants shows the variant list, here with its single M6 row.
    QVERIFY(w.variantList()->isVisible());
    QCOMPARE(w.variantList()->topLevelItemCount(), 1);
    // Two Tabs take the focus from the product name to the list.
    w.key(Qt::Key_Tab);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.focused(), QString("超级列表框1"));
    w.key(Qt::Key_Space);
    // QTRY_COMPARE polls while events are processed, because the focus reaches 入库数量 only after the
    // pick is handled.
    QTRY_COMPARE(w.focused(), QString("编辑框_入库数量"));
    QVERIFY(!w.variantList()->isVisible());
    // Picking the variant fills 规格, the unit and both prices from the stored product, and the
    // stock label shows its 10.
    QCOMPARE(w.text("编辑框_规格"), QString("M6"));
    QCOMPARE(w.text("组合框_入库单位"), QString("个"));
    QCOMPARE(w.text("编辑框_进货价格"), QString("0.5"));
    QCOMPARE(w.text("编辑框_零售价格"), QString("0.8"));
    QCOMPARE(w.stockLabel(), QString("10个"));
    w.typeHere("2.5");
    w.enter();
    QCOMPARE(w.focused(), QString("编辑框_进货价格")); // the unit came with the product
    // These three Enters walk through 进货价格, 零售价格 and 备注, keeping the filled prices, and stop on
    // 按钮_入库.
    w.enter();
    w.enter();
    w.enter();
    QCOMPARE(w.focused(), QString("按钮_入库"));
    w.enter();

    QCOMPARE(shop.messages.texts(), QStringList({"入库成功！", "入库成功！"}));
    QCOMPARE(shop.count("库存表"), 1);
    // Still one stock row, now holding 10 + 2.5 = 12.5.
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 12.5);
    QCOMPARE(shop.count("进货表"), 2);
    // The second purchase row has an empty supplier, because the reset after the first stock-in
    // emptied the supplier box and nothing was typed there again.
    QCOMPARE(shop.scalar("select [供货商]||'|'||[进货数量] from [进货表] where rowid=2").toString(), QString("|2.5"));
}

void PurchaseWindowTest::enterStepsNeedAProductName_data()
{
    // field is where Enter is pressed and next is where the focus must end; product and unit are
    // set as edit text beforehand.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("next");
    const QStringList fields = {"编辑框_规格",     "编辑框_入库数量", "组合框_入库单位",
                                "编辑框_进货价格", "编辑框_零售价格", "编辑框_备注"};
    // With no product name, Enter in any of these six fields leaves the focus where it is.
    for (const QString &field : fields)
        QTest::newRow(qPrintable(field + " without a product")) << field << ""
                                                                << "" << field;
    // A single space counts as a product name, so 规格 moves on.
    QTest::newRow("a blank is a name") << "编辑框_规格"
                                       << " "
                                       << ""
                                       << "编辑框_入库数量";
    // From 入库数量, Enter stops in the unit box only while that box is empty; with 箱 given it goes
    // straight to 进货价格.
    QTest::newRow("quantity, unit empty") << "编辑框_入库数量"
                                          << "螺丝"
                                          << ""
                                          << "组合框_入库单位";
    QTest::newRow("quantity, unit given") << "编辑框_入库数量"
                                          << "螺丝"
                                          << "箱"
                                          << "编辑框_进货价格";
    QTest::newRow("unit") << "组合框_入库单位"
                          << "螺丝"
                          << "箱"
                          << "编辑框_进货价格";
    // Enter in 备注 moves to the button without pressing it, which the empty 进货表 confirms.
    QTest::newRow("remark") << "编辑框_备注"
                            << "螺丝"
                            << ""
                            << "按钮_入库";
    // The supplier step moves on to the product name even with no product.
    QTest::newRow("supplier without a product") << "组合框_供货厂商"
                                                << ""
                                                << ""
                                                << "组合框_商品名";
}

void PurchaseWindowTest::enterStepsNeedAProductName()
{
    QFETCH(QString, field);
    QFETCH(QString, product);
    QFETCH(QString, unit);
    QFETCH(QString, next);
    TestShop shop;
    OpenWindow w;
    // setEditText fills the boxes without key events, so the Enter below is the only key sent.
    w.combo("组合框_商品名")->setEditText(product);
    w.combo("组合框_入库单位")->setEditText(unit);
    // A supplier is always filled in, so the supplier row tests only the missing product.
    w.combo("组合框_供货厂商")->setEditText("华东五金");
    w.control(field)->setFocus();
    w.enter();
    QCOMPARE(w.focused(), next);
    QCOMPARE(shop.count("进货表"), 0);
}

void PurchaseWindowTest::closingRefreshesAnOpenSalesWindow()
{
    // StartedShop brings up the program with its sales-out window open; its two fields then get
    // text that is never saved.
    StartedShop started;
    SalesOutWindow *sales = started.sales();
    QVERIFY(sales);
    Find<QLineEdit>(sales, "编辑框_备注")->setText("未存");
    Find<QLineEdit>(sales, "编辑框_出库数量")->setText("3");
    {
        OpenWindow w;
        // The purchase window opens 400 pixels to the left of the sales-out window.
        QCOMPARE(w.window.pos(), sales->pos() - QPoint(400, 0));
        w.type("组合框_商品名", "手套");
        w.type("编辑框_入库数量", "2");
        w.click("按钮_入库");
        // reject() closes the window, and leaving the block then destroys it.
        w.window.reject();
    }
    // The unsaved text is gone and the sales-out product list now starts with the product just
    // stocked in, so closing the purchase window refreshed the sales-out window.
    QCOMPARE(Find<QLineEdit>(sales, "编辑框_备注")->text(), QString());
    QCOMPARE(Find<QLineEdit>(sales, "编辑框_出库数量")->text(), QString());
    QCOMPARE(Find<QComboBox>(sales, "组合框_商品名")->itemText(0), QString("手套"));
}

void PurchaseWindowTest::escapeKeepsTheWindowAndItsInputs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("listOpen"); // typing drops the combo's list down
    QTest::newRow("new supplier") << "组合框_供货厂商"
                                  << "新供货商" << false;
    // Typing 华 matches the registered 华东五金, so only this row opens a list; the other texts match
    // nothing.
    QTest::newRow("supplier list open") << "组合框_供货厂商"
                                        << "华" << true;
    QTest::newRow("new product") << "组合框_商品名"
                                 << "新货" << false;
    QTest::newRow("quantity") << "编辑框_入库数量"
                              << "3" << false;
    QTest::newRow("remark") << "编辑框_备注"
                            << "第二批" << false;
}

// Escape out of habit, once or twice: an open list closes, the window and
// what was typed stay.
void PurchaseWindowTest::escapeKeepsTheWindowAndItsInputs()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, listOpen);
    TestShop shop;
    // Registered before the window opens, so the supplier box has an entry for 华 to match.
    shop.exec("insert into [供货商] ([供货商名称]) values ('华东五金')");
    OpenWindow w;
    // A second input, typed first, that must also survive the Escapes.
    w.type("编辑框_进货价格", "12");
    w.type(field, text);
    QCOMPARE(QApplication::activePopupWidget() != nullptr, listOpen);
    // While a list is open, Escape goes to the popup's focus widget and closes the list; otherwise
    // it goes to the focused control. processEvents lets the popup finish closing before the
    // check.
    for (int i = 0; i < 2; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup->focusWidget() : QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
    }
    // Neither Escape closed the dialog.
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.text(field), text);
    QCOMPARE(w.text("编辑框_进货价格"), QString("12"));
}

// QTEST_MAIN supplies main() with a QApplication, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PurchaseWindowTest)
#include "tst_purchasewindow.moc"
