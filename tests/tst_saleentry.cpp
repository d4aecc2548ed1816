// A sale in the sales-out window: Enter from field to field, the line
// amount, saving lines with their checks, completing and cancelling the
// order, and what the database holds afterwards.

#include "StartedShop.h"

#include "core/sales/OrderTable.h"
#include "core/session/AppState.h"
#include "ui/widgets/EntryComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Whatever has the keyboard: the open list of a combo, or the focus.
QWidget *KeyboardOwner()
{
    // A combo's open list takes the keys before the focused widget does. So the popup's own focus
    // child is chosen if it has one, else the popup itself. Otherwise Down and Return would reach
    // the line edit instead of the list.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// The owner is looked up again on every call, so keys follow the focus as it moves. Processing
// events afterwards lets the focus change and the slots run before the next check. A failed
// QVERIFY here returns only from this helper; the test goes on, marked as failed.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *owner = KeyboardOwner();
    QVERIFY(owner);
    QTest::keyClick(owner, key, modifiers);
    QCoreApplication::processEvents();
}

// Text goes to the current keyboard owner, like Press, so typing into a combo that has opened its
// filtered list reaches that list.
void Type(const QString &text)
{
    QWidget *owner = KeyboardOwner();
    QVERIFY(owner);
    TypeText(owner, text);
    QCoreApplication::processEvents();
}

