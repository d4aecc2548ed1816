// The product picker (search mode, exact mode, picks from either list, the
// stock label, the picker state; the sales window's rules and the purchase
// window's) and the customer picker.

#include "StartedShop.h"

#include "app/AppState.h"
#include "sales/BalloonTip.h"
#include "sales/EntryComboBox.h"
#include "sales/ProductPicker.h"
#include "store/NumberText.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {
const QString SearchSwitchTip = "商品名称的检索开关（勾选后可实现在检索模式下输入数据）！";

QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Highlights the row in the open list with the arrow keys and takes it
// with Enter, as the user does; the list reports its closing after that.
void ChooseItem(QComboBox *combo, int row)
{
    if (!combo->view()->isVisible())
        combo->showPopup();
    for (int i = 0; i <= row; ++i)
        QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

void SelectVariant(QTreeWidget *list, int row)
{
    const QRect cell = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
}

void PressEnter(QWidget *target)
{
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The sales window's controls, by their names.
struct SalesLine {
    explicit SalesLine(SalesOutWindow *w)
        : window(w), product(Find<EntryComboBox>(w, "组合框_商品名")), searchSwitch(Find<QCheckBox>(w, "选择框1")),
          variants(Find<QTreeWidget>(w, "超级列表框1")), stock(Find<QLabel>(w, "标签_当前库存显示")),
          spec(Find<QLineEdit>(w, "编辑框_规格")), unit(Find<QComboBox>(w, "组合框_出库单位")),
          quantity(Find<QLineEdit>(w, "编辑框_出库数量")), price(Find<QLineEdit>(w, "编辑框_售价")),
          amount(Find<QLineEdit>(w, "编辑框_总金额")), remark(Find<QLineEdit>(w, "编辑框_备注"))
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        product->setFocus();
    }
    void type(const QString &text) { TypeText(product->lineEdit(), text); }
    void fillLine(const QString &text)
    {
        spec->setText(text);
        unit->setEditText(text);
        quantity->setText("3");
        price->setText(text);
        amount->setText(text);
        remark->setText(text);
    }

    SalesOutWindow *window;
    EntryComboBox *product;
    QCheckBox *searchSwitch;
    QTreeWidget *variants;
    QLabel *stock;
    QLineEdit *spec;
    QComboBox *unit;
    QLineEdit *quantity;
    QLineEdit *price;
    QLineEdit *amount;
    QLineEdit *remark;
};

// A shop with screws in two sizes, apples, apple juice and bananas.
struct Products {
    int screwM6 = 0, screwM8 = 0, apple = 0, juice = 0;
    void add(TestShop &shop, double screwStock = 10)
    {
        screwM6 = shop.addProduct("螺丝", "M6", "个", screwStock, "1.5", "2.5");
        screwM8 = shop.addProduct("螺丝", "M8", "盒", 0, "3", "4");
        apple = shop.addProduct("苹果", "大", "斤", 20, "4", "6");
        juice = shop.addProduct("苹果汁", "", "", 5, "2", "3");
        shop.addProduct("香蕉", "", "把", 7, "1", "2");
    }
};

// A window of the purchase kind: the picker's second instance, over
// controls named as in the purchase window.
struct PurchaseHost {
    QWidget window;
    EntryComboBox *product = new EntryComboBox(&window);
    QCheckBox *searchSwitch = new QCheckBox(&window);
    BalloonTip *tip = new BalloonTip(&window);
    QTreeWidget *variants = new QTreeWidget(&window);
    QLabel *stock = new QLabel(&window);
    QLineEdit *spec = new QLineEdit(&window);
    EntryComboBox *unit = new EntryComboBox(&window);
    QLineEdit *quantity = new QLineEdit(&window);
    QLineEdit *cost = new QLineEdit(&window);
    QLineEdit *retail = new QLineEdit(&window);
    int linesCleared = 0;
    ProductPicker *picker;

    PurchaseHost()
    {
        searchSwitch->setChecked(true);
        variants->setColumnCount(3);
        variants->hide();
        ProductPickerControls controls{product, searchSwitch, tip, variants, stock, spec, unit, quantity, retail, cost};
        picker = new ProductPicker(controls, ProductPickerRules::ForPurchase([this] { ++linesCleared; }), &window);
        picker->LoadProductList();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        product->setFocus();
    }
};
} // namespace

