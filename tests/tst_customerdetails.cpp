// The customer details window: the named customers to choose from, the
// chosen one's details in the boxes, 更新 with its checks, messages and
// focus, the digits-only boxes, and the window beside the sales-out window.

#include "StartedShop.h"

#include "core/session/AppState.h"
#include "ui/admin/CustomerDetailsWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {
// The three text columns of a customer row, compared as a whole. A default Details holds null
// strings, which AddCustomer stores as SQL NULL, while "" is an empty but present text. QString's
// == treats null and empty as equal, so a NULL column read back still compares equal to "".
struct Details {
    QString address, phone, contact;
    bool operator==(const Details &) const = default;
};

// QCOMPARE finds this overload by argument-dependent lookup, since it sits in the same namespace
// as Details. A failed comparison then prints the three texts joined by " | ".
char *toString(const Details &details)
{
    return QTest::toString(QStringList{details.address, details.phone, details.contact}.join(" | "));
}

// A customer row as the window finds it; a null text is a column never set,
// as for a customer registered by a completed order.
int AddCustomer(TestShop &shop, const QString &name, const Details &details = {})
{
    // Each null text is bound as an empty QVariant, so its column gets NULL. A present text, even
    // "", is stored as it is.
    shop.exec("insert into [提货商] ([提货商名称],[地址],[电话],[姓名]) values (?,?,?,?)",
              {name, details.address.isNull() ? QVariant() : details.address,
               details.phone.isNull() ? QVariant() : details.phone,
               details.contact.isNull() ? QVariant() : details.contact});
    // The largest id is taken as the row just inserted, so the tests see ids counting 1, 2, 3 in
    // the order customers are added.
    return shop.scalar("select max([编号]) from [提货商]").toInt();
}

Details Stored(TestShop &shop, int id)
{
    // Runs one query per column, each bound to the id; a NULL column reads back through
    // QVariant::toString as an empty string.
    const auto read = [&](const char *column) {
        return shop.scalar(QString("select [%1] from [提货商] where [编号]=?").arg(column), {id}).toString();
    };
    return {read("地址"), read("电话"), read("姓名")};
}

// The window's controls, found as the user sees them.
struct Controls {
    // The controls are looked up by object name once, when the window is built, and the pointers
    // are used for as long as that window lives.
    explicit Controls(QWidget *window)
        : combo(Find<QComboBox>(window, "组合框_提货厂商")), address(Find<QLineEdit>(window, "编辑框_地址")),
          phone(Find<QLineEdit>(window, "编辑框_电话")), contact(Find<QLineEdit>(window, "编辑框_姓名")),
          update(Find<QPushButton>(window, "按钮1"))
    {
    }
    QComboBox *combo;
    QLineEdit *address, *phone, *contact;
    QPushButton *update;

    // Picks the item as a click in the drop-down list does.
    void choose(int index) const
    {
        // setCurrentIndex alone emits only currentIndexChanged, and Qt emits activated only for a
        // user's pick. So activated is sent by hand here, reaching the window the same way a click
        // in the list does.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    Details shown() const { return {address->text(), phone->text(), contact->text()}; }
    void type(const Details &details) const
    {
        // Each box is cleared before typing, so it ends with exactly the given text rather than
        // the chosen customer's text followed by it. The text is typed, not set, so the
        // digits-only boxes drop what they refuse, as digitsOnlyBoxes shows.
        for (auto [box, text] :
             {std::pair{address, details.address}, {phone, details.phone}, {contact, details.contact}}) {
            box->clear();
            TypeText(box, text);
        }
    }
    QStringList items() const
    {
        QStringList names;
        // Lists the combo's texts in item order with duplicates kept, so a test can compare the
        // whole list at once.
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
};

// The window as the menu opens it, run here without exec so that the test
// can act between the user's steps.
struct OpenWindow {
    // Declared before ui so that it is built first, because ui's initializer looks the controls up
    // inside this window. Swapping the two members would search a window not yet constructed.
    CustomerDetailsWindow window;
    Controls ui{&window};
    OpenWindow() { window.show(); }
    // Gives the object name of the focused control, or an empty string when nothing in the window
    // has focus.
    QString focused() const { return window.focusWidget() ? window.focusWidget()->objectName() : QString(); }
};
} // namespace

// Registers Details with Qt's meta-type system, which QTest::addColumn<Details> and QFETCH need.
Q_DECLARE_METATYPE(Details)

class CustomerDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheNamedCustomersAndNoneChosen();
    void choosingFillsTheBoxes_data();
    void choosingFillsTheBoxes();
    void updateWritesAndReturnsToTheStart();
    void checksMessagesAndFocus_data();
    void checksMessagesAndFocus();
    void quotesAreStoredAsTyped();
    void digitsOnlyBoxes_data();
    void digitsOnlyBoxes();
    void usedBesideTheSalesOutWindow();
};