// Gives the objectName of the focused widget, or an empty string when nothing has focus, which no
// expected name matches.
QString FocusName()
{
    QWidget *focus = QApplication::focusWidget();
    // The edit field of a combo stands for its combo.
    if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

// The sales window of a started shop, its controls by their names.
struct SaleWindow {
    // Members are initialized in declaration order: started first, then window from it, then the
    // controls, whose lookups all need window.
    StartedShop started;
    SalesOutWindow *window;
    EntryComboBox *customer, *product;
    QLineEdit *quantity, *price, *amount, *remark;
    QLabel *stock, *number, *running;

    // prepare is handed to the StartedShop so a test can seed products, customers or tables. Each
    // control is found by its objectName and stays null if the name is absent.
    explicit SaleWindow(const std::function<void(TestShop &)> &prepare = {})
        : started(prepare), window(started.sales()), customer(Find<EntryComboBox>(window, "组合框_提货厂商")),
          product(Find<EntryComboBox>(window, "组合框_商品名")), quantity(Find<QLineEdit>(window, "编辑框_出库数量")),
          price(Find<QLineEdit>(window, "编辑框_售价")), amount(Find<QLineEdit>(window, "编辑框_总金额")),
          remark(Find<QLineEdit>(window, "编辑框_备注")), stock(Find<QLabel>(window, "标签_当前库存显示")),
          number(Find<QLabel>(window, "标签_订单号")), running(Find<QLabel>(window, "标签_累计金额"))
    {
        // Key clicks only reach the focus widget of an active window, so the constructor waits for
        // activation before any test types.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    TestShop &shop() { return started.shop; }
    // The saved lines are listed in the main window's order list, not in the sales window.
    QTreeWidget *mainList() { return started.main.orderList(); }
    QPushButton *button(const char *name) { return Find<QPushButton>(window, name); }

    // Picks a product from the filtered list with the keyboard: the typed
    // piece of its name, Down to the first match, Enter.
    void pick(const QString &piece)
    {
        // Typing into the product combo opens its filtered list. Down, routed to that popup by
        // KeyboardOwner, selects the first match, and Return accepts it.
        product->setFocus();
        Type(piece);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
    }

    // A line as the keyboard enters it once the product is picked.
    void enterLine(const QString &qty, const QString &salePrice)
    {
        // Expects the focus on the quantity field. Return moves it to the price, Ctrl+A selects
        // any price the pick wrote so the typed one replaces it, and the last Return moves on to
        // the remark.
        Type(qty);
        Press(Qt::Key_Return);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(salePrice);
        Press(Qt::Key_Return);
    }

    // The line inputs set as if a product had been picked.
    void pretendPicked(int id, const QString &name, const QString &stockText)
    {
        // Writes the picker state that a real pick leaves, with the cost fixed at "1". The label
        // gets the unit appended, e.g. "10" shows as "10个", the form a real pick shows.
        App().Picker.PickedProductId = id;
        App().Picker.PickedProductName = name;
        App().Picker.PickedProductStock = stockText;
        App().Picker.PickedProductCost = "1";
        product->setEditText(name);
        stock->setText(stockText + "个");
    }
};

// Reads one product's stock quantity as a double; a missing row reads as 0.
double Stock(TestShop &shop, int id)
{
    return shop.scalar("select [库存量] from [库存表] where [编号]=?", {id}).toDouble();
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class SaleEntryTest : public QObject {
    Q_OBJECT
private slots:
    void wholeSaleWithTheKeyboardAlone();
    void enterMovesOnOnlyWithAProductName_data();
    void enterMovesOnOnlyWithAProductName();
    void choosingACustomerMovesToTheProduct();
    void quantityStepHoldsToTheStockLeft_data();
    void quantityStepHoldsToTheStockLeft();
    void stockLabelShowsWhatTheOrderLeaves();
    void amountFollowsQuantityAndPrice();
    void numbersStayPlainDecimals_data();
    void numbersStayPlainDecimals();
    void refusedLineMovesTheFocus_data();
    void refusedLineMovesTheFocus();
    void failedSaveShowsItsCode_data();
    void failedSaveShowsItsCode();
    void firstLineReplacesALeftoverTable();
    void failedCompletionKeepsTheOrder_data();
    void failedCompletionKeepsTheOrder();
    void cancelAsksThenDropsTheOrder();
};

void SaleEntryTest::wholeSaleWithTheKeyboardAlone()
{
    int apple = 0, screw = 0;
    SaleWindow sale([&](TestShop &shop) {
        apple = shop.addProduct("苹果", "大", "斤", 20, "4", "6");
        screw = shop.addProduct("螺丝", "M6", "个", 10, "1.5", "2.5");
    });
    // The customer typed here is not yet in the list; Return still moves on to the product.
    sale.customer->setFocus();
    Type("新客户");
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("组合框_商品名"));

    Type("pg"); // the input code of 苹果
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QCOMPARE(sale.product->currentText(), QString("苹果"));
    QCOMPARE(FocusName(), QString("编辑框_出库数量"));
    // 3 × 6.5 gives the amount 19.5.
    sale.enterLine("3", "6.5");
    QCOMPARE(sale.amount->text(), QString("19.5"));
    QCOMPARE(FocusName(), QString("编辑框_备注"));
    Type("送货上门");
    Press(Qt::Key_Return);
    // With an empty remark, Return moves to the save button, and Return on the button saves the
    // line.
    QCOMPARE(FocusName(), QString("按钮_保存"));
    Press(Qt::Key_Return);
    QCOMPARE(sale.mainList()->topLevelItemCount(), 1);
    // The running label shows only the whole part: 19.5 appears as "19元".
    QCOMPARE(sale.running->text(), QString("19元"));
    // A saved line clears the product, ready for the next pick.
    QCOMPARE(sale.product->currentText(), QString());

    // Enter again on 保存: no product, so the focus goes to the product.
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("组合框_商品名"));
    Type("ls");
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    // Return on the empty remark goes to the save button and a second Return saves. The line's
    // amount in column 5 is 2 × 2.5 = 5.
    sale.enterLine("2", "2.5");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QCOMPARE(sale.mainList()->topLevelItemCount(), 2);
    QCOMPARE(sale.mainList()->topLevelItem(1)->text(0), QString("螺丝"));
    QCOMPARE(sale.mainList()->topLevelItem(1)->text(5), QString("5"));
    // 19.5 + 5 = 24.5, shown as 24.
    QCOMPARE(sale.running->text(), QString("24元"));

    QTRY_VERIFY(sale.button("按钮_完成购买")->isEnabled());
    // Scripts the reply to the one question completion asks, so no real dialog blocks the test.
    sale.shop().messages.answer({Answer::No});
    // Tab goes from the save button to the complete button, and Space presses it.
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QString("按钮_完成购买"));
    Press(Qt::Key_Space);

    const ScriptedMessages &messages = sale.shop().messages;
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].text, QString("恭喜您：1 号订单已经完成了！您现在要打印相应清单吗？"));
    QCOMPARE(messages.shown[0].flags, Box::InformationYesNo);
    QCOMPARE(messages.shown[0].title, QString("购买完成！"));

    TestShop &shop = sale.shop();
    // The whole order makes one sales row, not one row per line.
    QCOMPARE(shop.count("销售表"), 1);
    QCOMPARE(shop.scalar("select [日期] from [销售表]").toString(), QString("2026-05-15"));
    QCOMPARE(shop.scalar("select [订单号] from [销售表]").toInt(), 1);
    QCOMPARE(shop.scalar("select [客户名称] from [销售表]").toString(), QString("新客户"));
    // The total 24.5 is stored as its whole part, 24.
    QCOMPARE(shop.scalar("select [总金额] from [销售表]").toString(), QString("24"));
    QCOMPARE(shop.scalar("select [利润额] from [销售表]").toString(), QString("9")); // 7.5 → 7, 2
    // 20 − 3 = 17 and 10 − 2 = 8: completion deducts each line from stock.
    QCOMPARE(Stock(shop, apple), 17.0);
    QCOMPARE(Stock(shop, screw), 8.0);
    // Completion adds the new customer to the customer table, exactly once.
    QCOMPARE(shop.scalar("select count(*) from [提货商] where [提货商名称]='新客户'").toInt(), 1);
    // The order's lines stay in table "1" after completion, with remark and price as typed.
    const QList<OrderLine> lines = OrderTable(App().Database, "1").lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].remark, QString("送货上门"));
    QCOMPARE(lines[0].price, QString("6.5"));

    // Ready for the next order.
    QCOMPARE(sale.number->text(), QString("2"));
    // The running label falls back to its caption once the order is done.
    QCOMPARE(sale.running->text(), QString("累计金额"));
    QCOMPARE(sale.customer->currentText(), QString());
    QCOMPARE(sale.mainList()->topLevelItemCount(), 0);
    // The newly stored customer is now the first entry, index 0, in the customer combo.
    QCOMPARE(sale.customer->findText("新客户"), 0);
    // The print button now names the completed order, 1.
    QTRY_COMPARE(sale.button("按钮_打印收据")->text(), QString("打印1号收据"));
    QVERIFY(!sale.button("按钮_完成购买")->isEnabled());
    // After completion the focus returns to the customer for the next order.
    QCOMPARE(FocusName(), QString("组合框_提货厂商"));
}