class PickersTest : public QObject {
    Q_OBJECT
private slots:
    void productItemsNameTheirVariant();
    void searchModeFiltersAsTypingGoesOn();
    void typingIntoTheOpenListGoesOnInTheEditField();
    void comboPickFillsTheLineAndRecordsIt_data();
    void comboPickFillsTheLineAndRecordsIt();
    void exactModeLooksTheNameUp();
    void variantPickKeepsTheTypedName();
    void variantListPicksByKeyboard();
    void enterOnATypedNameTurnsSearchModeOff();
    void closingTheListWithoutAChoiceClearsTheLine();
    void switchExplainsItself();
    void purchaseInstanceFollowsItsOwnRules();
    void customerListLeavesOutEmptyNames();
    void customerListNarrowsAsTypingGoesOn();
};

void PickersTest::productItemsNameTheirVariant()
{
    StartedShop started([](TestShop &shop) {
        shop.addProduct("螺丝", "M6", "个", 1);
        shop.addProduct("螺丝", "", "个", 1);
        shop.addProduct("螺丝", "M6", "", 1);
        shop.addProduct("螺丝", "", "", 1);
        shop.addProduct("", "", "", 1);
    });
    const QStringList expected = {"螺丝[M6/个]", "螺丝[?/个]", "螺丝[M6/?]", "螺丝", ""};
    QCOMPARE(Items(Find<QComboBox>(started.sales(), "组合框_商品名")), expected);
}

void PickersTest::searchModeFiltersAsTypingGoesOn()
{
    StartedShop started([](TestShop &shop) { Products().add(shop); });
    SalesLine line(started.sales());
    QVERIFY(line.searchSwitch->isChecked());

    line.type("苹");
    QCOMPARE(Items(line.product), QStringList({"苹果[大/斤]", "苹果汁"}));
    QVERIFY(line.product->view()->isVisible());
    QCOMPARE(line.product->currentText(), QString("苹"));
    QVERIFY(!line.product->hasCurrentItem());
    QVERIFY(App().Picker.SalesList.ListFiltered);

    // Input codes: the pinyin initials find the same products.
    line.product->lineEdit()->clear();
    line.type("pg");
    QCOMPARE(Items(line.product), QStringList({"苹果[大/斤]", "苹果汁"}));
    line.product->lineEdit()->setText("苹");

    // Typed in the middle, the caret still ends up after the last character.
    line.product->lineEdit()->setCursorPosition(0);
    line.type("香");
    QCOMPARE(line.product->currentText(), QString("香苹"));
    QCOMPARE(line.product->lineEdit()->cursorPosition(), 2);
    QVERIFY(!line.product->lineEdit()->hasSelectedText());
    QVERIFY(Items(line.product).isEmpty());

    // Emptying the text lists every product again, dropped down.
    line.product->lineEdit()->selectAll();
    QTest::keyClick(line.product->lineEdit(), Qt::Key_Delete);
    QCOMPARE(line.product->count(), 5);
    QVERIFY(line.product->view()->isVisible());
    QCOMPARE(line.product->currentText(), QString());
}

void PickersTest::typingIntoTheOpenListGoesOnInTheEditField()
{
    StartedShop started([](TestShop &shop) { Products().add(shop); });
    SalesLine line(started.sales());
    line.type("苹");
    QAbstractItemView *list = line.product->view();
    QVERIFY(list->isVisible());

    TypeText(list, "果汁");
    QCOMPARE(line.product->currentText(), QString("苹果汁"));
    QCOMPARE(Items(line.product), QStringList({"苹果汁"}));
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(line.product->currentText(), QString("苹果"));
    QCOMPARE(line.product->count(), 2);
    QCOMPARE(line.product->lineEdit()->cursorPosition(), 2);
    QVERIFY(list->isVisible());
}

void PickersTest::comboPickFillsTheLineAndRecordsIt_data()
{
    QTest::addColumn<double>("stock");
    QTest::addColumn<QString>("label");
    QTest::newRow("in stock") << 10.0 << "10个";
    QTest::newRow("fractional") << 2.5 << "2.5个";
    QTest::newRow("none") << 0.0 << "没有库存";
    QTest::newRow("negative") << -2.0 << "-2个";
}

