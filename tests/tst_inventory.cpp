// The inventory window: its list, the pick, the input check, the three
// writes with their messages, the Enter chain and the menu that opens it.

#include "TestSupport.h"

#include "core/sales/Inventory.h"
#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "ui/sales/InventoryWindow.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {
// The boxes in tab and Enter order. fill, boxTexts and every case list pair their texts with these
// names by position, so each list gives six texts in this order: name, spec, unit, stock, cost,
// retail.
const QStringList BoxNames = {"编辑框_商品名称", "编辑框_规格", "编辑框_单位",
                              "编辑框_库存量",   "编辑框_进价", "编辑框_零售价"};
// The buttons in the order Tab reaches them after the retail box; tabOrder and
// focusedButtonShowsBoldCaption walk them in this order.
const QStringList ButtonNames = {"按钮_增加", "按钮_修改", "按钮_删除", "按钮_全部重写"};
// Six texts that pass the input check, in BoxNames order, for cases where a write must go through.
const QStringList ValidTexts = {"苹果", "红富士", "斤", "10", "3.5", "6"};

// Every product row as one text, to see that nothing was written.
QString ProductsDump(TestShop &shop)
{
    // Each row's seven columns are joined with '|' and the rows with ';'. ifnull turns a null into
    // empty text, so one dump string stands for the whole table. The tests take a dump before a
    // click and compare it afterwards to prove nothing was written.
    return shop
        .scalar("select group_concat([编号]||'|'||ifnull([商品名称],'')||'|'||ifnull([规格],'')||'|'||"
                "ifnull([单位],'')||'|'||ifnull([库存量],'')||'|'||ifnull([进价],'')||'|'||ifnull([售价],''),';') "
                "from [库存表]")
        .toString();
}

// Every product as the general field reader gives its values as text, in
// the table's order: what the list must show.
QList<QStringList> TableRows()
{
    QList<QStringList> rows;
    // The recordset is read to its end. Its fields are numbered from 1, so field 1 is [编号] and
    // fields 2 to 7 are the six product columns.
    for (store::Recordset rs =
             App().Database.query("select [编号],[商品名称],[规格],[单位],[库存量],[进价],[售价] from [库存表]");
         !rs.isEof(); rs.moveNext()) {
        // The id goes through whole() and QString::number, so a listed id in column 0 matches it
        // as integer text; the other columns go through the general text reader unchanged.
        QStringList row{QString::number(rs.field(1).whole())};
        for (int column = 2; column <= 7; ++column)
            row << rs.field(column).text();
        rows << row;
    }
    return rows;
}

// Returns the display text of every cell in model order. Comparing it with TableRows needs the
// list's rows in the same order as the table query.
QList<QStringList> ListedRows(const QAbstractItemModel *model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

// Products are named 商品0, 商品1, … with stock equal to their index. modifyOverwritesPickedRow relies
// on the names starting with 商品.
void AddProducts(TestShop &shop, int count)
{
    for (int i = 0; i < count; ++i)
        shop.addProduct(QString("商品%1").arg(i), "规格", "个", i);
}

// The window shown and active, driven as a user drives it.
class OpenWindow {
public:
    // The window is shown and made active before any test types or tabs. active holds whether it
    // became active within qWaitForWindowActive's wait, and tests that need keyboard focus check
    // it first.
    OpenWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
    }

    QLineEdit *box(const QString &name) { return Find<QLineEdit>(&window, name); }
    QPushButton *button(const QString &name) { return Find<QPushButton>(&window, name); }
    QTreeView *list() { return Find<QTreeView>(&window, "超级列表框1"); }
    int rows() { return list()->model()->rowCount(); }
    QString cell(int row, int column) { return list()->model()->index(row, column).data().toString(); }
    // Empty text when no widget has focus, so a comparison fails instead of dereferencing null.
    QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    bool hasSelection() { return list()->selectionModel()->hasSelection(); }
    bool rowVisible(int row)
    {
        // True only when the whole column-0 rectangle of the row lies inside the viewport, so a
        // row that is partly clipped counts as not shown.
        return list()->viewport()->rect().contains(list()->visualRect(list()->model()->index(row, 0)));
    }

    // Each box emptied and typed into, key by key.
    void fill(const QStringList &texts)
    {
        for (int i = 0; i < BoxNames.size(); ++i) {
            QLineEdit *edit = box(BoxNames[i]);
            // Each box is cleared and typed into key by key, so the text goes through the box's
            // own key handling. Setting the text directly, as quotesAreStoredAsTyped does, skips
            // that handling.
            edit->clear();
            TypeText(edit, texts[i]);
        }
    }
    QStringList boxTexts()
    {
        QStringList texts;
        for (const QString &name : BoxNames)
            texts << box(name)->text();
        return texts;
    }
    void pick(int row)
    {
        const QModelIndex index = list()->model()->index(row, 0);
        // The row is scrolled into view first, because visualRect of a row outside the viewport
        // gives a point the click would miss.
        list()->scrollTo(index);
        // A real mouse click on the row's centre, so selection and the window's reaction to a pick
        // run as they would for a user.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
    }
    void click(const QString &name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Return goes to the given widget, not to whichever widget has focus.
    void enter(QWidget *target) { QTest::keyClick(target, Qt::Key_Return); }

    InventoryWindow window;
    bool active = false;
};
} // namespace