void SaleEntryTest::enterMovesOnOnlyWithAProductName_data()
{
    // Each row focuses field with the given product and customer texts, presses Return, and
    // expects the focus on focus. Only the customer step looks at the customer; the other steps
    // need product text.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("productText");
    QTest::addColumn<QString>("customerText");
    QTest::addColumn<QString>("focus");
    // The customer step moves on with no product at all, and stays put when the customer is empty,
    // even if a product is named.
    QTest::newRow("customer, named") << "组合框_提货厂商"
                                     << ""
                                     << "老王"
                                     << "组合框_商品名";
    QTest::newRow("customer, empty") << "组合框_提货厂商"
                                     << "螺丝"
                                     << ""
                                     << "组合框_提货厂商";
    QTest::newRow("quantity, no product") << "编辑框_出库数量"
                                          << ""
                                          << "老王"
                                          << "编辑框_出库数量";
    QTest::newRow("price, no product") << "编辑框_售价"
                                       << ""
                                       << "老王"
                                       << "编辑框_售价";
    QTest::newRow("price") << "编辑框_售价"
                           << "螺丝"
                           << ""
                           << "编辑框_备注";
    // A single blank counts as a product name here.
    QTest::newRow("price, a blank for a name") << "编辑框_售价"
                                               << " "
                                               << ""
                                               << "编辑框_备注";
    QTest::newRow("remark, no product") << "编辑框_备注"
                                        << ""
                                        << "老王"
                                        << "编辑框_备注";
    QTest::newRow("remark") << "编辑框_备注"
                            << "螺丝"
                            << ""
                            << "按钮_保存";
}