void PickersTest::comboPickFillsTheLineAndRecordsIt()
{
    QFETCH(double, stock);
    QFETCH(QString, label);
    Products products;
    StartedShop started([&](TestShop &shop) { products.add(shop, stock); });
    SalesLine line(started.sales());
    line.type("螺");
    ChooseItem(line.product, 0);

    QCOMPARE(line.product->currentText(), QString("螺丝")); // the bare name, not 螺丝[M6/个]
    QCOMPARE(line.spec->text(), QString("M6"));
    QCOMPARE(line.unit->currentText(), QString("个"));
    QCOMPARE(line.price->text(), QString("2.5"));
    QCOMPARE(line.stock->text(), label);
    QCOMPARE(App().Picker.PickedProductId, products.screwM6);
    QCOMPARE(App().Picker.PickedProductStock, store::ToText(stock));
    QCOMPARE(App().Picker.PickedProductCost, QString("1.5"));
    QTRY_COMPARE(line.window->focusWidget(), line.quantity);
    // The program's own writes ran no handler: the list is as filtered.
    QVERIFY(!line.product->view()->isVisible());
    QCOMPARE(line.product->count(), 2);
}

void PickersTest::exactModeLooksTheNameUp()
{
    StartedShop started([](TestShop &shop) { Products().add(shop); });
    SalesLine line(started.sales());
    QTest::mouseClick(line.searchSwitch, Qt::LeftButton);
    QVERIFY(!line.searchSwitch->isChecked());

    line.fillLine("x");
    line.type("螺丝");
    QVERIFY(line.variants->isVisible());
    QCOMPARE(line.variants->topLevelItemCount(), 2);
    QCOMPARE(line.variants->topLevelItem(1)->text(1), QString("M8"));
    QCOMPARE(line.variants->topLevelItem(1)->text(2), QString("盒"));
    QCOMPARE(line.stock->text(), QString("等待显示"));
    QCOMPARE(line.spec->text(), QString());
    QCOMPARE(line.price->text(), QString());
    QCOMPARE(line.unit->currentText(), QString());
    QCOMPARE(line.quantity->text(), QString("3"));
    QVERIFY(App().Picker.SalesList.VariantListShown);
    QVERIFY(!line.product->view()->isVisible());
    QCOMPARE(line.product->count(), 5); // typing leaves the list alone

    line.fillLine("x");
    line.type("钉");
    QVERIFY(line.variants->isHidden());
    QCOMPARE(line.stock->text(), QString("没有此商品"));
    QCOMPARE(line.spec->text(), QString());

    line.product->lineEdit()->selectAll();
    QTest::keyClick(line.product->lineEdit(), Qt::Key_Delete);
    QCOMPARE(line.stock->text(), QString("等待显示"));
    QVERIFY(line.variants->isHidden());
}

void PickersTest::variantPickKeepsTheTypedName()
{
    Products products;
    StartedShop started([&](TestShop &shop) { products.add(shop); });
    SalesLine line(started.sales());
    QTest::mouseClick(line.searchSwitch, Qt::LeftButton);
    line.type("螺丝");
    SelectVariant(line.variants, 1);

    QCOMPARE(line.product->currentText(), QString("螺丝"));
    QCOMPARE(line.spec->text(), QString("M8"));
    QCOMPARE(line.unit->currentText(), QString("盒"));
    QCOMPARE(line.price->text(), QString("4"));
    QCOMPARE(line.stock->text(), QString("没有库存"));
    QCOMPARE(App().Picker.PickedProductId, products.screwM8);
    QCOMPARE(App().Picker.PickedProductStock, QString("0"));
    QCOMPARE(App().Picker.PickedProductCost, QString("3"));
    QVERIFY(line.variants->isHidden());
    QCOMPARE(line.variants->topLevelItemCount(), 0);
    QVERIFY(App().Picker.SalesList.VariantListShown);
    QTRY_COMPARE(line.window->focusWidget(), line.quantity);
}

// Tabbed into, the list stands on its first row without selecting it:
// Enter takes that row, the arrow keys take the row they move to.
void PickersTest::variantListPicksByKeyboard()
{
    Products products;
    StartedShop started([&](TestShop &shop) { products.add(shop); });
    SalesLine line(started.sales());
    QTest::mouseClick(line.searchSwitch, Qt::LeftButton);
    line.type("螺丝");
    line.variants->setFocus(Qt::TabFocusReason);
    PressEnter(line.variants);
    QTRY_COMPARE(App().Picker.PickedProductId, products.screwM6);
    QCOMPARE(line.spec->text(), QString("M6"));
    QVERIFY(line.variants->isHidden());
    QCOMPARE(line.window->focusWidget(), line.quantity);

    line.product->setFocus();
    line.product->lineEdit()->clear();
    line.type("螺丝");
    line.variants->setFocus(Qt::TabFocusReason);
    QTest::keyClick(line.variants, Qt::Key_Down);
    QTRY_COMPARE(App().Picker.PickedProductId, products.screwM8);
    QCOMPARE(line.window->focusWidget(), line.quantity);
}