// Each test slot builds its own TestShop before opening a window. Each *_data slot adds the rows
// that the slot of the same name runs once per row.
class InventoryTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryProductUnderSevenColumns();
    void emptyTableOpensWithHeadersOnly();
    void tabOrder();
    void enterWalksTheBoxesWithoutChecking();
    void enterOnAddAddsOnceAndLeavesCaptionRegular_data();
    void enterOnAddAddsOnceAndLeavesCaptionRegular();
    void focusedButtonShowsBoldCaption();
    void inputCheck_data();
    void inputCheck();
    void addAppendsRowAndEmptiesBoxes();
    void stockShownAsPlainDecimal_data();
    void stockShownAsPlainDecimal();
    void pickLoadsRowAndRecordsIt();
    void modifyOverwritesPickedRow();
    void listHoldsWhatTheTableHoldsAfterEachWrite_data();
    void listHoldsWhatTheTableHoldsAfterEachWrite();
    void deleteRemovesPickedRowWithoutQuestion_data();
    void deleteRemovesPickedRowWithoutQuestion();
    void rowShownAfterDelete_data();
    void rowShownAfterDelete();
    void modifyAndDeleteNeedACurrentRow_data();
    void modifyAndDeleteNeedACurrentRow();
    void failedWriteLeavesWindowAsItWas_data();
    void failedWriteLeavesWindowAsItWas();
    void quotesAreStoredAsTyped();
    void menuOpensWindowOnTheStock();
    void escapeKeepsTheWindowAndItsInputs_data();
    void escapeKeepsTheWindowAndItsInputs();
};

void InventoryTest::listsEveryProductUnderSevenColumns()
{
    TestShop shop;
    const int first = shop.addProduct("苹果", "红富士", "斤", 12, "3.5", "6");
    // Empty spec, unit and cost with a negative stock: the list must show empty cells and the
    // stock as read, "-2.5".
    const int second = shop.addProduct("梨", "", "", -2.5, "", "4.80");
    OpenWindow w;
    QTreeView *list = w.list();

    // The captions keep their leading spaces, and the comparison is exact.
    const QStringList captions = {" 编号", "   商品名称", "   规格", " 单位", "  库存量", " 进价", " 零售价"};
    const QList<int> widths = {60, 150, 100, 50, 100, 80, 80};
    QCOMPARE(list->model()->columnCount(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(list->model()->headerData(i, Qt::Horizontal).toString(), captions[i]);
        QCOMPARE(list->header()->sectionSize(i), widths[i]);
    }
    // Alignment groups: figures, descriptive texts, and the unit as the
    // main window's order list (left).
    auto alignment = [&](int column) {
        // Only the horizontal bits are compared, so any vertical flags in the role are ignored.
        // The value is read from row 0, so this needs at least one product.
        return Qt::Alignment(list->model()->index(0, column).data(Qt::TextAlignmentRole).toInt())
            & Qt::AlignHorizontal_Mask;
    };
    for (int column : {4, 5, 6})
        QCOMPARE(alignment(column), alignment(0));
    QCOMPARE(alignment(2), alignment(1));
    QCOMPARE(alignment(3), Qt::AlignLeft);

    QCOMPARE(w.rows(), 2);
    const QStringList row0 = {QString::number(first), "苹果", "红富士", "斤", "12", "3.5", "6"};
    // Retail "4.80" keeps its trailing zero, while stock 12 shows as "12".
    const QStringList row1 = {QString::number(second), "梨", "", "", "-2.5", "", "4.80"};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(w.cell(0, c), row0[c]);
        QCOMPARE(w.cell(1, c), row1[c]);
    }
    // Besides its text, column 0 holds the product id as a number under Qt::UserRole.
    QCOMPARE(list->model()->index(1, 0).data(Qt::UserRole).toLongLong(), qint64(second));
    QVERIFY(!w.hasSelection());
    QCOMPARE(w.boxTexts(), QStringList(6, QString()));
    // On opening nothing is picked, all six boxes are empty and the name box has focus.
    QCOMPARE(w.focused(), QString("编辑框_商品名称"));
}