void CustomerDetailsTest::opensWithTheNamedCustomersAndNoneChosen()
{
    TestShop shop;
    AddCustomer(shop, "乙商行");
    // A customer with an empty name is stored, but, as the list check shows, it is not offered.
    AddCustomer(shop, "");
    AddCustomer(shop, "甲商行");
    AddCustomer(shop, "乙商行");
    OpenWindow open;

    QCOMPARE(open.window.windowTitle(), QString("设置客户详细信息"));
    QCOMPARE(open.window.size(), QSize(269, 250));
    QVERIFY(!open.ui.combo->isEditable());
    // The table's order; a name stored twice is two customers, each its own row.
    QCOMPARE(open.ui.items(), QStringList({"乙商行", "甲商行", "乙商行"}));
    // Each item carries its row's id. The first 乙商行 is row 1. The second one, listed at index 2,
    // is row 4: it comes after the empty-named row 2 and 甲商行 at row 3.
    QCOMPARE(open.ui.combo->itemData(0).toInt(), 1);
    QCOMPARE(open.ui.combo->itemData(2).toInt(), 4);
    // The window opens with no customer chosen, the three boxes empty, focus in the combo and no
    // message shown.
    QCOMPARE(open.ui.combo->currentIndex(), -1);
    QCOMPARE(open.ui.shown(), Details({"", "", ""}));
    QCOMPARE(open.focused(), QString("组合框_提货厂商"));
    QVERIFY(shop.messages.shown.isEmpty());
}

void CustomerDetailsTest::choosingFillsTheBoxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Details>("expected");
    // Each row gives the list index to pick and what the boxes must then show. Index 1 is the row
    // whose columns are all NULL, shown as empty boxes.
    QTest::newRow("full details") << 0 << Details{"城东路8号", "13800001111", "2"};
    QTest::newRow("registered by an order: all empty") << 1 << Details{"", "", ""};
    QTest::newRow("same name, its own row") << 2 << Details{"西街", "", ""};
    // What the table holds is shown, even where a digits-only box could not take it.
    QTest::newRow("stored text shown as stored") << 3 << Details{"北门", "0571-8888 转 6", "王老板"};
}

void CustomerDetailsTest::choosingFillsTheBoxes()
{
    QFETCH(int, index);
    QFETCH(Details, expected);
    TestShop shop;
    AddCustomer(shop, "甲商行", {"城东路8号", "13800001111", "2"});
    AddCustomer(shop, "乙商行");
    // A braced list is evaluated in order, so the two AddCustomer calls return 3 and 4 after the
    // first two rows. No name here is empty, so ids maps each list index to its row.
    const int ids[] = {1, 2, AddCustomer(shop, "甲商行", {"西街", "", ""}),
                       AddCustomer(shop, "丙商行", {"北门", "0571-8888 转 6", "王老板"})};
    OpenWindow open;
    // Boxes that hold another customer's values are emptied first.
    open.ui.choose(index == 0 ? 3 : 0);

    open.ui.choose(index);

    QCOMPARE(open.ui.shown(), expected);
    QVERIFY(shop.messages.shown.isEmpty());
    // 更新 writes to the customer chosen, also the second of two namesakes.
    open.ui.type({"新地址", "13700000000", "8"});
    QTest::mouseClick(open.ui.update, Qt::LeftButton);
    // For index 2, the second 甲商行, the write lands on row 3 and not on row 1. This shows the
    // update goes by the item's id, not by its name.
    QCOMPARE(Stored(shop, ids[index]), Details({"新地址", "13700000000", "8"}));
}

