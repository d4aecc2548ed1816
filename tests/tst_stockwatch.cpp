// The stock watch: when the title flashes the shortage mark, what it looks
// like during the flash, and that it asks the index rather than every row.

#include "TestSupport.h"

#include "core/base/Platform.h"
#include "core/session/AppState.h"
#include "core/shell/StockWatch.h"
#include "core/store/Database.h"
#include "ui/shell/MainWindow.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {
// The main window with its title saved as at start-up, and every flash
// recorded: what the title and the watch's timer looked like while it
// lasted.
struct Watch {
    struct Flash {
        int milliseconds;
        QString title;
        bool timerActive;
    };

    Watch()
    {
        timer = window.findChild<QTimer *>(QStringLiteral("时钟_监视库存"));
        SetDelay([this](int milliseconds) { flashes.append({milliseconds, window.windowTitle(), timer->isActive()}); });
    }
    ~Watch()
    {
        SetDelay([](int) {});
    }

    MainWindow window;
    QTimer *timer = nullptr;
    QList<Flash> flashes;
};
} // namespace

class StockWatchTest : public QObject {
    Q_OBJECT
private slots:
    void flashesWhileAProductIsShort_data();
    void flashesWhileAProductIsShort();
    void loweredThresholdActsAtTheNextTick();
    void realFlashKeepsTheWindowsLive();
    void watchAsksTheIndex();
};

void StockWatchTest::flashesWhileAProductIsShort_data()
{
    QTest::addColumn<QList<double>>("stocks");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("flash");

    QTest::newRow("empty table") << QList<double>{} << 5 << false;
    QTest::newRow("5.9 counts as 5") << QList<double>{5.9} << 5 << true;
    QTest::newRow("6.0 is above 5") << QList<double>{6.0} << 5 << false;
    QTest::newRow("none short") << QList<double>{6, 100, 5000.5} << 5 << false;
    QTest::newRow("negative stock") << QList<double>{-3} << 0 << true;
    QTest::newRow("negative stock, threshold below it") << QList<double>{-3} << -4 << false;
    QTest::newRow("-2.5 counts as -2") << QList<double>{-2.5} << -2 << true;
    QTest::newRow("-2.5 is above -3") << QList<double>{-2.5} << -3 << false;
    QTest::newRow("one short among many") << QList<double>{50, 60, 1, 70} << 5 << true;
    QTest::newRow("many short, one flash") << QList<double>{0, 1, 2, 3, -1} << 5 << true;
}

void StockWatchTest::flashesWhileAProductIsShort()
{
    QFETCH(QList<double>, stocks);
    QFETCH(int, threshold);
    QFETCH(bool, flash);

    TestShop shop;
    for (const double stock : stocks)
        shop.addProduct(QStringLiteral("商品"), {}, QStringLiteral("个"), stock);
    App().AlarmThreshold = threshold;
    Watch watch;

    watch.window.OnStockWatchTick();

    if (flash) {
        QCOMPARE(watch.flashes.size(), 1);
        QCOMPARE(watch.flashes[0].milliseconds, 260);
        QCOMPARE(watch.flashes[0].title, QStringLiteral("岚禾进销存管理系统   ★ 有商品缺货 ★"));
        QVERIFY2(!watch.flashes[0].timerActive, "no tick may come during the flash");
    } else {
        QVERIFY(watch.flashes.isEmpty());
    }
    QCOMPARE(watch.window.windowTitle(), QStringLiteral("岚禾进销存管理系统"));
    QVERIFY(watch.timer->isActive());
    QCOMPARE(watch.timer->interval(), 1000);
    QVERIFY(shop.dataFaults.isEmpty());
}

void StockWatchTest::loweredThresholdActsAtTheNextTick()
{
    TestShop shop;
    shop.addProduct(QStringLiteral("茶杯"), {}, QStringLiteral("个"), 4);
    App().AlarmThreshold = 5;
    Watch watch;

    watch.window.OnStockWatchTick();
    QCOMPARE(watch.flashes.size(), 1);

    App().AlarmThreshold = 3; // as the threshold window leaves it
    watch.window.OnStockWatchTick();
    QCOMPARE(watch.flashes.size(), 1);

    App().AlarmThreshold = 4;
    watch.window.OnStockWatchTick();
    QCOMPARE(watch.flashes.size(), 2);
}

// The real wait: the mark shows for its time while events are still
// handled (the windows repaint, a timer fires), then the title is back and
// the watch ticks on.
void StockWatchTest::realFlashKeepsTheWindowsLive()
{
    TestShop shop;
    shop.addProduct(QStringLiteral("茶杯"), {}, QStringLiteral("个"), 4);
    App().AlarmThreshold = 5;
    MainWindow window;
    SetDelay({}); // the real one; the shop puts its own back when it ends
    QString titleDuringTheWait;
    QTimer::singleShot(100, &window, [&] { titleDuringTheWait = window.windowTitle(); });
    QElapsedTimer waited;
    waited.start();

    window.OnStockWatchTick();

    QVERIFY2(waited.elapsed() >= 250, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(titleDuringTheWait, QStringLiteral("岚禾进销存管理系统   ★ 有商品缺货 ★"));
    QCOMPARE(window.windowTitle(), QStringLiteral("岚禾进销存管理系统"));
    QVERIFY(window.findChild<QTimer *>(QStringLiteral("时钟_监视库存"))->isActive());
}

// Every second on the one connection: with 100,000 products a scan would
// be felt, so the answer must come from the index on the truncated stock.
void StockWatchTest::watchAsksTheIndex()
{
    TestShop shop;
    store::Recordset plan = App().Database.query(QStringLiteral("EXPLAIN QUERY PLAN ") + FirstShortProductQuery, {5});
    QStringList steps;
    for (; !plan.isEof(); plan.moveNext())
        steps << plan.field(QStringLiteral("detail")).text();
    QCOMPARE(steps.size(), 1);
    QVERIFY2(steps[0].startsWith(QStringLiteral("SEARCH")) && steps[0].contains(QStringLiteral("库存表_缺货")),
             qPrintable(steps[0]));
}

QTEST_MAIN(StockWatchTest)
#include "tst_stockwatch.moc"