void InventoryTest::emptyTableOpensWithHeadersOnly()
{
    TestShop shop;
    OpenWindow w;
    QCOMPARE(w.rows(), 0);
    QCOMPARE(w.list()->model()->columnCount(), 7);
    // With no rows there is nothing to modify or delete; the check below expects no message from
    // either button.
    w.click("按钮_修改");
    w.click("按钮_删除");
    QVERIFY(shop.messages.shown.isEmpty());
}

void InventoryTest::tabOrder()
{
    TestShop shop;
    shop.addProduct("苹果", "红富士", "斤", 12);
    OpenWindow w;
    QVERIFY(w.active);
    // The starting focus plus one entry per Tab gives 12 names: six boxes, four buttons, the list,
    // and the name box again after wrapping round.
    QStringList order = {w.focused()};
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << w.focused();
    }
    QCOMPARE(order, BoxNames + ButtonNames + QStringList({"超级列表框1", "编辑框_商品名称"}));
    // Tabbing through the list picks nothing.
    QVERIFY(!w.hasSelection());
    QCOMPARE(w.boxTexts(), QStringList(6, QString()));
}

// Enter in each box only moves focus to the next widget. All boxes stay empty, yet no row is added
// and no message appears, so Enter in a box runs no check. The chain ends on 增加, which turns bold
// while it has focus.
void InventoryTest::enterWalksTheBoxesWithoutChecking()
{
    TestShop shop;
    OpenWindow w;
    QVERIFY(w.active);
    for (int i = 0; i < BoxNames.size(); ++i) {
        QCOMPARE(w.focused(), BoxNames[i]);
        w.enter(w.box(BoxNames[i]));
    }
    QCOMPARE(w.focused(), QString("按钮_增加"));
    QVERIFY(w.button("按钮_增加")->font().bold());
    QCOMPARE(shop.count("库存表"), 0);
    QVERIFY(shop.messages.shown.isEmpty());
}

void InventoryTest::enterOnAddAddsOnceAndLeavesCaptionRegular_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("focusAfter");
    // Valid texts: one row is added, the success message appears and focus stays on 增加. No name:
    // the check moves focus to the name box with no message. In both cases 增加 must end up with a
    // regular caption, even when it still has focus.
    QTest::newRow("valid") << ValidTexts << 1 << "按钮_增加";
    QTest::newRow("no name") << QStringList{"", "红富士", "斤", "10", "3.5", "6"} << 0 << "编辑框_商品名称";
}

void InventoryTest::enterOnAddAddsOnceAndLeavesCaptionRegular()
{
    QFETCH(QStringList, texts);
    QFETCH(int, added);
    QFETCH(QString, focusAfter);
    TestShop shop;
    OpenWindow w;
    QVERIFY(w.active);
    w.fill(texts);
    // Focus is put on the last box, so the Enter below starts from the retail box wherever typing
    // left it.
    w.box("编辑框_零售价")->setFocus();
    w.enter(w.box("编辑框_零售价"));
    QCOMPARE(w.focused(), QString("按钮_增加"));
    w.enter(w.button("按钮_增加"));

    QCOMPARE(shop.count("库存表"), added);
    QCOMPARE(shop.messages.texts(), added ? QStringList{"添加成功！"} : QStringList{});
    QCOMPARE(w.focused(), focusAfter);
    QVERIFY(!w.button("按钮_增加")->font().bold());
}

void InventoryTest::focusedButtonShowsBoldCaption()
{
    TestShop shop;
    OpenWindow w;
    QVERIFY(w.active);
    w.box("编辑框_零售价")->setFocus();
    // Starting from the retail box, each Tab lands on the next button. At each step exactly the
    // focused button is bold and the other three are regular.
    for (const QString &focusedButton : ButtonNames) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.focused(), focusedButton);
        for (const QString &name : ButtonNames)
            QCOMPARE(w.button(name)->font().bold(), name == focusedButton);
    }
    // One more Tab moves focus past the last button to the list, and then no button is bold.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (const QString &name : ButtonNames)
        QVERIFY(!w.button(name)->font().bold());
}

