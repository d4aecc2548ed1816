// The product picker (search mode, exact mode, picks from either list, the
// stock label, the picker state; the cases the sales-out and purchase
// windows share as tables over both, then each window's own rules) and the
// customer picker.

#include "StartedShop.h"

#include "core/session/AppState.h"
#include "core/store/NumberText.h"
#include "ui/sales/ProductPicker.h"
#include "ui/sales/PurchaseInWindow.h"
#include "ui/widgets/BalloonTip.h"
#include "ui/widgets/EntryComboBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateEdit>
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

// A shop with screws in two sizes, apples, apple juice and bananas. The M6
// screw's stock may be empty (no stock recorded) and its 规格 may be left out.
struct Products {
    int screwM6 = 0, screwM8 = 0, apple = 0, juice = 0;
    void add(TestShop &shop, const QVariant &screwStock = 10, const QString &screwSpec = "M6")
    {
        shop.exec("insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) values (?,?,?,?,?,?)",
                  {"螺丝", screwSpec, "个", screwStock, "1.5", "2.5"});
        screwM6 = shop.scalar("select last_insert_rowid()").toInt();
        screwM8 = shop.addProduct("螺丝", "M8", "盒", 0, "3", "4");
        apple = shop.addProduct("苹果", "大", "斤", 20, "4", "6");
        juice = shop.addProduct("苹果汁", "", "", 5, "2", "3");
        shop.addProduct("香蕉", "", "把", 7, "1", "2");
    }
};

const QString Sales = "销售出库";
const QString Purchase = "进货入库";