void CustomerDetailsTest::updateWritesAndReturnsToTheStart()
{
    TestShop shop;
    const int other = AddCustomer(shop, "甲商行", {"城东路8号", "138", "1"});
    const int chosen = AddCustomer(shop, "乙商行");
    OpenWindow open;
    // Key events go to the active window, so the test waits until this one is active before
    // pressing keys.
    QVERIFY(QTest::qWaitForWindowActive(&open.window));

    // Chosen with the keyboard: down from nothing to the first, then the second.
    open.ui.combo->setFocus();
    // From index -1, the first Down selects index 0 and the second selects index 1, 乙商行, the row
    // held in chosen.
    QTest::keyClick(open.ui.combo, Qt::Key_Down);
    QTest::keyClick(open.ui.combo, Qt::Key_Down);
    open.ui.type({"南湖大道1号", "13912345678", "7"});
    QTest::mouseClick(open.ui.update, Qt::LeftButton);

    // Exactly one message box appears: the success text with Warning flags and its title.
    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].text, QString("更新成功！"));
    QCOMPARE(shop.messages.shown[0].flags, Box::Warning);
    QCOMPARE(shop.messages.shown[0].title, QString("警告！"));
    QCOMPARE(Stored(shop, chosen), Details({"南湖大道1号", "13912345678", "7"}));
    // The other customer keeps its values, so the write touched only the chosen row.
    QCOMPARE(Stored(shop, other), Details({"城东路8号", "138", "1"}));
    // Back as it opened, the list not reloaded.
    QCOMPARE(open.ui.combo->currentIndex(), -1);
    QCOMPARE(open.ui.shown(), Details({"", "", ""}));
    QCOMPARE(open.ui.items(), QStringList({"甲商行", "乙商行"}));

    // Choosing it again shows what was written.
    open.ui.choose(1);
    // The boxes are filled from the table again and show what 更新 wrote.
    QCOMPARE(open.ui.shown(), Details({"南湖大道1号", "13912345678", "7"}));
}

void CustomerDetailsTest::checksMessagesAndFocus_data()
{
    QTest::addColumn<int>("choose");   // -1: nobody chosen
    QTest::addColumn<bool>("refused"); // the database refuses the write
    QTest::addColumn<bool>("byEnter"); // Enter in the contact box instead of a click
    QTest::addColumn<Details>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Box>("flags");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Details>("stored");
    QTest::addColumn<bool>("kept"); // the window keeps the choice and the boxes
    QTest::addColumn<QString>("focus");

    // Every case starts from the same stored values. typed differs in every column, so a partial
    // write would show.
    const Details before{"旧地址", "111", "2"};
    const Details typed{"新地址", "222", "3"};
    // With nobody chosen, an error is shown, nothing is written and the typed boxes stay. A
    // successful write, by click or by Enter, stores typed and resets the window with focus on the
    // combo. A refused write warns, keeps everything, and leaves focus on the button that was
    // clicked.
    QTest::newRow("nobody chosen") << -1 << false << false << typed << "您还没有选择对哪个客户要进行更新！"
                                   << Box::Error << "提示：" << before << true << "组合框_提货厂商";
    QTest::newRow("written") << 0 << false << false << typed << "更新成功！" << Box::Warning << "警告！" << typed
                             << false << "组合框_提货厂商";
    QTest::newRow("written by Enter") << 0 << false << true << typed << "更新成功！" << Box::Warning << "警告！"
                                      << typed << false << "组合框_提货厂商";
    // Emptying all three boxes is not refused: the empty texts are written.
    QTest::newRow("all three emptied") << 0 << false << false << Details{"", "", ""} << "更新成功！" << Box::Warning
                                       << "警告！" << Details{"", "", ""} << false << "组合框_提货厂商";
    QTest::newRow("database refuses") << 0 << true << false << typed << "更新失败！" << Box::Warning << "警告！"
                                      << before << true << "按钮1";
}