// The same check guards 增加 and 修改: the first failing test sends the
// focus to its box, with no message and no write.
void InventoryTest::inputCheck_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("texts");
    // The expected box to receive focus.
    QTest::addColumn<QString>("focus"); // empty: the check passes
    struct Case {
        const char *name;
        QStringList texts;
        const char *focus;
    };
    // Stock and cost both empty sends focus to the cost box, but stock and retail both negative
    // sends it to the stock box. An empty unit, all zeros, a name of one space and -0.00000001 as
    // stock all pass.
    const QList<Case> cases = {
        {"all empty", {"", "", "", "", "", ""}, "编辑框_商品名称"},
        {"no name", {"", "红富士", "斤", "10", "3.5", "6"}, "编辑框_商品名称"},
        {"no spec", {"苹果", "", "斤", "10", "3.5", "6"}, "编辑框_规格"},
        {"no stock and no cost: cost first", {"苹果", "红富士", "斤", "", "", "6"}, "编辑框_进价"},
        {"no stock", {"苹果", "红富士", "斤", "", "3.5", "6"}, "编辑框_库存量"},
        {"stock -0.5", {"苹果", "红富士", "斤", "-0.5", "3.5", "6"}, "编辑框_库存量"},
        {"stock and retail negative: stock first", {"苹果", "红富士", "斤", "-1", "3.5", "-1"}, "编辑框_库存量"},
        {"cost negative", {"苹果", "红富士", "斤", "10", "-3", "6"}, "编辑框_进价"},
        {"no retail", {"苹果", "红富士", "斤", "10", "3.5", ""}, "编辑框_零售价"},
        {"retail negative", {"苹果", "红富士", "斤", "10", "3.5", "-0.01"}, "编辑框_零售价"},
        {"valid", ValidTexts, ""},
        {"stock within tolerance of zero", {"苹果", "红富士", "斤", "-0.00000001", "3.5", "6"}, ""},
        {"zeros", {"苹果", "红富士", "斤", "0", "0", "0"}, ""},
        {"no unit", {"苹果", "红富士", "", "10", "3.5", "6"}, ""},
        {"blank name is not empty", {" ", "红富士", "斤", "10", "3.5", "6"}, ""},
    };
    // Every case is added twice, once per button, with rows named "add: <case>" and "modify:
    // <case>".
    for (const QString action : {"按钮_增加", "按钮_修改"}) {
        for (const Case &c : cases)
            QTest::addRow("%s: %s", action == "按钮_增加" ? "add" : "modify", c.name)
                << action << c.texts << QString(c.focus);
    }
}

void InventoryTest::inputCheck()
{
    QFETCH(QString, action);
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);
    TestShop shop;
    // One product exists so that 修改 has a row to pick. Adding a valid product therefore makes two
    // rows, while modifying one leaves one.
    const int id = shop.addProduct("梨", "雪花", "个", 1);
    OpenWindow w;
    QVERIFY(w.active);
    if (action == "按钮_修改")
        w.pick(0);
    w.fill(texts);
    const QString before = ProductsDump(shop);

    w.click(action);

    // On a failing case focus moves to the named box, and no message, no write and no change to
    // the boxes may follow.
    if (!focus.isEmpty()) {
        QCOMPARE(w.focused(), focus);
        QVERIFY(shop.messages.shown.isEmpty());
        QCOMPARE(ProductsDump(shop), before);
        QCOMPARE(w.boxTexts(), texts);
        return;
    }
    // Each message is described as text|kind|title: success shows an Information message titled
    // 恭喜！, and 添加 and 修改 end their texts differently.
    QCOMPARE(shop.messages.described().join(""),
             action == "按钮_增加" ? "添加成功！|Information|恭喜！" : "修改成功!|Information|恭喜！");
    const QString added = "select count(*) from [库存表] where [商品名称]=? and [规格]=? and [单位]=? and "
                          "[库存量]=? and [进价]=? and [售价]=?";
    // The stock is bound as a double because it is stored as a number, while the other columns are
    // bound as the typed text. For example "-0.00000001" must match the stored real -1e-8.
    QCOMPARE(shop.scalar(added, {texts[0], texts[1], texts[2], texts[3].toDouble(), texts[4], texts[5]}).toInt(), 1);
    QCOMPARE(shop.count("库存表"), action == "按钮_增加" ? 2 : 1);
    if (action == "按钮_修改")
        QCOMPARE(shop.scalar("select [商品名称] from [库存表] where [编号]=?", {id}).toString(), texts[0]);
}

void InventoryTest::addAppendsRowAndEmptiesBoxes()
{
    TestShop shop;
    // Thirty rows make the list taller than its viewport, so the new row at index 30 is only
    // visible if the window scrolls to it.
    AddProducts(shop, 30);
    OpenWindow w;
    QVERIFY(w.active);
    w.fill({"苹果", "红富士", "", "12.50", "3.50", "6.0"});
    w.click("按钮_增加");

    QCOMPARE(shop.messages.described(), QStringList{"添加成功！|Information|恭喜！"});
    QCOMPARE(w.rows(), 31);
    const QString id = shop.scalar("select max([编号]) from [库存表]").toString();
    QCOMPARE(w.cell(30, 0), id);
    QCOMPARE(w.cell(30, 1), QString("苹果"));
    // Stock "12.50" is stored as a number and listed as "12.5", but cost "3.50" is listed exactly
    // as typed.
    QCOMPARE(w.cell(30, 4), QString("12.5"));
    QCOMPARE(w.cell(30, 5), QString("3.50"));
    QVERIFY(w.rowVisible(30));
    QVERIFY(!w.hasSelection());
    // After a successful add nothing is selected and every box is empty again.
    QCOMPARE(w.boxTexts(), QStringList(6, QString()));
    // Prices stay as typed; the stock is a number.
    QCOMPARE(shop.scalar("select [进价]||'/'||[售价]||'/'||typeof([库存量])||'/'||[单位] from [库存表] where [编号]=?",
                         {id})
                 .toString(),
             QString("3.50/6.0/real/"));

    // The same product again is a second row.
    w.fill({"苹果", "红富士", "", "12.50", "3.50", "6.0"});
    // Adding the same texts again writes a second row; adding does not look for duplicates.
    w.click("按钮_增加");
    QCOMPARE(shop.scalar("select count(*) from [库存表] where [商品名称]='苹果'").toInt(), 2);
    QCOMPARE(w.rows(), 32);
    // After an append the columns and their widths are as they were when the window opened.
    QCOMPARE(w.list()->model()->columnCount(), 7);
    QCOMPARE(w.list()->header()->sectionSize(1), 150);
}

