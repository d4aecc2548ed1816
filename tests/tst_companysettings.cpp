// The company name (set once), the company information lines, the
// stock-alarm threshold, and the menu items that open their windows.

#include "TestSupport.h"

#include "core/session/AppState.h"
#include "ui/admin/AlarmThresholdWindow.h"
#include "ui/admin/CompanyInfoWindow.h"
#include "ui/admin/CompanyNameWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace {

// Every row of 单位名称 in table order, as "name|line 1|line 2".
QStringList CompanyRows(TestShop &shop)
{
    const QString rows = shop.scalar("select group_concat(ifnull([单位名称],'')||'|'||ifnull([信息1],'')||'|'||"
                                     "ifnull([信息2],''),'\n') from (select * from [单位名称] order by rowid)")
                             .toString();
    // An empty table gives an empty string, and splitting it would give one empty element; an
    // empty list is returned instead, so the "no row" cases compare against QStringList().
    return rows.isEmpty() ? QStringList() : rows.split('\n');
}

// Lines left out are stored as empty strings, which CompanyRows reads the same way as NULL.
void AddCompanyRow(TestShop &shop, const QString &name, const QString &line1 = {}, const QString &line2 = {})
{
    // On failure QVERIFY returns only from this helper, not from the calling test.
    QVERIFY(shop.exec("insert into [单位名称] ([单位名称],[信息1],[信息2]) values (?,?,?)", {name, line1, line2}));
}

// The database refuses every statement of the kind on the table.
void RefuseWrites(TestShop &shop, const QString &table, const QString &kind)
{
    // A trigger named after the kind aborts each statement of that kind before it changes a row.
    // For example, kind "update" on [代码] builds "create trigger refuse_update before update on
    // [代码] ...". The code under test sees a failing write while the table keeps its rows.
    QVERIFY(shop.exec(QString("create trigger refuse_%1 before %1 on [%2] begin select raise(abort,'refused'); end")
                          .arg(kind, table)));
}

// A window of the test's own, shown and active as the user meets it.
template <typename Window>
struct Shown : Window {
    // The window is shown and made active in the constructor, so each test starts with it as the
    // user would meet it.
    Shown()
    {
        this->show();
        QApplication::setActiveWindow(this);
        // This is kept rather than asserted here. Only emptyNameTakesTheFocusBack checks it,
        // because only that test depends on where the focus lands.
        active = QTest::qWaitForWindowActive(this);
    }
    QLineEdit *box(const char *name) { return Find<QLineEdit>(this, name); }
    void click(const char *button) { QTest::mouseClick(Find<QPushButton>(this, button), Qt::LeftButton); }
    bool active = false;
};

// Each expected message is its text, icon and title joined by '|', the form compared with
// shop.messages.described(). An empty title leaves a trailing '|'.
const QString NameStored = "设置单位名称完毕！设置将在重启后生效！|Plain|";
const QString NameAlreadyStored = "由于您之前已经设置了您的单位名称，不可以再次设置！|Warning|警告";
const QString NameFailed = "设置单位名称失败！|Plain|";
const QString NoNameInForce = "请先设置您的单位名称，才可对其信息进行更新！|Error|提示";
const QString InfoUpdated = "更新成功！|Warning|警告！";
const QString InfoFailed = "更新失败！|Warning|警告！";
const QString ThresholdSaved = "设置成功！|Information|提示！";
const QString ThresholdFailed = "设置失败！|Error|提示！";
} // namespace

class CompanySettingsTest : public QObject {
    Q_OBJECT
private slots:
    void companyNameIsStoredOnce_data();
    void companyNameIsStoredOnce();
    void emptyNameTakesTheFocusBack();
    void nameSetInTheRunCountsFromTheNextStart();
    void infoLinesUpdate_data();
    void infoLinesUpdate();
    void thresholdWindowShowsTheStoredValueTruncated();
    void thresholdIsCheckedAndActsAtOnce_data();
    void thresholdIsCheckedAndActsAtOnce();
    void thresholdRefusedByTheDatabase();
};