void PickersTest::enterOnATypedNameTurnsSearchModeOff()
{
    StartedShop started([](TestShop &shop) { Products().add(shop); });
    SalesLine line(started.sales());

    // Enter while the filtered list is open and nothing in it is chosen.
    line.type("螺丝");
    QVERIFY(line.product->view()->isVisible());
    PressEnter(line.product->view());
    QVERIFY(!line.searchSwitch->isChecked());
    QVERIFY(!line.product->view()->isVisible());
    QVERIFY(line.variants->isVisible());
    QCOMPARE(line.variants->topLevelItemCount(), 2);
    QVERIFY(!App().Picker.SalesList.ListFiltered);
    QVERIFY(started.shop.messages.shown.isEmpty());

    // A name no product has.
    line.product->setEditText("钉子");
    PressEnter(line.product->lineEdit());
    QCOMPARE(started.shop.messages.shown.size(), 1);
    QCOMPARE(started.shop.messages.lastText(), QString("仓库中没有此商品！"));
    QCOMPARE(started.shop.messages.shown.last().flags, Box::Error);
    QCOMPARE(started.shop.messages.shown.last().title, QString("提示！"));
    QCOMPARE(line.stock->text(), QString("没有此商品"));
    QVERIFY(line.variants->isHidden());
    QCOMPARE(line.window->focusWidget(), line.product);

    // No text: no lookup, the focus stays in the product combo.
    line.product->setEditText(QString());
    PressEnter(line.product->lineEdit());
    QCOMPARE(started.shop.messages.shown.size(), 1);
    QCOMPARE(line.window->focusWidget(), line.product);
}