void InventoryTest::stockShownAsPlainDecimal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A stock of 1e20 must appear with all its digits and no exponent, and a tiny negative stock
    // as a plain decimal.
    QTest::newRow("1e20") << "100000000000000000000"
                          << "100000000000000000000";
    QTest::newRow("-0.00000001") << "-0.00000001"
                                 << "-0.00000001";
    QTest::newRow("ordinary") << "12.50"
                              << "12.5";
}

// A stock the shop typed comes back in the list and in the box as a plain
// decimal, and a modify without changes keeps it.
void InventoryTest::stockShownAsPlainDecimal()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestShop shop;
    OpenWindow w;
    QVERIFY(w.active);
    w.fill({"苹果", "红富士", "斤", typed, "3.5", "6"});
    w.click("按钮_增加");
    // The just-added product is the only row, so row 0 is the one typed.
    QCOMPARE(w.cell(0, 4), shown);

    w.pick(0);
    QCOMPARE(w.box("编辑框_库存量")->text(), shown);
    w.click("按钮_修改");
    QCOMPARE(shop.messages.texts(), (QStringList{"添加成功！", "修改成功!"}));
    QCOMPARE(w.cell(0, 4), shown);
    // The stored stock still equals the typed value read as a double, so the shown text loses
    // nothing on its way back through 修改.
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), typed.toDouble());
}

void InventoryTest::pickLoadsRowAndRecordsIt()
{
    TestShop shop;
    shop.addProduct("苹果", "红富士", "斤", 12, "3.5", "6");
    const int id = shop.addProduct("梨", "雪花", "个", -3, "2", "4.80");
    OpenWindow w;
    QVERIFY(w.active);
    // The boxes hold other texts before the pick, to show that the pick replaces them.
    w.fill({"x", "x", "x", "1", "1", "1"});
    w.pick(1);
    // Whatever the boxes held is replaced without a question; a negative
    // stock shows as read.
    QCOMPARE(w.boxTexts(), (QStringList{"梨", "雪花", "个", "-3", "2", "4.80"}));
    QVERIFY(shop.messages.shown.isEmpty());
    // The pick records the product's id and the list row in App().Inventory, which other windows
    // and later clicks can read.
    QCOMPARE(App().Inventory.SelectedProductId, qint64(id));
    QCOMPARE(App().Inventory.SelectedRowIndex, 1);

    // Unchanged, the negative stock fails the check.
    w.click("按钮_修改");
    // The loaded stock -3 fails the negative-stock check, so focus goes to the stock box and
    // nothing is written.
    QCOMPARE(w.focused(), QString("编辑框_库存量"));
    QVERIFY(shop.messages.shown.isEmpty());
}

void InventoryTest::modifyOverwritesPickedRow()
{
    TestShop shop;
    AddProducts(shop, 30);
    OpenWindow w;
    QVERIFY(w.active);
    const QString before = ProductsDump(shop);
    w.pick(20);
    const qint64 id = App().Inventory.SelectedProductId;
    // The list is scrolled back to the top, so the visibility check below only passes if the
    // window itself scrolls to the modified row.
    w.list()->scrollToTop();
    w.fill({"新名", "新规格", "箱", "7.5", "8", "9.9"});
    w.click("按钮_修改");

    QCOMPARE(shop.messages.described(), QStringList{"修改成功!|Information|恭喜！"});
    QCOMPARE(w.rows(), 30);
    const QStringList row = {QString::number(id), "新名", "新规格", "箱", "7.5", "8", "9.9"};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(w.cell(20, c), row[c]);
    QVERIFY(w.rowVisible(20));
    QVERIFY(!w.hasSelection());
    QCOMPARE(w.boxTexts(), QStringList(6, QString()));
    // Only the picked row changed.
    QCOMPARE(shop.scalar("select count(*) from [库存表] where [商品名称] like '商品%'").toInt(), 29);
    QVERIFY(ProductsDump(shop) != before);
}