void CompanySettingsTest::companyNameIsStoredOnce_data()
{
    QTest::addColumn<QStringList>("before"); // rows as "name|line 1|line 2"
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAtOpen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("after");

    // With no row yet, the name goes into a new row whose two lines are empty.
    QTest::newRow("no row yet") << QStringList() << false << "岚禾商行"
                                << "" << NameStored << true << QStringList{"岚禾商行||"};
    // Quotes and statement-like text must reach the table exactly as typed.
    QTest::newRow("quotes stored as typed") << QStringList() << false << "O'Neil's \"店\"'); --"
                                            << "" << NameStored << true << QStringList{"O'Neil's \"店\"'); --||"};
    QTest::newRow("blanks are a name") << QStringList() << false << "   "
                                       << "" << NameStored << true << QStringList{"   ||"};
    // A row that has lines but no name takes the name; no second row is added.
    QTest::newRow("first row without a name takes it") << QStringList{"|地址|电话"} << false << "岚禾商行"
                                                       << "" << NameStored << true << QStringList{"岚禾商行|地址|电话"};
    // A stored name is shown when the window opens, and any new name is refused with a warning.
    // The window stays open and the row is unchanged.
    QTest::newRow("name already stored") << QStringList{"甲商行|地址|"} << false << "乙商行"
                                         << "甲商行" << NameAlreadyStored << false << QStringList{"甲商行|地址|"};
    QTest::newRow("stored name typed again") << QStringList{"甲商行||"} << false << "甲商行"
                                             << "甲商行" << NameAlreadyStored << false << QStringList{"甲商行||"};
    // A refused insert reports NameFailed, leaves the table empty and keeps the window open.
    QTest::newRow("database refuses") << QStringList() << true << "岚禾商行"
                                      << "" << NameFailed << false << QStringList();
}

void CompanySettingsTest::companyNameIsStoredOnce()
{
    QFETCH(QStringList, before);
    QFETCH(bool, refuses);
    QFETCH(QString, typed);
    QFETCH(QString, shownAtOpen);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    QFETCH(QStringList, after);
    TestShop shop;
    // Each row string must hold exactly two '|', or values[2] is out of range.
    for (const QString &row : before) {
        const QStringList values = row.split('|');
        AddCompanyRow(shop, values[0], values[1], values[2]);
    }
    // The trigger is added after seeding so that the seed rows themselves are not refused.
    if (refuses)
        RefuseWrites(shop, "单位名称", "insert");

    Shown<CompanyNameWindow> window;
    QCOMPARE(window.windowTitle(), QString("设置单位名称"));
    QCOMPARE(window.size(), QSize(418, 190));
    QCOMPARE(Find<QLabel>(&window, "透明标签2")->text(),
             QString("注意：单位名称您只能设置一次，设置完成之后，是不可以更改\n\n的。请仔细填写！"));
    QLineEdit *box = window.box("编辑框_单位名称");
    QCOMPARE(box->text(), shownAtOpen);
    // The box is cleared so that the typed name replaces the one shown at open rather than joining
    // it.
    box->clear();
    TypeText(box, typed);
    window.click("按钮_设置");

    QCOMPARE(shop.messages.described(), QStringList{message});
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(window.result() == QDialog::Accepted, closes);
    // The typed text stays in the box whether the name was stored or refused.
    QCOMPARE(box->text(), typed);
    QCOMPARE(CompanyRows(shop), after);
    // Storing a name never changes the name in force for this run.
    QVERIFY(App().CompanyName.isEmpty());
}

void CompanySettingsTest::emptyNameTakesTheFocusBack()
{
    TestShop shop;
    Shown<CompanyNameWindow> window;
    QVERIFY(window.active);
    window.click("按钮_设置");
    // Neither the click nor Return with an empty box gives a message or a row. Each only puts the
    // focus back on the name box.
    QTest::keyClick(&window, Qt::Key_Return);

    QVERIFY(shop.messages.shown.isEmpty());
    QVERIFY(window.isVisible());
    QCOMPARE(QApplication::focusWidget(), window.box("编辑框_单位名称"));
    QCOMPARE(shop.count("单位名称"), 0);
}

// The name in force is the one the start-up read: the information lines
// wait for the next start, and the window shows the new name meanwhile.
void CompanySettingsTest::nameSetInTheRunCountsFromTheNextStart()
{
    TestShop shop;
    {
        Shown<CompanyNameWindow> window;
        TypeText(window.box("编辑框_单位名称"), "岚禾商行");
        // Return acts as the set button: the name is stored and the window closes.
        QTest::keyClick(window.box("编辑框_单位名称"), Qt::Key_Return);
        QVERIFY(!window.isVisible());
    }
    {
        // A fresh window reads the stored name from the table.
        Shown<CompanyNameWindow> window;
        QCOMPARE(window.box("编辑框_单位名称")->text(), QString("岚禾商行"));
    }
    Shown<CompanyInfoWindow> info;
    QCOMPARE(info.box("编辑框_信息1")->text(), QString());
    QCOMPARE(info.box("编辑框_信息2")->text(), QString());
    TypeText(info.box("编辑框_信息1"), "地址");
    info.click("按钮1");
    // The info window refuses the update because the name in force is still empty, even though the
    // row now has a name.
    QCOMPARE(shop.messages.described(), (QStringList{NameStored, NoNameInForce}));
    QCOMPARE(CompanyRows(shop), QStringList{"岚禾商行||"});

    // Setting the run's name stands in for a restart, after which the same click succeeds.
    App().CompanyName = "岚禾商行"; // as the next start reads it
    shop.messages.clear();
    info.click("按钮1");
    QCOMPARE(shop.messages.described(), QStringList{InfoUpdated});
    QCOMPARE(CompanyRows(shop), QStringList{"岚禾商行|地址|"});
}