void SaleEntryTest::enterMovesOnOnlyWithAProductName()
{
    QFETCH(QString, field);
    QFETCH(QString, productText);
    QFETCH(QString, customerText);
    QFETCH(QString, focus);
    SaleWindow sale;
    sale.product->setEditText(productText);
    sale.customer->setEditText(customerText);
    // Quantity 3 and price 2 are set, and amount is set to "old", so any recomputation on Return
    // shows as a changed amount.
    sale.quantity->setText("3");
    sale.price->setText("2");
    sale.amount->setText("old");
    Find<QWidget>(sale.window, field)->setFocus();
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), focus);
    // Without a product no step recomputes the amount.
    QCOMPARE(sale.amount->text(), QString(productText.isEmpty() ? "old" : field == "编辑框_售价" ? "6" : "old"));
    // Moving on with Return never writes a sales row, not even when the remark step reaches the
    // save button.
    QCOMPARE(sale.started.shop.count("销售表"), 0);
}

void SaleEntryTest::choosingACustomerMovesToTheProduct()
{
    // The seeded customer lets the typed first character filter the list down to it.
    SaleWindow sale([](TestShop &shop) { shop.exec("insert into [提货商] ([提货商名称]) values ('老王')"); });
    sale.customer->setFocus();
    Type("老");
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QCOMPARE(sale.customer->currentText(), QString("老王"));
    QCOMPARE(FocusName(), QString("组合框_商品名"));
}

void SaleEntryTest::quantityStepHoldsToTheStockLeft_data()
{
    // Return on the quantity is accepted only if the quantity lies within the stock left after the
    // order's saved lines of that product. The amount is recomputed at a price of 2 whether or not
    // the focus moves on.
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("pending"); // of the same product, already saved
    QTest::addColumn<bool>("movesOn");
    QTest::addColumn<QString>("amount"); // at a price of 2, recomputed either way
    QTest::newRow("the whole stock") << "10"
                                     << "" << true << "20";
    // 10.00000005 exceeds the stock of 10 by 5e-8 and is still accepted, while 10.001 is refused,
    // so the tolerance lies between the two.
    QTest::newRow("within tolerance") << "10.00000005"
                                      << "" << true << "20.0000001";
    QTest::newRow("above") << "10.001"
                           << "" << false << "20.002";
    // Zero and negative quantities are refused, yet their amounts, 0 and −2, are still written.
    QTest::newRow("zero") << "0"
                          << "" << false << "0";
    QTest::newRow("negative") << "-1"
                              << "" << false << "-2";
    // A saved line of 6 out of 10 leaves 4: a quantity of 4 is accepted, 5 is refused.
    QTest::newRow("what the saved line leaves") << "4"
                                                << "6" << true << "8";
    QTest::newRow("more than the saved line leaves") << "5"
                                                     << "6" << false << "10";
}

void SaleEntryTest::quantityStepHoldsToTheStockLeft()
{
    QFETCH(QString, quantity);
    QFETCH(QString, pending);
    QFETCH(bool, movesOn);
    QFETCH(QString, amount);
    int screw = 0;
    SaleWindow sale([&](TestShop &shop) { screw = shop.addProduct("螺丝", "M6", "个", 10, "1", "2"); });
    if (!pending.isEmpty())
        App().Order.PendingStockLines.append({screw, pending});
    sale.pretendPicked(screw, "螺丝", "10");
    sale.price->setText("2");
    sale.quantity->setFocus();
    Type(quantity);
    // Set after typing, because typing already recomputes the amount; the comparison thus proves
    // that Return writes it as well.
    sale.amount->setText("old");
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString(movesOn ? "编辑框_售价" : "编辑框_出库数量"));
    QCOMPARE(sale.amount->text(), amount);
}

// The quantity check counts the order's saved lines of the product: so does
// the stock label, or a refusal would look arbitrary.
void SaleEntryTest::stockLabelShowsWhatTheOrderLeaves()
{
    SaleWindow sale([](TestShop &shop) {
        shop.addProduct("苹果", "大", "斤", 20, "4", "6");
        shop.addProduct("螺丝", "M6", "个", 10, "1.5", "2.5");
    });
    sale.pick("pg");
    // The label shows the stock with its unit.
    QCOMPARE(sale.stock->text(), QString("20斤"));
    // enterLine leaves the focus on the remark. Return goes to the save button and the next Return
    // saves 3.5 of the stock.
    sale.enterLine("3.5", "6");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QCOMPARE(sale.mainList()->topLevelItemCount(), 1);

    sale.pick("pg");
    // 20 − 3.5 = 16.5: picking again shows the stock net of the saved line.
    QCOMPARE(sale.stock->text(), QString("16.5斤"));
    // Clears the product text so the next typing filters from an empty field.
    sale.product->clearEditText();
    sale.pick("ls");
    // A line of another product leaves this product's label at its full stock.
    QCOMPARE(sale.stock->text(), QString("10个"));
}