// Whatever kind of value a column holds, and whether the write comes while
// a big list is still being read or after: the list then holds what the
// table holds, row for row, and took it without reading the table again.
void InventoryTest::listHoldsWhatTheTableHoldsAfterEachWrite_data()
{
    // products is the total row count: the recursive insert adds products - 6 rows and six
    // hand-written rows follow. For example 30 gives 24 generated rows plus 6.
    QTest::addColumn<int>("products");
    QTest::addColumn<bool>("whileRead"); // the write comes before the last slice is read
    QTest::addColumn<QString>("write");
    for (const char *write : {"增加", "修改", "删除"}) {
        QTest::addRow("small list, %s", write) << 30 << false << write;
        QTest::addRow("big list while read, %s", write) << 60000 << true << write;
        QTest::addRow("big list read, %s", write) << 25000 << false << write;
    }
}

void InventoryTest::listHoldsWhatTheTableHoldsAfterEachWrite()
{
    QFETCH(int, products);
    QFETCH(bool, whileRead);
    QFETCH(QString, write);
    TestShop shop;
    // The counter runs i = 1 … products-6, giving names 货i, spec 规(i mod 7), unit 个, stock i*0.25
    // and prices '1.5' and '2'.
    QVERIFY(shop.exec(QString("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                              "insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                              "select '货'||i,'规'||(i%7),'个',i*0.25,'1.5','2' from n")
                          .arg(products - 6)));
    // Values of every kind the columns may hold: no value, a whole number
    // stored as a real, a text where a number belongs, a number where a
    // text belongs.
    QVERIFY(shop.exec("insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) values "
                      "(null,null,null,null,null,null), ('整','',null,3.0,'0','0'), ('字','x','y','abc','1','2'), "
                      "('数',12,2.5,-0.000001,7,1e300), ('',' ','个','1e-7','',''), ('末','m','个',5,'1','1')"));
    OpenWindow w;
    QVERIFY(w.active);
    const int picked = 3;
    // With 60000 rows the window is expected to still be loading just after it opens, so the write
    // lands mid-read. For the other rows the test first waits up to 20 seconds for loading to end.
    if (whileRead)
        QVERIFY(w.window.isLoading());
    else
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isLoading(), 20000);
    // The spy counts model resets from here on. A count of zero right after the click shows the
    // write changed the list in place instead of rebuilding it.
    QSignalSpy reset(w.list()->model(), &QAbstractItemModel::modelReset);

    w.fill({"新名", "新规格", "箱", "7.5", "8", "9.9"});
    // For 增加 the first fill is what gets written. For 删除 the pick replaces the boxes and they are
    // not used. For 修改 the texts are typed again after the pick, because the pick overwrote them.
    if (write != "增加") {
        w.pick(picked);
        if (write == "修改")
            w.fill({"新名", "新规格", "箱", "7.5", "8", "9.9"});
    }
    w.click(write == "增加" ? "按钮_增加" : write == "修改" ? "按钮_修改" : "按钮_删除");
    QCOMPARE(shop.messages.shown.size(), 1);
    // Exactly one message, and it is not a failure message.
    QVERIFY(!shop.messages.described().constFirst().contains("失败"));
    QVERIFY(!w.hasSelection());
    QCOMPARE(reset.count(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(!w.window.isLoading(), 20000);
    // Once loading ends, every listed cell must equal the table's text for that row and column, in
    // the same order.
    QCOMPARE(ListedRows(w.list()->model()), TableRows());
    QCOMPARE(w.rows(), shop.count("库存表"));
}

void InventoryTest::deleteRemovesPickedRowWithoutQuestion_data()
{
    QTest::addColumn<int>("products");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("shown"); // row scrolled into view afterwards, -1 none
    // Deleting the last of 30 rows shows the new last row, 28. Deleting row 15 shows 16, the row
    // after the one that moved up into 15. Deleting the only row shows nothing.
    QTest::newRow("last row: the new last row") << 30 << 29 << 28;
    QTest::newRow("row within: the row after the one that moved up") << 30 << 15 << 16;
    QTest::newRow("only row: nothing") << 1 << 0 << -1;
}

void InventoryTest::deleteRemovesPickedRowWithoutQuestion()
{
    QFETCH(int, products);
    QFETCH(int, picked);
    QFETCH(int, shown);
    TestShop shop;
    AddProducts(shop, products);
    OpenWindow w;
    QVERIFY(w.active);
    w.pick(picked);
    const qint64 id = App().Inventory.SelectedProductId;
    // Scrolling to the top after the pick means the visibility check proves the window scrolled
    // after the delete.
    w.list()->scrollToTop();
    w.click("按钮_删除");

    // A single success message and no confirmation question: the delete happens on the click.
    QCOMPARE(shop.messages.described(), QStringList{"删除成功！|Information|恭喜！"});
    QCOMPARE(shop.count("库存表"), products - 1);
    QCOMPARE(shop.scalar("select count(*) from [库存表] where [编号]=?", {id}).toInt(), 0);
    QCOMPARE(w.rows(), products - 1);
    if (shown >= 0)
        QVERIFY(w.rowVisible(shown));
    QVERIFY(!w.hasSelection());
    QCOMPARE(w.boxTexts(), QStringList(6, QString()));
}

void InventoryTest::rowShownAfterDelete_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("shown"); // -1: nothing
    // These cases pin the rule. If the deleted row was last (picked equals rowsLeft), the new last
    // row rowsLeft-1 is shown, for example 29,29 gives 28. Otherwise picked+1 is shown when it is
    // below rowsLeft, and nothing when it is not: 28,29 gives none and 0,0 gives none.
    QTest::newRow("last row") << 29 << 29 << 28;
    QTest::newRow("first row") << 0 << 29 << 1;
    QTest::newRow("last but one: the row after names none") << 28 << 29 << -1;
    QTest::newRow("only row") << 0 << 0 << -1;
}