// The product line of either window with a product picker, shown and
// active, by the names each window gives its controls: the sales-out
// window of a started shop, or the purchase window on a shop of its own.
class PickerWindow {
public:
    PickerWindow(const QString &which, const std::function<void(TestShop &)> &prepare) : sales(which == Sales)
    {
        if (sales) {
            m_started = std::make_unique<StartedShop>(prepare);
            window = m_started->sales();
        } else {
            m_shop = std::make_unique<TestShop>();
            prepare(*m_shop);
            m_purchase = std::make_unique<PurchaseInWindow>();
            m_purchase->show();
            window = m_purchase.get();
        }
        const auto named = [this](const char *inSales, const char *inPurchase) {
            return QString(sales ? inSales : inPurchase);
        };
        product = Find<EntryComboBox>(window, "组合框_商品名");
        searchSwitch = Find<QCheckBox>(window, "选择框1");
        variants = Find<QTreeWidget>(window, "超级列表框1");
        stock = Find<QLabel>(window, "标签_当前库存显示");
        spec = Find<QLineEdit>(window, "编辑框_规格");
        unit = Find<QComboBox>(window, named("组合框_出库单位", "组合框_入库单位"));
        quantity = Find<QLineEdit>(window, named("编辑框_出库数量", "编辑框_入库数量"));
        price = Find<QLineEdit>(window, named("编辑框_售价", "编辑框_零售价格"));
        // The sales line's amount, the purchase line's cost.
        other = Find<QLineEdit>(window, named("编辑框_总金额", "编辑框_进货价格"));
        remark = Find<QLineEdit>(window, "编辑框_备注");
        party = Find<QComboBox>(window, named("组合框_提货厂商", "组合框_供货厂商"));
        date = Find<QDateEdit>(window, named("日期框_出货日期", "日期框_入库日期"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        product->setFocus();
    }

    TestShop &shop() { return sales ? m_started->shop : *m_shop; }
    void type(const QString &text) { TypeText(product->lineEdit(), text); }
    void fillLine(const QString &text)
    {
        for (QLineEdit *field : {spec, price, other, remark})
            field->setText(text);
        unit->setEditText(text);
        quantity->setText("3");
    }

private:
    std::unique_ptr<StartedShop> m_started;
    std::unique_ptr<TestShop> m_shop;
    std::unique_ptr<PurchaseInWindow> m_purchase;

public:
    const bool sales;
    QWidget *window = nullptr;
    EntryComboBox *product;
    QCheckBox *searchSwitch;
    QTreeWidget *variants;
    QLabel *stock;
    QLineEdit *spec;
    QComboBox *unit;
    QLineEdit *quantity;
    QLineEdit *price;
    QLineEdit *other;
    QLineEdit *remark;
    QComboBox *party;
    QDateEdit *date;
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
        picker = new ProductPicker(controls, ProductPickerRules::forPurchase([this] { ++linesCleared; }), &window);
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
    void comboPickFillsTheLine_data();
    void comboPickFillsTheLine();
    void variantPickKeepsTheTypedName_data();
    void variantPickKeepsTheTypedName();
    void exactModeLooksTheNameUp_data();
    void exactModeLooksTheNameUp();
    void closingTheListWithoutAChoiceClearsTheLine_data();
    void closingTheListWithoutAChoiceClearsTheLine();
    void productItemsNameTheirVariant();
    void searchModeFiltersAsTypingGoesOn();
    void typingIntoTheOpenListGoesOnInTheEditField();
    void openListShowsEachKeysFindsRowByRow();
    void aBigListIsReadInSlicesWhileTypingGoesOn();
    void variantListPicksByKeyboard();
    void enterOnATypedNameTurnsSearchModeOff();
    void switchExplainsItself();
    void purchaseInstanceFollowsItsOwnRules();
    void customerListLeavesOutEmptyNames();
    void customerListNarrowsAsTypingGoesOn();
};

namespace {
void AddWindowColumn()
{
    QTest::addColumn<QString>("window");
}
} // namespace

void PickersTest::comboPickFillsTheLine_data()
{
    AddWindowColumn();
    QTest::addColumn<bool>("byArrowKey"); // else typed and chosen from the open list
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("toSpec"); // the focus goes to 规格, else to the quantity

    QTest::newRow("销售出库: in stock") << Sales << false << "M6" << QVariant(10) << "10个" << false;
    QTest::newRow("销售出库: fractional") << Sales << false << "M6" << QVariant(2.5) << "2.5个" << false;
    QTest::newRow("销售出库: none") << Sales << false << "M6" << QVariant(0) << "没有库存" << false;
    QTest::newRow("销售出库: negative") << Sales << false << "M6" << QVariant(-2) << "-2个" << false;
    QTest::newRow("进货入库: in stock") << Purchase << true << "M6" << QVariant(7.5) << "7.5个" << false;
    QTest::newRow("进货入库: stock of 0 is shown") << Purchase << true << "M6" << QVariant(0) << "0个" << false;
    QTest::newRow("进货入库: no stock") << Purchase << true << "M6" << QVariant() << "没有库存" << false;
    QTest::newRow("进货入库: empty 规格 first") << Purchase << true << "" << QVariant(3) << "3个" << true;
}

// Both fill the line with the bare name, 规格, unit and price; only the sales
// window records the pick, the purchase window fills the cost instead.
void PickersTest::comboPickFillsTheLine()
{
    QFETCH(QString, window);
    QFETCH(bool, byArrowKey);
    QFETCH(QString, spec);
    QFETCH(QVariant, stock);
    QFETCH(QString, label);
    QFETCH(bool, toSpec);
    Products products;
    PickerWindow line(window, [&](TestShop &shop) { products.add(shop, stock, spec); });
    if (byArrowKey) {
        QTest::keyClick(line.product, Qt::Key_Down); // the first item becomes the chosen one
    } else {
        line.type("螺");
        ChooseItem(line.product, 0);
    }

    QCOMPARE(line.product->currentText(), QString("螺丝")); // the bare name, not 螺丝[M6/个]
    QCOMPARE(line.spec->text(), spec);
    QCOMPARE(line.unit->currentText(), QString("个"));
    QCOMPARE(line.price->text(), QString("2.5"));
    QCOMPARE(line.stock->text(), label);
    QTRY_COMPARE(line.window->focusWidget(), toSpec ? line.spec : line.quantity);
    if (line.sales) {
        QCOMPARE(App().Picker.PickedProductId, products.screwM6);
        QCOMPARE(App().Picker.PickedProductStock, store::ToText(stock.toDouble()));
        QCOMPARE(App().Picker.PickedProductCost, QString("1.5"));
    } else {
        QCOMPARE(line.other->text(), QString("1.5"));
        QCOMPARE(App().Picker.PickedProductId, 0);
    }
    // The program's own writes ran no handler: the list is as filtered.
    QVERIFY(!line.product->view()->isVisible());
    QCOMPARE(line.product->count(), byArrowKey ? 5 : 2);
}

void PickersTest::variantPickKeepsTheTypedName_data()
{
    AddWindowColumn();
    QTest::addColumn<bool>("byClick"); // else made the list's current row
    QTest::newRow("销售出库: click") << Sales << true;
    QTest::newRow("销售出库: current row") << Sales << false;
    QTest::newRow("进货入库: click") << Purchase << true;
    QTest::newRow("进货入库: current row") << Purchase << false;
}

// The M8 screw has no stock: the variant list calls that "没有库存" in both.
void PickersTest::variantPickKeepsTheTypedName()
{
    QFETCH(QString, window);
    QFETCH(bool, byClick);
    Products products;
    PickerWindow line(window, [&](TestShop &shop) { products.add(shop); });
    QTest::mouseClick(line.searchSwitch, Qt::LeftButton);
    QVERIFY(!line.searchSwitch->isChecked());
    line.type("螺丝");
    QCOMPARE(line.variants->topLevelItemCount(), 2);
    if (byClick)
        SelectVariant(line.variants, 1);
    else
        line.variants->setCurrentItem(line.variants->topLevelItem(1));

    QTRY_VERIFY(line.variants->isHidden());
    QCOMPARE(line.product->currentText(), QString("螺丝"));
    QCOMPARE(line.spec->text(), QString("M8"));
    QCOMPARE(line.unit->currentText(), QString("盒"));
    QCOMPARE(line.price->text(), QString("4"));
    QCOMPARE(line.stock->text(), QString("没有库存"));
    QCOMPARE(line.variants->topLevelItemCount(), 0);
    if (line.sales) {
        QCOMPARE(App().Picker.PickedProductId, products.screwM8);
        QCOMPARE(App().Picker.PickedProductStock, QString("0"));
        QCOMPARE(App().Picker.PickedProductCost, QString("3"));
        QVERIFY(App().Picker.SalesList.VariantListShown);
    } else {
        QCOMPARE(line.other->text(), QString("3"));
        QCOMPARE(App().Picker.PickedProductId, 0);
    }
    QTRY_COMPARE(line.window->focusWidget(), line.quantity);
}

void PickersTest::exactModeLooksTheNameUp_data()
{
    AddWindowColumn();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("variantsShown");
    for (const QString &window : {Sales, Purchase}) {
        QTest::addRow("%s: a name with variants", qPrintable(window)) << window << "螺丝"
                                                                      << "等待显示" << true;
        QTest::addRow("%s: a name's beginning", qPrintable(window)) << window << "螺"
                                                                    << "没有此商品" << false;
        QTest::addRow("%s: typed on past a name", qPrintable(window)) << window << "螺丝钉"
                                                                      << "没有此商品" << false;
    }
}

// Each key looks the whole text up: a known name lists its variants, any
// other says there is no such product; both empty the product's fields and
// keep the quantity (and the purchase price, which is the user's own).
void PickersTest::exactModeLooksTheNameUp()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(bool, variantsShown);
    PickerWindow line(window, [](TestShop &shop) { Products().add(shop); });
    QTest::mouseClick(line.searchSwitch, Qt::LeftButton);
    QVERIFY(!line.searchSwitch->isChecked());

    line.fillLine("9");
    line.type(typed.chopped(1));
    line.fillLine("9"); // the last key empties what was typed meanwhile
    line.type(typed.right(1));
    QCOMPARE(line.stock->text(), label);
    QCOMPARE(line.variants->isVisible(), variantsShown);
    if (variantsShown) {
        QCOMPARE(line.variants->topLevelItemCount(), 2);
        QCOMPARE(line.variants->topLevelItem(0)->text(1), QString("M6"));
        QCOMPARE(line.variants->topLevelItem(1)->text(1), QString("M8"));
        QCOMPARE(line.variants->topLevelItem(1)->text(2), QString("盒"));
        if (line.sales)
            QVERIFY(App().Picker.SalesList.VariantListShown);
    }
    QCOMPARE(line.spec->text(), QString());
    QCOMPARE(line.price->text(), QString());
    QCOMPARE(line.unit->currentText(), QString());
    QCOMPARE(line.quantity->text(), QString("3"));
    if (!line.sales)
        QCOMPARE(line.other->text(), QString("9"));
    QVERIFY(!line.product->view()->isVisible());
    QCOMPARE(line.product->count(), 5); // typing leaves the list alone

    line.product->lineEdit()->selectAll();
    QTest::keyClick(line.product->lineEdit(), Qt::Key_Delete);
    QCOMPARE(line.stock->text(), QString("等待显示"));
    QVERIFY(line.variants->isHidden());
}

void PickersTest::closingTheListWithoutAChoiceClearsTheLine_data()
{
    AddWindowColumn();
    QTest::newRow("销售出库") << Sales;
    QTest::newRow("进货入库") << Purchase;
}

// The line after the product goes; the customer or supplier and the date
// stay, and so does the window.
void PickersTest::closingTheListWithoutAChoiceClearsTheLine()
{
    QFETCH(QString, window);
    PickerWindow line(window, [](TestShop &shop) { Products().add(shop); });
    line.party->setEditText("甲商行");
    line.date->setDate(QDate(2026, 5, 1));
    line.product->setFocus();
    line.type("苹"); // search mode: the list drops down
    line.fillLine("1");
    QVERIFY(line.product->view()->isVisible());
    // The open list has the keyboard: Escape goes to it.
    QCOMPARE(QApplication::activePopupWidget(), line.product->view()->window());
    QTest::keyClick(line.product->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();

    QVERIFY(line.window->isVisible());
    for (QLineEdit *field : {line.spec, line.quantity, line.price, line.other, line.remark})
        QTRY_VERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(line.product->currentText(), QString());
    QCOMPARE(line.unit->currentText(), QString());
    QCOMPARE(line.stock->text(), QString("等待显示"));
    QCOMPARE(line.party->currentText(), QString("甲商行"));
    QCOMPARE(line.date->date(), QDate(2026, 5, 1));

    // Closed with no text, it only says there is nothing to show.
    line.stock->setText("10个");
    line.product->showPopup();
    QTest::keyClick(line.product->view(), Qt::Key_Escape);
    QTRY_COMPARE(line.stock->text(), QString("等待显示"));
    QVERIFY(line.window->isVisible());
}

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
    PickerWindow line(Sales, [](TestShop &shop) { Products().add(shop); });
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
    PickerWindow line(Sales, [](TestShop &shop) { Products().add(shop); });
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

// The drop-down list shows whole rows from its top after every key, as
// many as it holds up to ten; the keys and the mouse reach the row shown
// where they point, wherever the list was scrolled to.
void PickersTest::openListShowsEachKeysFindsRowByRow()
{
    PickerWindow line(Sales, [](TestShop &shop) {
        for (int i = 1; i <= 40; ++i)
            shop.addProduct(QString("货%1").arg(i, 2, 10, QChar('0')), QString("S%1").arg(i), "个", i);
        Products().add(shop);
    });
    QAbstractItemView *list = line.product->view();
    const auto rowAt = [&](const QPoint &point) { return list->indexAt(point).row(); };
    const auto shows = [&](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };

    line.type("货");
    QVERIFY(list->isVisible());
    QCOMPARE(line.product->count(), 40);
    const int height = list->visualRect(list->model()->index(0, 0)).height();
    QVERIFY(height > 0);
    QCOMPARE(list->viewport()->height(), 10 * height);
    QCOMPARE(rowAt({2, 1}), 0);
    QCOMPARE(rowAt({2, 9 * height + 1}), 9);
    QVERIFY(shows(9));
    QVERIFY(!shows(10));

    // Down from no row takes the first; a page keeps one row in view.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 2);
    QTest::keyClick(list, Qt::Key_PageDown);
    QCOMPARE(list->currentIndex().row(), 11);
    QVERIFY(shows(11));
    // Home and End belong to the edit field.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list, Qt::Key_PageDown);
    QCOMPARE(list->currentIndex().row(), 39);
    QVERIFY(shows(39));
    QVERIFY(shows(30));
    QVERIFY(!shows(29));
    // The highlighted row is painted highlighted, the others on the list's ground.
    const QImage shown = list->viewport()->grab().toImage();
    const auto ground = [&](int row) {
        return shown.pixelColor(1, list->visualRect(list->model()->index(row, 0)).center().y());
    };
    QCOMPARE(ground(38), list->palette().color(QPalette::Base));
    QVERIFY(ground(39) != ground(38));

    // The next key lists its finds from the top, the list as high as they are.
    TypeText(list, "40");
    QCOMPARE(line.product->currentText(), QString("货40"));
    QCOMPARE(Items(line.product), QStringList({"货40[S40/个]"}));
    QVERIFY(list->isVisible());
    QCOMPARE(list->viewport()->height(), height);
    QCOMPARE(rowAt({2, 1}), 0);
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(line.product->count(), 40);
    QCOMPARE(list->viewport()->height(), 10 * height);
    QCOMPARE(rowAt({2, 1}), 0);

    // A click takes the row under the mouse in a scrolled list.
    list->scrollTo(list->model()->index(25, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(rowAt({2, 1}), 25);
    const QPoint onRow27 = list->visualRect(list->model()->index(27, 0)).center();
    QTest::mouseMove(list->viewport(), onRow27);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow27);
    QCoreApplication::processEvents();
    QVERIFY(!list->isVisible());
    QCOMPARE(line.product->currentText(), QString("货28"));
    QCOMPARE(line.spec->text(), QString("S28"));
    QCOMPARE(line.stock->text(), QString("28个"));
}

// The window shows with the first 10,000 rows; the others come while it
// waits, and what was typed meanwhile finds them too.
void PickersTest::aBigListIsReadInSlicesWhileTypingGoesOn()
{
    StartedShop started([](TestShop &shop) {
        QVERIFY(shop.exec("with recursive n(i) as (select 1 union all select i+1 from n where i<10000) "
                          "insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                          "select '货'||i,'','个',1,'1','2' from n"));
        shop.addProduct("苹果", "大", "斤", 20);
        shop.addProduct("苹果汁", "", "", 5);
    });
    auto *product = Find<EntryComboBox>(started.sales(), "组合框_商品名");
    const auto *picker = started.sales()->findChild<ProductPicker *>();
    QCOMPARE(product->count(), 10000);
    QVERIFY(picker->isLoading());

    product->setFocus();
    TypeText(product->lineEdit(), "苹");
    QCOMPARE(product->count(), 0);
    QTRY_VERIFY(!picker->isLoading());
    QCOMPARE(Items(product), QStringList({"苹果[大/斤]", "苹果汁"}));
    QCOMPARE(product->currentText(), QString("苹"));
    QVERIFY(!product->hasCurrentItem());

    // Emptied, the text lists every row in the table's order.
    product->lineEdit()->selectAll();
    QTest::keyClick(product->lineEdit(), Qt::Key_Delete);
    QCOMPARE(product->count(), 10002);
    QCOMPARE(product->itemText(0), QString("货1[?/个]"));
    QCOMPARE(product->itemText(10001), QString("苹果汁"));
}

// Tabbed into, the list stands on its first row without selecting it:
// Enter takes that row, the arrow keys take the row they move to.
void PickersTest::variantListPicksByKeyboard()
{
    Products products;
    PickerWindow line(Sales, [&](TestShop &shop) { products.add(shop); });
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
    PickerWindow line(Sales, [](TestShop &shop) { Products().add(shop); });

    // Enter while the filtered list is open and nothing in it is chosen.
    line.type("螺丝");
    QVERIFY(line.product->view()->isVisible());
    PressEnter(line.product->view());
    QVERIFY(!line.searchSwitch->isChecked());
    QVERIFY(!line.product->view()->isVisible());
    QVERIFY(line.variants->isVisible());
    QCOMPARE(line.variants->topLevelItemCount(), 2);
    QVERIFY(!App().Picker.SalesList.ListFiltered);
    QVERIFY(line.shop().messages.shown.isEmpty());

    // A name no product has.
    line.product->setEditText("钉子");
    PressEnter(line.product->lineEdit());
    QCOMPARE(line.shop().messages.shown.size(), 1);
    QCOMPARE(line.shop().messages.lastText(), QString("仓库中没有此商品！"));
    QCOMPARE(line.shop().messages.shown.last().flags, Box::Error);
    QCOMPARE(line.shop().messages.shown.last().title, QString("提示！"));
    QCOMPARE(line.stock->text(), QString("没有此商品"));
    QVERIFY(line.variants->isHidden());
    QCOMPARE(line.window->focusWidget(), line.product);

    // No text: no lookup, the focus stays in the product combo.
    line.product->setEditText(QString());
    PressEnter(line.product->lineEdit());
    QCOMPARE(line.shop().messages.shown.size(), 1);
    QCOMPARE(line.window->focusWidget(), line.product);
}

void PickersTest::switchExplainsItself()
{
    PickerWindow line(Sales, [](TestShop &) {});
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
        for (const QVariant &name :
             {QVariant("甲商行"), QVariant(""), QVariant(), QVariant("乙公司"), QVariant("甲商行")})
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