void SaleEntryTest::amountFollowsQuantityAndPrice()
{
    SaleWindow sale;
    sale.quantity->setFocus();
    Type("3");
    // With no price the amount stays empty, not 0.
    QCOMPARE(sale.amount->text(), QString());
    sale.price->setFocus();
    Type("2.5");
    // 3 × 2.5 = 7.5.
    QCOMPARE(sale.amount->text(), QString("7.5"));
    sale.price->setText("1.1"); // written by a pick: followed too
    // 3 × 1.1 shows as 3.3, with no trailing binary digits.
    QCOMPARE(sale.amount->text(), QString("3.3"));
    sale.quantity->clear();
    // Clearing the quantity empties the amount rather than writing 0.
    QCOMPARE(sale.amount->text(), QString());
}

void SaleEntryTest::numbersStayPlainDecimals_data()
{
    QTest::addColumn<double>("stock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("amount");
    // A stock of 1e20 must show as all its digits, and −0.00000005 must not turn into exponent
    // form.
    QTest::newRow("huge stock, tiny negative price") << 1e20 << "1"
                                                     << "-0.00000005"
                                                     << "100000000000000000000个"
                                                     << "-0.00000005";
    // 0.0000005 × 3 = 0.0000015, kept as a plain decimal.
    QTest::newRow("tiny quantity") << 5.0 << "0.0000005"
                                   << "3"
                                   << "5个"
                                   << "0.0000015";
    QTest::newRow("ordinary") << 10.0 << "3"
                              << "1.1"
                              << "10个"
                              << "3.3";
}

// The stock label, the amount box and the stored line show numbers as the
// shop writes them, never with an exponent.
void SaleEntryTest::numbersStayPlainDecimals()
{
    QFETCH(double, stock);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, label);
    QFETCH(QString, amount);
    SaleWindow sale([&](TestShop &shop) { shop.addProduct("螺丝", "M6", "个", stock, "1", "2"); });
    sale.pick("ls");
    QCOMPARE(sale.stock->text(), label);
    sale.enterLine(quantity, price);
    QCOMPARE(sale.amount->text(), amount);
    // Focus on the remark means both the quantity and the price steps accepted the line.
    QCOMPARE(FocusName(), QString("编辑框_备注"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);

    QCOMPARE(sale.mainList()->topLevelItemCount(), 1);
    // Column 5 of the list and the stored amount in table "1" carry the same text as the amount
    // box.
    QCOMPARE(sale.mainList()->topLevelItem(0)->text(5), amount);
    QCOMPARE(sale.shop().scalar("select [总金额] from \"1\"").toString(), amount);
}

void SaleEntryTest::refusedLineMovesTheFocus_data()
{
    // Each row is saved by a click, and the refusal puts the focus on the field to correct. Only
    // the row whose amount is too large for the order's totals also shows a warning.
    QTest::addColumn<QString>("productText");
    QTest::addColumn<bool>("typed"); // the product text typed in exact mode after the pick
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    QTest::newRow("no product") << "" << false << "10个"
                                << "1"
                                << "2"
                                << "组合框_商品名"
                                << "";
    // The product name and the pick both match; only the stock label text set for the row leads to
    // the refusal.
    QTest::newRow("no such product") << "螺丝" << false << "没有此商品"
                                     << "1"
                                     << "2"
                                     << "组合框_商品名"
                                     << "";
    QTest::newRow("no stock") << "螺丝" << false << "没有库存"
                              << "1"
                              << "2"
                              << "组合框_商品名"
                              << "";
    // The product text differs from the picked name, so the pick no longer applies.
    QTest::newRow("typed after the pick") << "螺母" << false << "10个"
                                          << "1"
                                          << "2"
                                          << "组合框_商品名"
                                          << "";
    // Typing the picked name again, with 选择框1 unchecked, is expected to leave "等待显示" in the label,
    // and the save is refused.
    QTest::newRow("picked name typed again") << "螺丝" << true << "等待显示"
                                             << "1"
                                             << "2"
                                             << "组合框_商品名"
                                             << "";
    // 11 is above the stock of 10, so the focus goes back to the quantity.
    QTest::newRow("above the stock") << "螺丝" << false << "10个"
                                     << "11"
                                     << "2"
                                     << "编辑框_出库数量"
                                     << "";
    QTest::newRow("no quantity") << "螺丝" << false << "10个"
                                 << ""
                                 << "2"
                                 << "编辑框_出库数量"
                                 << "";
    QTest::newRow("negative price") << "螺丝" << false << "10个"
                                    << "1"
                                    << "-0.01"
                                    << "编辑框_售价"
                                    << "";
    // 1 × 3000000000 is too large for the order to record; a warning is the only message.
    QTest::newRow("amount beyond the order's totals") << "螺丝" << false << "10个"
                                                      << "1"
                                                      << "3000000000"
                                                      << "编辑框_售价"
                                                      << "金额过大，订单无法记录此行！请检查数量和售价。";
}

void SaleEntryTest::refusedLineMovesTheFocus()
{
    QFETCH(QString, productText);
    QFETCH(bool, typed);
    QFETCH(QString, label);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    int screw = 0;
    SaleWindow sale([&](TestShop &shop) {
        screw = shop.addProduct("螺丝", "M6", "个", 10);
        shop.addProduct("螺丝", "M8", "个", 10);
    });
    // The pick is set first, then the row's product text and label overwrite what the pick left.
    sale.pretendPicked(screw, "螺丝", "10");
    if (typed) {
        Find<QCheckBox>(sale.window, "选择框1")->setChecked(false);
        sale.product->setEditText(QString());
        sale.product->setFocus();
        Type(productText);
        QCOMPARE(sale.stock->text(), label);
    } else {
        sale.product->setEditText(productText);
        sale.stock->setText(label);
    }
    sale.quantity->setText(quantity);
    sale.price->setText(price);
    // The focus starts on the remark so that wherever the refusal sends it can be seen.
    sale.remark->setFocus();

    QTest::mouseClick(sale.button("按钮_保存"), Qt::LeftButton);
    QCOMPARE(FocusName(), focus);
    if (message.isEmpty()) {
        QVERIFY(sale.shop().messages.shown.isEmpty());
    } else {
        QCOMPARE(sale.shop().messages.shown.size(), 1);
        QCOMPARE(sale.shop().messages.lastText(), message);
        QCOMPARE(sale.shop().messages.shown[0].flags, Box::Warning);
    }
    // A refused first line leaves no order in progress, a running amount of 0 and no table "1".
    QVERIFY(!App().Order.inProgress());
    QCOMPARE(App().Order.RunningAmount, 0);
    QVERIFY(!OrderTable(App().Database, "1").exists());
    // A refusal keeps every input as typed.
    QCOMPARE(sale.quantity->text(), quantity); // the inputs as typed
    QCOMPARE(sale.product->currentText(), productText);
}

void SaleEntryTest::failedSaveShowsItsCode_data()
{
    // Each row creates something named "1" before the window opens, in the place of order 1's
    // table, so the first save fails at a different step and shows a different code.
    QTest::addColumn<QString>("inTheWay"); // what stands where order 1's table goes
    QTest::addColumn<QString>("message");
    QTest::newRow("table not created") << "create index \"1\" on [库存表]([规格])"
                                       << "下单失败！代码：001";
    QTest::newRow("line not stored") << "create table \"1\" (x)"
                                     << "下单失败！代码：002";
}

void SaleEntryTest::failedSaveShowsItsCode()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, message);
    int screw = 0;
    SaleWindow sale([&](TestShop &shop) {
        screw = shop.addProduct("螺丝", "M6", "个", 10);
        shop.exec(inTheWay);
    });
    sale.pretendPicked(screw, "螺丝", "10");
    sale.quantity->setText("2");
    QTest::mouseClick(sale.button("按钮_保存"), Qt::LeftButton);

    const ScriptedMessages &messages = sale.shop().messages;
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.lastText(), message);
    // A failed save shows an error box, starts no order and keeps the quantity for another try.
    QCOMPARE(messages.shown[0].flags, Box::Error);
    QCOMPARE(messages.shown[0].title, QString("警告！"));
    QVERIFY(!App().Order.inProgress());
    QCOMPARE(sale.quantity->text(), QString("2"));
    QCOMPARE(sale.mainList()->topLevelItemCount(), 0);
}