void PickersTest::closingTheListWithoutAChoiceClearsTheLine()
{
    StartedShop started([](TestShop &shop) { Products().add(shop); });
    SalesLine line(started.sales());
    Find<QComboBox>(line.window, "组合框_提货厂商")->setEditText("甲商行");
    line.type("苹");
    line.fillLine("x");
    QTest::keyClick(line.product->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    for (QLineEdit *field : {line.spec, line.quantity, line.price, line.amount, line.remark})
        QCOMPARE(field->text(), QString());
    QCOMPARE(line.product->currentText(), QString());
    QCOMPARE(line.unit->currentText(), QString());
    QCOMPARE(line.stock->text(), QString("等待显示"));
    QCOMPARE(Find<QComboBox>(line.window, "组合框_提货厂商")->currentText(), QString("甲商行"));

    // Closed with no text, it only says there is nothing to show.
    line.stock->setText("10个");
    line.product->showPopup();
    QTest::keyClick(line.product->view(), Qt::Key_Escape);
    QTRY_COMPARE(line.stock->text(), QString("等待显示"));
}

void PickersTest::switchExplainsItself()
{
    StartedShop started;
    SalesLine line(started.sales());
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 8), line.searchSwitch->mapToGlobal(QPointF(8, 8)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(line.searchSwitch, &move);
    QTRY_COMPARE(QToolTip::text(), SearchSwitchTip);
}

void PickersTest::purchaseInstanceFollowsItsOwnRules()
{
    TestShop shop;
    Products products;
    products.add(shop);
    PurchaseHost host;

    // A pick from the combo shows a stock of 0 as such, fills both prices
    // and records nothing; an empty 规格 takes the focus first.
    TypeText(host.product->lineEdit(), "螺");
    ChooseItem(host.product, 1);
    QCOMPARE(host.stock->text(), QString("0盒"));
    QCOMPARE(host.cost->text(), QString("3"));
    QCOMPARE(host.retail->text(), QString("4"));
    QCOMPARE(App().Picker.PickedProductId, 0);
    QVERIFY(App().Picker.PurchaseList.ListFiltered);
    QVERIFY(!App().Picker.SalesList.ListFiltered);
    QTRY_COMPARE(host.window.focusWidget(), host.quantity);
    host.product->setEditText(QString());
    TypeText(host.product->lineEdit(), "汁");
    ChooseItem(host.product, 0);
    QCOMPARE(host.product->currentText(), QString("苹果汁"));
    QTRY_COMPARE(host.window.focusWidget(), host.spec);

    // The variant list still calls a stock of 0 "没有库存".
    host.searchSwitch->setChecked(false);
    host.product->setEditText(QString());
    host.product->setFocus();
    TypeText(host.product->lineEdit(), "螺丝");
    SelectVariant(host.variants, 1);
    QCOMPARE(host.stock->text(), QString("没有库存"));

    // A name no product has starts a new product: no message.
    host.cost->setText("9");
    host.product->setEditText("钉子");
    host.product->setFocus();
    PressEnter(host.product->lineEdit());
    QCOMPARE(shop.messages.shown.size(), 0);
    QCOMPARE(host.spec->text(), QString());
    QCOMPARE(host.unit->currentText(), QString());
    QCOMPARE(host.cost->text(), QString("9"));
    QCOMPARE(host.stock->text(), QString("没有库存"));
    QTRY_COMPARE(host.window.focusWidget(), host.spec);

    // Choosing with no current item clears the window's own line.
    host.product->showPopup();
    QTest::keyClick(host.product->view(), Qt::Key_Escape);
    QTRY_COMPARE(host.linesCleared, 1);
}

void PickersTest::customerListLeavesOutEmptyNames()
{
    StartedShop started([](TestShop &shop) {
        for (const QVariant &name : {QVariant("甲商行"), QVariant(""), QVariant(), QVariant("乙公司"), QVariant("甲商行")})
            shop.exec("insert into [提货商] ([提货商名称]) values (?)", {name});
    });
    QCOMPARE(Items(Find<QComboBox>(started.sales(), "组合框_提货厂商")), QStringList({"甲商行", "乙公司", "甲商行"}));
}

void PickersTest::customerListNarrowsAsTypingGoesOn()
{
    StartedShop started([](TestShop &shop) {
        for (const char *name : {"甲商行", "乙公司", "丙商店", ""})
            shop.exec("insert into [提货商] ([提货商名称]) values (?)", {QString(name)});
    });
    auto *customer = Find<EntryComboBox>(started.sales(), "组合框_提货厂商");
    started.sales()->activateWindow();
    customer->setFocus();

    TypeText(customer->lineEdit(), "商");
    QCOMPARE(Items(customer), QStringList({"甲商行", "丙商店"}));
    QVERIFY(customer->view()->isVisible());
    customer->lineEdit()->clear();
    TypeText(customer->lineEdit(), "jsh");
    QCOMPARE(Items(customer), QStringList({"甲商行"}));
    customer->lineEdit()->setText("商");

    // A name the customer details window added meanwhile is found.
    started.shop.exec("insert into [提货商] ([提货商名称]) values ('丁商号')");
    customer->lineEdit()->setCursorPosition(0);
    TypeText(customer->lineEdit(), "丁");
    QCOMPARE(customer->currentText(), QString("丁商"));
    QCOMPARE(customer->lineEdit()->cursorPosition(), 1); // the caret stays where typing left it
    QCOMPARE(Items(customer), QStringList({"丁商号"}));

    TypeText(customer->lineEdit(), "x");
    QVERIFY(Items(customer).isEmpty());
    QCOMPARE(customer->currentText(), QString("丁x商"));

    customer->lineEdit()->selectAll();
    QTest::keyClick(customer->lineEdit(), Qt::Key_Delete);
    QCOMPARE(Items(customer), QStringList({"甲商行", "乙公司", "丙商店", "丁商号"}));
    QVERIFY(customer->view()->isVisible());

    // A whole name typed and left is typed, not chosen.
    // (The offscreen platform leaves no window active after a popup.)
    const auto activate = [&] {
        started.sales()->activateWindow();
        return QTest::qWaitForWindowActive(started.sales());
    };
    customer->hidePopup();
    QVERIFY(activate());
    customer->setFocus();
    QSignalSpy chosen(customer, &EntryComboBox::itemChosen);
    TypeText(customer->lineEdit(), "乙公司");
    customer->hidePopup();
    QVERIFY(activate());
    customer->setFocus();
    QVERIFY(customer->hasFocus());
    Find<QWidget>(started.sales(), "编辑框_备注")->setFocus();
    QVERIFY(!customer->hasFocus());
    QCOMPARE(chosen.count(), 0);
    QVERIFY(!customer->hasCurrentItem());
    QCOMPARE(customer->currentText(), QString("乙公司"));
}

QTEST_MAIN(PickersTest)
#include "tst_pickers.moc"