void InventoryTest::rowShownAfterDelete()
{
    QFETCH(int, picked);
    QFETCH(int, rowsLeft);
    QFETCH(int, shown);
    // value_or(-1) turns "no row" into -1, so it compares with the shown column.
    QCOMPARE(RowToShowAfterDelete(picked, rowsLeft).value_or(-1), shown);
}

// Without a current row 修改 and 删除 do nothing at all, whatever the
// boxes hold and whatever was picked before.
void InventoryTest::modifyAndDeleteNeedACurrentRow_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("action");
    // In every situation a product id remains recorded from an earlier pick, but the window has no
    // current row.
    for (const char *situation :
         {"opened after an earlier pick", "after 全部重写", "after an add", "after a modify", "after a delete"}) {
        for (const char *action : {"按钮_修改", "按钮_删除"})
            QTest::addRow("%s, %s", action, situation) << QString(situation) << QString(action);
    }
}

void InventoryTest::modifyAndDeleteNeedACurrentRow()
{
    QFETCH(QString, situation);
    QFETCH(QString, action);
    TestShop shop;
    AddProducts(shop, 3);
    if (situation.startsWith("opened")) {
        // The earlier window picks row 1 and is destroyed at the end of this block; the new window
        // opens without a pick of its own.
        OpenWindow earlier;
        earlier.pick(1);
    }
    OpenWindow w;
    QVERIFY(w.active);
    if (situation == "after 全部重写") {
        w.pick(1);
        w.click("按钮_全部重写");
        QCOMPARE(w.boxTexts(), QStringList(6, QString()));
    } else if (situation == "after an add") {
        w.pick(1);
        w.fill(ValidTexts);
        w.click("按钮_增加");
    } else if (situation == "after a modify") {
        w.pick(1);
        w.fill(ValidTexts);
        w.click("按钮_修改");
    } else if (situation == "after a delete") {
        w.pick(1);
        w.click("按钮_删除");
    }
    // The recorded id is still nonzero, so the refusal below rests on the missing current row, not
    // on a cleared id.
    QVERIFY(App().Inventory.SelectedProductId != 0);
    QVERIFY(!w.hasSelection());
    // Messages from the setup writes are dropped, so only what the click below shows is checked.
    shop.messages.clear();
    w.fill({"改", "改", "改", "1", "1", "1"});
    const QString before = ProductsDump(shop);

    w.click(action);

    QVERIFY(shop.messages.shown.isEmpty());
    QCOMPARE(ProductsDump(shop), before);
    QCOMPARE(w.boxTexts(), (QStringList{"改", "改", "改", "1", "1", "1"}));
}

void InventoryTest::failedWriteLeavesWindowAsItWas_data()
{
    QTest::addColumn<QString>("action");
    // A name from insert, update or delete that the trigger below refuses, or empty for no
    // trigger.
    QTest::addColumn<QString>("refusal"); // a trigger that makes the database refuse, or none
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("message");
    QTest::newRow("add refused") << "按钮_增加"
                                 << "insert"
                                 << "10"
                                 << "添加失败！";
    QTest::newRow("modify refused") << "按钮_修改"
                                    << "update"
                                    << "10"
                                    << "修改失败!";
    QTest::newRow("delete refused") << "按钮_删除"
                                    << "delete"
                                    << "10"
                                    << "删除失败！";
    // A lone sign or point is no number: the number column refuses it.
    QTest::newRow("add, stock '.'") << "按钮_增加"
                                    << ""
                                    << "."
                                    << "添加失败！";
    QTest::newRow("modify, stock '-'") << "按钮_修改"
                                       << ""
                                       << "-"
                                       << "修改失败!";
}

