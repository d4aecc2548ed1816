// The purchase window as the user drives it: typing, clicking 入库 and
// 全部重写, the focus after a refusal, the reset after a stock-in, and the
// rows it leaves in the database.

#include "TestSupport.h"

#include "app/AppState.h"
#include "sales/PurchaseInWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The window, shown and active so that focus moves can be seen.
struct OpenWindow {
    PurchaseInWindow window;
    OpenWindow()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QWidget *control(const QString &name) { return Find<QWidget>(&window, name); }
    QLineEdit *edit(const QString &name) { return Find<QLineEdit>(&window, name); }
    QComboBox *combo(const QString &name) { return Find<QComboBox>(&window, name); }
    QString stockLabel() { return Find<QLabel>(&window, "标签_当前库存显示")->text(); }
    QString text(const QString &name)
    {
        if (auto *c = qobject_cast<QComboBox *>(control(name)))
            return c->currentText();
        return edit(name)->text();
    }
    // Types into a control as the user does, key by key.
    void type(const QString &name, const QString &text)
    {
        QWidget *target = control(name);
        target->setFocus();
        TypeText(target, text);
    }
    void click(const QString &name) { QTest::mouseClick(Find<QPushButton>(&window, name), Qt::LeftButton); }
    QString focused() const
    {
        QWidget *w = QApplication::focusWidget();
        // An editable combo box keeps the focus in its edit field.
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
};

const QStringList Inputs = {"组合框_供货厂商", "组合框_商品名", "编辑框_规格",   "编辑框_入库数量",
                            "组合框_入库单位", "编辑框_进货价格", "编辑框_零售价格", "编辑框_备注"};
} // namespace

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
};

void PurchaseWindowTest::decimalInputRefusesOtherKeys()
{
    TestShop shop;
    OpenWindow w;
    for (const QString name : {"编辑框_入库数量", "编辑框_进货价格", "编辑框_零售价格"}) {
        w.type(name, "-1a2.5.x3");
        QCOMPARE(w.text(name), QString("-12.53"));
    }
    w.type("编辑框_规格", "M6.5x");
    QCOMPARE(w.text("编辑框_规格"), QString("M6.5x"));
}

void PurchaseWindowTest::refusalMovesTheFocus_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no product") << "" << "3" << "1" << "2" << "组合框_商品名";
    QTest::newRow("empty quantity") << "螺丝" << "" << "1" << "2" << "编辑框_入库数量";
    QTest::newRow("zero quantity") << "螺丝" << "0" << "1" << "2" << "编辑框_入库数量";
    QTest::newRow("negative purchase price") << "螺丝" << "3" << "-1" << "2" << "编辑框_进货价格";
    QTest::newRow("negative retail price") << "螺丝" << "3" << "" << "-0.5" << "编辑框_零售价格";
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
    w.type("组合框_供货厂商", "新供货商");
    w.type("组合框_商品名", product);
    w.type("编辑框_入库数量", quantity);
    w.type("编辑框_进货价格", cost);
    w.type("编辑框_零售价格", price);
    w.type("编辑框_备注", "备注");
    w.click("按钮_入库");

    QCOMPARE(w.focused(), focus);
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
    w.type("组合框_商品名", "手套");
    w.type("编辑框_入库数量", "2");
    w.type("组合框_入库单位", unit);
    w.click("按钮_入库");

    QCOMPARE(shop.messages.lastText(), QString("入库成功！"));
    QCOMPARE(shop.scalar("select [单位] from [库存表]").toString(), unit);
    QCOMPARE(shop.scalar("select [单位] from [进货表]").toString(), unit);
}

void PurchaseWindowTest::successResetsTheForm()
{
    TestShop shop;
    OpenWindow w;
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
    QCOMPARE(shop.messages.shown[0].flags, 64);
    QCOMPARE(shop.messages.shown[0].title, QString("提示！"));
    QCOMPARE(shop.scalar("select [日期]||'|'||[供货商]||'|'||[进货数量]||'|'||[备注] from [进货表]").toString(),
             QString("2026-05-01|华东五金|10|首批"));

    for (const QString &name : Inputs)
        QVERIFY2(w.text(name).isEmpty(), qPrintable(name));
    QCOMPARE(Find<QDateEdit>(&w.window, "日期框_入库日期")->date(), QDate(2026, 5, 15));
    QCOMPARE(w.stockLabel(), QString("等待显示"));
    QCOMPARE(w.focused(), QString("组合框_商品名"));
}

void PurchaseWindowTest::resetButtonEmptiesWithoutReloading()
{
    TestShop shop;
    OpenWindow w;
    shop.exec("insert into [供货商] ([供货商名称]) values ('后来的供货商')");
    Find<QDateEdit>(&w.window, "日期框_入库日期")->setDate(QDate(2026, 5, 1));
    for (const QString &name : Inputs)
        w.type(name, "1");
    Find<QLabel>(&w.window, "标签_当前库存显示")->setText("5个");
    w.control("编辑框_备注")->setFocus();

    Find<QPushButton>(&w.window, "按钮_全部重写")->click();

    for (const QString &name : Inputs)
        QVERIFY2(w.text(name).isEmpty(), qPrintable(name));
    QCOMPARE(Find<QDateEdit>(&w.window, "日期框_入库日期")->date(), QDate(2026, 5, 15));
    QCOMPARE(w.stockLabel(), QString("等待显示"));
    QCOMPARE(w.focused(), QString("编辑框_备注"));
    QCOMPARE(w.combo("组合框_供货厂商")->findText("后来的供货商"), -1);
    QCOMPARE(shop.count("进货表"), 0);
}

void PurchaseWindowTest::failedWriteWarnsAndKeepsTheInputs()
{
    TestShop shop;
    shop.addProduct("螺丝", "", "", 5, "", "");
    QVERIFY(shop.exec("create trigger [拒绝] before insert on [进货表] begin select raise(abort,'拒绝'); end"));
    OpenWindow w;
    w.type("组合框_商品名", "螺丝");
    w.type("编辑框_入库数量", "2.5");
    w.click("按钮_入库");

    QCOMPARE(shop.messages.shown.size(), 1);
    QCOMPARE(shop.messages.shown[0].text, QString("写入库存失败！"));
    QCOMPARE(shop.messages.shown[0].flags, 48);
    QCOMPARE(shop.messages.shown[0].title, QString("警告！"));
    QCOMPARE(shop.scalar("select [库存量] from [库存表]").toDouble(), 5.0);
    QCOMPARE(w.text("组合框_商品名"), QString("螺丝"));
    QCOMPARE(w.text("编辑框_入库数量"), QString("2.5"));
}

QTEST_MAIN(PurchaseWindowTest)
#include "tst_purchasewindow.moc"