void CustomerDetailsTest::checksMessagesAndFocus()
{
    QFETCH(int, choose);
    QFETCH(bool, refused);
    QFETCH(bool, byEnter);
    QFETCH(Details, typed);
    QFETCH(QString, message);
    QFETCH(Box, flags);
    QFETCH(QString, title);
    QFETCH(Details, stored);
    QFETCH(bool, kept);
    QFETCH(QString, focus);
    TestShop shop;
    const int id = AddCustomer(shop, "甲商行", {"旧地址", "111", "2"});
    // This SQLite trigger aborts every UPDATE of the customer table, so the write fails in the
    // database itself. It is created before the window opens.
    if (refused)
        shop.exec("create trigger [refuse] before update on [提货商] begin select raise(abort, 'refused'); end");
    OpenWindow open;
    QVERIFY(QTest::qWaitForWindowActive(&open.window));
    if (choose >= 0)
        open.ui.choose(choose);
    open.ui.type(typed);

    // Return in the contact box must act as a click on 更新 does.
    if (byEnter) {
        open.ui.contact->setFocus();
        QTest::keyClick(open.ui.contact, Qt::Key_Return);
    } else {
        QTest::mouseClick(open.ui.update, Qt::LeftButton);
    }

    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].text, message);
    QCOMPARE(shop.messages.shown[0].flags, flags);
    QCOMPARE(shop.messages.shown[0].title, title);
    QCOMPARE(Stored(shop, id), stored);
    // When kept, the expected index is choose. In the nobody-chosen case that is -1, the same
    // index as after a reset.
    QCOMPARE(open.ui.combo->currentIndex(), kept ? choose : -1);
    QCOMPARE(open.ui.shown(), kept ? typed : Details({"", "", ""}));
    QCOMPARE(open.focused(), focus);

    // After a write the window is back at its start: 更新 asks for a customer again.
    if (!kept) {
        shop.messages.clear();
        QTest::mouseClick(open.ui.update, Qt::LeftButton);
        QCOMPARE(shop.messages.texts(), QStringList{"您还没有选择对哪个客户要进行更新！"});
        QCOMPARE(Stored(shop, id), stored);
    }
}

// A typed quote is part of the address, never part of the statement.
void CustomerDetailsTest::quotesAreStoredAsTyped()
{
    TestShop shop;
    // A name with apostrophes must still be listed and can be chosen.
    const int id = AddCustomer(shop, "O'Neil's 商行");
    const int other = AddCustomer(shop, "乙商行", {"城东", "1", "2"});
    OpenWindow open;
    QCOMPARE(open.ui.items().first(), QString("O'Neil's 商行"));
    open.ui.choose(0);
    // The address mixes both quote kinds, a bracketed column name, a where clause and a comment
    // marker. Reading it back unchanged shows the statement takes it as a bound value.
    const QString address = "路'口\",[地址]='x' where 1=1;--";
    open.ui.type({address, "5", "6"});

    QTest::mouseClick(open.ui.update, Qt::LeftButton);

    QCOMPARE(shop.messages.texts(), QStringList{"更新成功！"});
    QCOMPARE(Stored(shop, id), Details({address, "5", "6"}));
    // The other row keeps its values, so no typed text became part of the statement's where
    // clause.
    QCOMPARE(Stored(shop, other), Details({"城东", "1", "2"}));
    open.ui.choose(0);
    // Read back from the table, the text is shown character for character.
    QCOMPARE(open.ui.address->text(), address);
}