void InventoryTest::failedWriteLeavesWindowAsItWas()
{
    QFETCH(QString, action);
    QFETCH(QString, refusal);
    QFETCH(QString, stock);
    QFETCH(QString, message);
    TestShop shop;
    AddProducts(shop, 3);
    if (!refusal.isEmpty())
        QVERIFY(
            shop.exec(QString("create trigger refuse before %1 on [库存表] begin select raise(abort, 'refused'); end")
                          .arg(refusal)));
    OpenWindow w;
    QVERIFY(w.active);
    if (action != "按钮_增加")
        w.pick(1);
    const QStringList texts = {"苹果", "红富士", "斤", stock, "3.5", "6"};
    w.fill(texts);
    const QString before = ProductsDump(shop);

    w.click(action);

    // A failed write shows one Error message titled 警告！ with that action's failure text.
    QCOMPARE(shop.messages.described(), QStringList{message + "|Error|警告！"});
    QCOMPARE(ProductsDump(shop), before);
    QCOMPARE(w.rows(), 3);
    QCOMPARE(w.boxTexts(), texts);
    // After a failure the picked row stays selected for 修改 and 删除, and for 增加 nothing was ever
    // selected.
    QCOMPARE(w.hasSelection(), action != "按钮_增加");
}

void InventoryTest::quotesAreStoredAsTyped()
{
    TestShop shop;
    OpenWindow w;
    QVERIFY(w.active);
    // Every text holds single quotes and must be stored and read back exactly as typed. quoted[3]
    // is the stock "1" that is typed below.
    const QStringList quoted = {"O'Brien's 苹果", "3' x 5''", "'", "1", "2'", "');drop table [库存表];--"};
    w.fill({quoted[0], quoted[1], quoted[2], "1", "2", "3"});
    // The price boxes take digits only; quotes reach them through a pick.
    w.box("编辑框_进价")->setText(quoted[4]);
    // Set directly because typing would not put quotes into the price boxes.
    w.box("编辑框_零售价")->setText(quoted[5]);
    w.click("按钮_增加");
    QCOMPARE(shop.messages.lastText(), QString("添加成功！"));
    QCOMPARE(
        shop.scalar("select [商品名称]||'|'||[规格]||'|'||[单位]||'|'||[进价]||'|'||[售价] from [库存表]").toString(),
        QStringList({quoted[0], quoted[1], quoted[2], quoted[4], quoted[5]}).join('|'));
    // The list shows the name exactly as stored.
    QCOMPARE(w.cell(0, 1), quoted[0]);

    w.pick(0);
    // Picking loads all six texts back unchanged, quotes included.
    QCOMPARE(w.boxTexts(), quoted);
    w.box("编辑框_商品名称")->clear();
    TypeText(w.box("编辑框_商品名称"), "It's");
    w.click("按钮_修改");
    QCOMPARE(shop.messages.lastText(), QString("修改成功!"));
    QCOMPARE(shop.scalar("select [商品名称] from [库存表]").toString(), QString("It's"));
    // The modify rewrote the one row; no second row appeared.
    QCOMPARE(shop.count("库存表"), 1);
}

void InventoryTest::menuOpensWindowOnTheStock()
{
    TestShop shop;
    shop.addProduct("苹果", "红富士", "斤", 12);
    MainWindow main;
    int rows = 0;
    // The callback is registered before the menu action fires. It reads the row count from the
    // list of the widget it is handed and closes that widget.
    WhenModal([&](QWidget *modal) {
        rows = Find<QTreeView>(modal, "超级列表框1")->model()->rowCount();
        modal->close();
    });
    Find<QAction>(&main, "菜单_库存管理")->trigger();
    // The window opened from the menu listed the one product in the table.
    QCOMPARE(rows, 1);
}

void InventoryTest::escapeKeepsTheWindowAndItsInputs_data()
{
    QTest::addColumn<QString>("focus");
    // One case per box, plus the list and the 增加 button, so Escape is tried from every kind of
    // focused widget.
    for (const QString &name : BoxNames)
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("list") << "超级列表框1";
    QTest::newRow("button") << "按钮_增加";
}

void InventoryTest::escapeKeepsTheWindowAndItsInputs()
{
    QFETCH(QString, focus);
    TestShop shop;
    AddProducts(shop, 2);
    OpenWindow w;
    QVERIFY(w.active);
    const QStringList typed = {"螺丝", "M6", "个", "5", "1.5", "2"};
    w.fill(typed);
    // Focus is moved straight to the named widget, so Escape reaches that widget through the focus
    // widget.
    Find<QWidget>(&w.window, focus)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Pending events are processed, so a close that Escape posted would already have happened
    // before the visibility check.
    QCoreApplication::processEvents();
    QVERIFY(w.window.isVisible());
    // The typed texts survive Escape in every box.
    QCOMPARE(w.boxTexts(), typed);
}

QTEST_MAIN(InventoryTest)
#include "tst_inventory.moc"