void SaleEntryTest::firstLineReplacesALeftoverTable()
{
    int screw = 0;
    SaleWindow sale([&](TestShop &shop) {
        screw = shop.addProduct("螺丝", "M6", "个", 10);
        // The leftover table holds one row before the window opens.
        OrderTable leftover(App().Database, "1"); // from a run that ended during order 1
        leftover.create();
        leftover.append({"旧", "旧货", "", "9", "", "", "99", "", QDate(2026, 1, 1)});
    });
    sale.pretendPicked(screw, "螺丝", "10");
    sale.quantity->setText("2");
    sale.price->setText("3");
    QTest::mouseClick(sale.button("按钮_保存"), Qt::LeftButton);
    // After the first save only the new line is listed, so the leftover row was not carried over;
    // its running amount is 2 × 3 = 6.
    QCOMPARE(sale.mainList()->topLevelItemCount(), 1);
    QCOMPARE(sale.mainList()->topLevelItem(0)->text(0), QString("螺丝"));
    QCOMPARE(sale.running->text(), QString("6元"));
}

void SaleEntryTest::failedCompletionKeepsTheOrder_data()
{
    // Each trigger aborts one write of the completion: the stock update of the product whose id
    // fills %1, or the insert of the sales row.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message"); // %1: the product that failed
    QTest::newRow("stock") << "create trigger t before update on [库存表] when old.[编号]=%1 "
                              "begin select raise(abort, 'no'); end"
                           << "出库失败！代码：%1";
    QTest::newRow("sales row") << "create trigger t before insert on [销售表] begin select raise(abort, 'no'); end"
                               << "下单失败！代码：003";
}