void CustomerDetailsTest::digitsOnlyBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    // The same four cases run for the phone box and the contact box. Each row is named after the
    // box's object name.
    for (const QString box : {"编辑框_电话", "编辑框_姓名"}) {
        const QByteArray name = box.toUtf8();
        QTest::newRow(name + ": digits") << box << "0571"
                                         << ""
                                         << "0571";
        // Only 1, 3 and 8 survive from "1-3a8 .+张９". The minus, letter, space, dot, plus, Han
        // character and full-width ９ are all dropped, so only ASCII digits count.
        QTest::newRow(name + ": other keys dropped") << box << "1-3a8 .+张９"
                                                     << ""
                                                     << "138";
        // Pasted digits go after the typed 0, giving 013800001111.
        QTest::newRow(name + ": pasted digits") << box << "0"
                                                << "13800001111"
                                                << "013800001111";
        // Refused whole: a number never comes in half.
        QTest::newRow(name + ": paste with other characters") << box << "0"
                                                              << "138-0000 1111"
                                                              << "0";
    }
    // The address box has no filter, so typed and pasted text simply join.
    QTest::newRow("address takes any text") << "编辑框_地址"
                                            << "1-3a 张"
                                            << "-9"
                                            << "1-3a 张-9";
}

void CustomerDetailsTest::digitsOnlyBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    TestShop shop;
    AddCustomer(shop, "甲商行");
    OpenWindow open;
    QVERIFY(QTest::qWaitForWindowActive(&open.window));
    open.ui.choose(0);
    auto *edit = Find<QLineEdit>(&open.window, box);
    edit->setFocus();

    TypeText(edit, typed);
    // An empty pasted column means typing only. Otherwise the clipboard is set and Ctrl+V pastes
    // through the line edit's own shortcut.
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    QCOMPARE(edit->text(), expected);
}

// The menu item leaves the sales-out window and its order where they are.
void CustomerDetailsTest::usedBesideTheSalesOutWindow()
{
    // The shop starts with one customer, id 1, and with the sales-out window open.
    StartedShop started([](TestShop &shop) { AddCustomer(shop, "甲商行"); });
    QVERIFY(started.started);
    SalesOutWindow *sales = started.sales();
    QVERIFY(sales);
    auto *customer = Find<QComboBox>(sales, "组合框_提货厂商");
    // A customer name is typed into the sales-out window; it must still be there after the details
    // window closes.
    customer->setEditText("甲商行");

    bool seen = false;
    // CheckModal is set up before the menu item is triggered, and its callback acts inside the
    // details window while that window is the modal one.
    CheckModal([&](QWidget *modal) {
        seen = true;
        QCOMPARE(modal->objectName(), QString("CustomerDetailsWindow"));
        // The details window has no parent, and the sales-out window is neither replaced nor
        // hidden while it is open.
        QVERIFY(!modal->parentWidget());
        QCOMPARE(started.sales(), sales);
        QVERIFY(sales->isVisible());
        Controls ui(modal);
        ui.choose(0);
        ui.type({"城东路8号", "13800001111", "9"});
        QTest::mouseClick(ui.update, Qt::LeftButton);
    });
    Find<QAction>(&started.main, "菜单_客户管理")->trigger();
    QCoreApplication::processEvents();

    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(started.sales(), sales);
    QVERIFY(sales->isVisible());
    // The order list keeps its width of 540 and the typed customer stays, so the main window was
    // left as it was.
    QCOMPARE(started.main.orderList()->width(), 540);
    QCOMPARE(customer->currentText(), QString("甲商行"));
    QCOMPARE(started.shop.messages.texts(), QStringList{"更新成功！"});
    QCOMPARE(Stored(started.shop, 1), Details({"城东路8号", "13800001111", "9"}));
}

QTEST_MAIN(CustomerDetailsTest)
#include "tst_customerdetails.moc"