void CompanySettingsTest::infoLinesUpdate_data()
{
    QTest::addColumn<QString>("nameInForce");
    QTest::addColumn<QStringList>("names"); // rows before, with empty lines
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("boxesAfter");
    QTest::addColumn<QStringList>("rowsAfter");

    // Both lines carry quotes, to show the update stores them verbatim.
    const QString line1 = "地址：城南路'5号'";
    const QString line2 = "电话：\"0731\"-1234";
    const QString both = line1 + "|" + line2;
    QTest::newRow("updated and read back") << "甲商行" << QStringList{"甲商行"} << false << InfoUpdated
                                           << QStringList{line1, line2} << QStringList{"甲商行|" + both};
    QTest::newRow("every row") << "甲商行" << QStringList{"甲商行", "乙商行"} << false << InfoUpdated
                               << QStringList{line1, line2} << QStringList{"甲商行|" + both, "乙商行|" + both};
    // With no row the update still reports success. Reading back finds nothing, so both boxes end
    // empty.
    QTest::newRow("no row: done, nothing to show")
        << "甲商行" << QStringList() << false << InfoUpdated << QStringList{"", ""} << QStringList();
    // With no name in force the update is refused. The boxes keep the typed text and the row keeps
    // its empty lines.
    QTest::newRow("no name in force") << "" << QStringList{"甲商行"} << false << NoNameInForce
                                      << QStringList{line1, line2} << QStringList{"甲商行||"};
    QTest::newRow("database refuses") << "甲商行" << QStringList{"甲商行"} << true << InfoFailed
                                      << QStringList{line1, line2} << QStringList{"甲商行||"};
}

void CompanySettingsTest::infoLinesUpdate()
{
    QFETCH(QString, nameInForce);
    QFETCH(QStringList, names);
    QFETCH(bool, refuses);
    QFETCH(QString, message);
    QFETCH(QStringList, boxesAfter);
    QFETCH(QStringList, rowsAfter);
    TestShop shop;
    App().CompanyName = nameInForce;
    for (const QString &name : names)
        AddCompanyRow(shop, name);
    // The trigger is added after seeding, as above.
    if (refuses)
        RefuseWrites(shop, "单位名称", "update");

    Shown<CompanyInfoWindow> window;
    QCOMPARE(window.windowTitle(), QString("设置单位信息"));
    QCOMPARE(window.size(), QSize(566, 261));
    QCOMPARE(Find<QLabel>(&window, "标签1")->text(),
             QString(
                 "此处设置的单位信息将会出现在销售清单里\n\n用于在销售清单的下方写入您单位的地址、电话等等联系信息！"));
    TypeText(window.box("编辑框_信息1"), "地址：城南路'5号'");
    TypeText(window.box("编辑框_信息2"), "电话：\"0731\"-1234");
    window.click("按钮1");

    QCOMPARE(shop.messages.described(), QStringList{message});
    // The boxes are read back from the table after the update; compare the "no row" case, where
    // they end empty.
    QCOMPARE((QStringList{window.box("编辑框_信息1")->text(), window.box("编辑框_信息2")->text()}), boxesAfter);
    QCOMPARE(CompanyRows(shop), rowsAfter);
    QVERIFY(window.isVisible());
}