void SaleEntryTest::failedCompletionKeepsTheOrder()
{
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    int nut = 0, screw = 0;
    SaleWindow sale([&](TestShop &shop) {
        nut = shop.addProduct("螺母", "", "个", 10);
        screw = shop.addProduct("螺丝", "M6", "个", 10);
    });
    sale.customer->setEditText("新客户");
    // Saves two lines, nut first, then screw, each 2 × 3 = 6, for a running total of 12.
    for (const int id : {nut, screw}) {
        sale.pretendPicked(id, id == nut ? "螺母" : "螺丝", "10");
        sale.quantity->setText("2");
        sale.price->setText("3");
        QTest::mouseClick(sale.button("按钮_保存"), Qt::LeftButton);
    }
    // The trigger is installed only after both lines are saved, so saving is untouched and only
    // the completion fails.
    QVERIFY(sale.shop().exec(trigger.arg(screw)));
    QTRY_VERIFY(sale.button("按钮_完成购买")->isEnabled());

    QTest::mouseClick(sale.button("按钮_完成购买"), Qt::LeftButton);
    TestShop &shop = sale.shop();
    QCOMPARE(shop.messages.texts(), QStringList{message.arg(screw)});
    QCOMPARE(shop.messages.shown[0].flags, Box::Error);
    QCOMPARE(shop.messages.shown[0].title, QString("警告！"));
    // The nut's stock is still 10 although its line comes before the screw's. None of a failed
    // completion's stock changes remain, and neither a sales row nor the new customer is stored.
    QCOMPARE(Stock(shop, nut), 10.0);
    QCOMPARE(Stock(shop, screw), 10.0);
    QCOMPARE(shop.count("销售表"), 0);
    QCOMPARE(shop.count("提货商"), 0);
    // Still in progress, as it was.
    QCOMPARE(App().Order.PendingStockLines.size(), 2);
    QCOMPARE(sale.number->text(), QString("1"));
    QCOMPARE(sale.running->text(), QString("12元"));
    QCOMPARE(sale.customer->currentText(), QString("新客户"));
    QCOMPARE(sale.mainList()->topLevelItemCount(), 2);

    // Mended, it completes; Yes opens the order's list.
    shop.exec("drop trigger t");
    shop.messages.answer({Answer::Yes});
    QString opened;
    // Records the class of the modal window that opens and closes it, so the click below does not
    // block on it.
    WhenModal([&opened](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    QTest::mouseClick(sale.button("按钮_完成购买"), Qt::LeftButton);
    QCOMPARE(opened, QString("SalesListWindow"));
    // Closed, it hands the keyboard back to the sale.
    QVERIFY(QTest::qWaitForWindowActive(sale.window));
    // 10 − 2 = 8 once the completion succeeds.
    QCOMPARE(Stock(shop, screw), 8.0);
    QCOMPARE(sale.number->text(), QString("2"));

    // The last pick's stock is gone with the deduction: the name typed
    // again without a new pick is refused.
    sale.product->setEditText("螺丝");
    sale.stock->setText("10个");
    // 10 is above the 8 now left, yet the focus goes to the product, not the quantity. The refusal
    // therefore comes from the missing pick.
    sale.quantity->setText("10");
    QTest::mouseClick(sale.button("按钮_保存"), Qt::LeftButton);
    QCOMPARE(FocusName(), QString("组合框_商品名"));
    QVERIFY(!App().Order.inProgress());
}

void SaleEntryTest::cancelAsksThenDropsTheOrder()
{
    int screw = 0;
    SaleWindow sale([&](TestShop &shop) { screw = shop.addProduct("螺丝", "M6", "个", 10); });
    // Saves one line taking the whole stock of 10 at 3.
    const auto saveLine = [&] {
        sale.pretendPicked(screw, "螺丝", "10");
        sale.quantity->setText("10");
        sale.price->setText("3");
        QTest::mouseClick(sale.button("按钮_保存"), Qt::LeftButton);
    };
    saveLine();
    sale.customer->setEditText("老王");
    QTRY_VERIFY(sale.button("按钮_取消订单")->isEnabled());

    // With No the order stays: its table and its listed line remain.
    sale.shop().messages.answer({Answer::No});
    QTest::mouseClick(sale.button("按钮_取消订单"), Qt::LeftButton);
    QCOMPARE(sale.shop().messages.lastText(), QString("当前有未完成的订单，您真的要取消它吗？"));
    QCOMPARE(sale.shop().messages.shown[0].flags, Box::WarningYesNo);
    QVERIFY(App().Order.inProgress());
    QVERIFY(OrderTable(App().Database, "1").exists());
    QCOMPARE(sale.mainList()->topLevelItemCount(), 1);

    // With Yes the order table is dropped and the order number cleared. The list, the running
    // label and the customer are reset.
    sale.shop().messages.answer({Answer::Yes});
    QTest::mouseClick(sale.button("按钮_取消订单"), Qt::LeftButton);
    QVERIFY(!App().Order.inProgress());
    QVERIFY(App().Order.OrderNumber.isEmpty());
    QVERIFY(!OrderTable(App().Database, "1").exists());
    QCOMPARE(sale.mainList()->topLevelItemCount(), 0);
    QCOMPARE(sale.running->text(), QString("累计金额"));
    QCOMPARE(sale.customer->currentText(), QString());
    // The number label stays 1, since a cancelled order does not use up its number.
    QCOMPARE(sale.number->text(), QString("1"));
    QTRY_VERIFY(!sale.button("按钮_取消订单")->isEnabled());
    QCOMPARE(FocusName(), QString("组合框_提货厂商"));

    // Nothing pending: no question. The number is used again, with the
    // whole stock free again.
    sale.window->CancelOrder();
    QCOMPARE(sale.shop().messages.shown.size(), 2);
    // The whole stock of 10 is accepted again, since the cancelled line no longer counts. The
    // order number 1 is reused, and its table holds only the new line.
    saveLine();
    QCOMPARE(App().Order.OrderNumber, QString("1"));
    QCOMPARE(OrderTable(App().Database, "1").lines().size(), 1);
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(SaleEntryTest)
#include "tst_saleentry.moc"