void CompanySettingsTest::thresholdWindowShowsTheStoredValueTruncated()
{
    TestShop shop;
    // -5.9 shows as "-5", so the window truncates toward zero; rounding or flooring would show
    // "-6".
    QVERIFY(shop.exec("update [代码] set [报警下限]=?", {-5.9}));
    Shown<AlarmThresholdWindow> window;

    QCOMPARE(window.windowTitle(), QString("设置报警下限"));
    QCOMPARE(window.size(), QSize(279, 127));
    QLineEdit *box = window.box("编辑框_报警下限");
    QCOMPARE(box->text(), QString("-5"));
    // The whole value starts selected, so the first key typed replaces it.
    QCOMPARE(box->selectedText(), QString("-5"));
    QCOMPARE(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // Without a validator any text can be typed. Checking happens only on the click, which the
    // rejected rows rely on.
    QVERIFY(!box->validator());
    QCOMPARE(QApplication::focusWidget(), box);
}

void CompanySettingsTest::thresholdIsCheckedAndActsAtOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("threshold");

    // The run starts with the delivered threshold 5 in the table and in force.
    QTest::newRow("whole number") << "8" << true << 8.0 << 8;
    // The table keeps the fraction, while the run's threshold is an int: 5.5 stores 5.5 and puts 5
    // in force.
    QTest::newRow("fraction stored, truncated in force") << "5.5" << true << 5.5 << 5;
    QTest::newRow("negative") << "-3" << true << -3.0 << -3;
    // Truncation is toward zero, so -2.7 puts -2 in force, not -3.
    QTest::newRow("negative fraction truncates toward zero") << "-2.7" << true << -2.7 << -2;
    QTest::newRow("zero") << "0" << true << 0.0 << 0;
    QTest::newRow("blanks around") << " 12 " << true << 12.0 << 12;
    // 2147483647 is the largest int; one more would not fit the threshold in force.
    QTest::newRow("largest in range") << "2147483647" << true << 2147483647.0 << 2147483647;
    // Every rejected row keeps the stored 5.0 and the threshold 5 it started with.
    QTest::newRow("empty") << "" << false << 5.0 << 5;
    QTest::newRow("blanks only") << "  " << false << 5.0 << 5;
    QTest::newRow("letters") << "abc" << false << 5.0 << 5;
    QTest::newRow("number then letters") << "5件" << false << 5.0 << 5;
    QTest::newRow("two numbers") << "1 2" << false << 5.0 << 5;
    // The text is rejected as a number. The row counts checked later show no statement inside it
    // ran.
    QTest::newRow("statement text") << "0; delete from [库存表]" << false << 5.0 << 5;
    // 3000000000 exceeds the int range, so it is refused even though it is a whole number.
    QTest::newRow("beyond the range") << "3000000000" << false << 5.0 << 5;
    QTest::newRow("far beyond the range") << "-1e300" << false << 5.0 << 5;
}

// A number is stored and in force before the window closes; anything else
// fails without touching the table or the run.
void CompanySettingsTest::thresholdIsCheckedAndActsAtOnce()
{
    QFETCH(QString, typed);
    QFETCH(bool, saves);
    QFETCH(double, stored);
    QFETCH(int, threshold);
    TestShop shop;
    // This matches the delivered table value, so failing rows can expect 5 in both places.
    App().AlarmThreshold = 5;
    // The single stock row lets the count at the end show that no row was deleted.
    shop.addProduct("苹果", "红富士", "斤", 1);

    Shown<AlarmThresholdWindow> window;
    QLineEdit *box = window.box("编辑框_报警下限");
    // Because the stored value is selected at open, one Backspace empties the box before typing.
    QTest::keyClick(box, Qt::Key_Backspace); // takes the selected stored value away
    TypeText(box, typed);
    QCOMPARE(box->text(), typed);
    window.click("按钮_设置");

    QCOMPARE(shop.messages.described(), QStringList{saves ? ThresholdSaved : ThresholdFailed});
    QCOMPARE(shop.scalar("select [报警下限] from [代码]").toDouble(), stored);
    // Exactly one row in [代码] shows the update touched no other row and added none.
    QCOMPARE(shop.count("代码"), 1);
    QCOMPARE(shop.count("库存表"), 1);
    QCOMPARE(App().AlarmThreshold, threshold);
    QCOMPARE(window.isVisible(), !saves);
}

void CompanySettingsTest::thresholdRefusedByTheDatabase()
{
    TestShop shop;
    App().AlarmThreshold = 5;
    // The update on [代码] is refused, so the save fails after a valid number.
    RefuseWrites(shop, "代码", "update");
    Shown<AlarmThresholdWindow> window;
    TypeText(window.box("编辑框_报警下限"), "3");
    QTest::keyClick(window.box("编辑框_报警下限"), Qt::Key_Return);

    QCOMPARE(shop.messages.described(), QStringList{ThresholdFailed});
    // The stored value and the threshold in force both stay at 5, and the window stays open.
    QCOMPARE(shop.scalar("select [报警下限] from [代码]").toDouble(), 5.0);
    QCOMPARE(App().AlarmThreshold, 5);
    QVERIFY(window.isVisible());
}

// QTEST_MAIN builds the application object the widgets need, then runs each slot, once per data
// row for slots that have a _data function.
QTEST_MAIN(CompanySettingsTest)
#include "tst_companysettings.moc"
