// The books survive a program killed at any moment: a child process sells,
// completes orders and receives stock in a loop and is killed with SIGKILL
// at random; after each kill the file must be sound and the books must
// add up. Another clears the books in a loop: after each kill the file is
// the former one or the cleared one. LANHE_CRASH_KILLS sets the number of
// kills (50 by default).

#include "FileContents.h"

#include "core/admin/ClearedBooks.h"
#include "core/sales/OrderBook.h"
#include "core/sales/OrderStatus.h"
#include "core/sales/OrderTable.h"
#include "core/sales/StockIn.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {
struct Product {
    const char *name;
    const char *spec;
    const char *unit;
    int start; // stock when the shop begins
};
constexpr Product Products[] = {{"毛巾", "大", "条", 20}, {"牙刷", "软", "支", 20}, {"肥皂", "白", "块", 20}};
const QString Cost = QStringLiteral("3");
const QString Price = QStringLiteral("5");
const QString Customer = QStringLiteral("老王");
const QDate Day(2026, 5, 15);

const char *const WorkerMode = "--sell-and-receive";
const char *const ClearingMode = "--clear-books";
constexpr int OrdersBeforeClearing = 1500;

struct StockRow {
    qint32 id = 0;
    QString stock;
};

StockRow ReadStock(const store::Database &db, const Product &product)
{
    store::Recordset rs = db.query(QStringLiteral("select [编号],[库存量] from [库存表] where [商品名称]=?"),
                                   {product.name});
    return rs.isEof() ? StockRow{} : StockRow{qint32(rs.field(1).whole()), rs.field(2).text()};
}

// The child: receives goods and sells orders of one to three lines until it
// is killed, writing a dot after each round. Ends with a non-zero code when
// the books refuse an operation that must pass.
int SellAndReceive(const QString &path, quint32 seed)
{
    QRandomGenerator random(seed);
    store::Database db;
    if (!db.open(path, store::DatabasePassword()))
        return 2;
    std::fputc('o', stdout);
    std::fflush(stdout);
    for (;;) {
        const Product &received = Products[random.bounded(3)];
        const StockIn in{Day,
                         QStringLiteral("供货商甲"),
                         received.name,
                         received.spec,
                         received.unit,
                         QString::number(random.bounded(1, 6)),
                         Cost,
                         Price,
                         {}};
        if (PostStockIn(db, in) != StockInOutcome::Posted)
            return 3;

        SalesOrder order;
        const QString number = QString::number(NextOrderNumber(db));
        for (int lines = random.bounded(1, 4); lines > 0; --lines) {
            const Product &sold = Products[random.bounded(3)];
            const StockRow row = ReadStock(db, sold);
            const PickerState pick{row.id, sold.name, row.stock, Cost, {}, {}};
            const QString quantity = QString::number(random.bounded(1, 3));
            const LineEntry entry{
                {Customer, sold.name, sold.spec, quantity, sold.unit, Price, LineAmountText(quantity, Price), {}, Day},
                {},
                number};
            const SaveResult saved = WriteOrderLine(db, order, entry, pick).result;
            if (saved != SaveResult::Saved && saved != SaveResult::Refused) // refused: not enough stock
                return 4;
        }
        if (order.inProgress() && WriteOrderCompletion(db, order, Customer).step != CompletionOutcome::Completed)
            return 5;
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}

// The other child: puts the former file back in place (in one step, so
// that the file is always one of the two) and clears it, again and again,
// writing a dot after each clear.
int ClearAgainAndAgain(const QString &path, const QString &former)
{
    std::fputc('o', stdout);
    std::fflush(stdout);
    for (;;) {
        if (!ReplaceFileWithCopy(former, path))
            return 2;
        store::Database db;
        if (!db.open(path, store::DatabasePassword()))
            return 3;
        if (ClearBooks(db, store::DatabasePassword(), true) != ClearOutcome::Cleared)
            return 4;
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}

int KillKills()
{
    return qEnvironmentVariableIsSet("LANHE_CRASH_KILLS") ? qEnvironmentVariableIntValue("LANHE_CRASH_KILLS") : 50;
}

// What is wrong with the books, or empty when they add up. Read while no
// worker runs: the first read rolls back what a killed worker left half
// done, as the next start of the program would.
QStringList Violations(store::Database &db)
{
    QStringList found;
    const QString integrity = db.query(QStringLiteral("PRAGMA integrity_check")).field(1).text();
    if (integrity != QLatin1String("ok"))
        found << QStringLiteral("integrity_check: ") + integrity;

    for (store::Recordset rs =
             db.query(QStringLiteral("select [订单号],count(*) from [销售表] group by [订单号] having count(*)>1"));
         !rs.isEof(); rs.moveNext())
        found << QStringLiteral("order %1 recorded %2 times").arg(rs.field(1).text(), rs.field(2).text());

    QHash<QString, double> sold;
    for (store::Recordset rs = db.query(QStringLiteral("select distinct [订单号] from [销售表]")); !rs.isEof();
         rs.moveNext()) {
        const QString number = QString::number(rs.field(1).whole());
        const QList<OrderLine> lines = OrderTable(db, number).lines();
        if (lines.isEmpty())
            found << QStringLiteral("completed order %1 has no lines").arg(number);
        for (const OrderLine &line : lines)
            sold[line.product] += store::ToNumber(line.quantity);
    }
    for (const Product &product : Products) {
        double received = 0;
        for (store::Recordset rs =
                 db.query(QStringLiteral("select [进货数量] from [进货表] where [商品名称]=?"), {product.name});
             !rs.isEof(); rs.moveNext())
            received += store::ToNumber(rs.field(1).text());
        const double stock = store::ToNumber(ReadStock(db, product).stock);
        const double expected = product.start + received - sold.value(product.name);
        if (qAbs(stock - expected) > store::NumberTolerance)
            found << QStringLiteral("%1: stock %2, expected %3 + %4 received - %5 sold")
                         .arg(product.name, store::ToText(stock), QString::number(product.start),
                              store::ToText(received), store::ToText(sold.value(product.name)));
    }
    return found;
}

int Count(const store::Database &db, const QString &table)
{
    return int(db.query(QStringLiteral("select count(*) from [%1]").arg(table)).field(1).whole());
}
} // namespace

class CrashConsistencyTest : public QObject {
    Q_OBJECT
private slots:
    void killedAtRandomTheBooksStillAddUp();
    void clearKilledAtRandomLeavesTheFormerOrTheClearedFile();
};

void CrashConsistencyTest::killedAtRandomTheBooksStillAddUp()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kq.mdb"));
    QVERIFY(store::CreateDeliveredDatabase(path, store::DatabasePassword(), store::AdminDefaultPassword()));
    // One connection for the checks: opening costs the key derivation, and
    // every worker opens the file anew anyway.
    store::Database books;
    QVERIFY(books.open(path, store::DatabasePassword()));
    for (const Product &p : Products)
        QVERIFY(books.execute(QStringLiteral("insert into [库存表]([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                                             "values (?,?,?,?,?,?)"),
                              {p.name, p.spec, p.unit, p.start, Cost, Price}));

    const int kills = KillKills();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int kill = 1; kill <= kills; ++kill) {
        const QString context = QStringLiteral("seed %1, kill %2").arg(seed).arg(kill);
        QProcess worker;
        worker.start(QCoreApplication::applicationFilePath(), {WorkerMode, path, QString::number(random.generate())});
        // Killed anywhere from its first statement to a few rounds in.
        QVERIFY2(worker.waitForReadyRead(60000), qPrintable(context));
        QThread::msleep(random.bounded(250));
        QVERIFY2(worker.state() == QProcess::Running,
                 qPrintable(context + ": the worker ended by itself, " + worker.readAllStandardError()));
        worker.kill();
        QVERIFY(worker.waitForFinished());
        const QStringList violations = Violations(books);
        QVERIFY2(violations.isEmpty(), qPrintable(context + ": " + violations.join(QStringLiteral("; "))));
    }
    // The kills landed in real work, not only before it began.
    QVERIFY(Count(books, QStringLiteral("销售表")) > 0);
    QVERIFY(Count(books, QStringLiteral("进货表")) > 0);
    qInfo("%d kills, %d orders completed, %d stock-ins", kills, Count(books, QStringLiteral("销售表")),
          Count(books, QStringLiteral("进货表")));
}

void CrashConsistencyTest::clearKilledAtRandomLeavesTheFormerOrTheClearedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kq.mdb"));
    const QString former = dir.filePath(QStringLiteral("former.mdb"));
    const QByteArray key = store::DatabasePassword();
    QVERIFY(store::CreateDeliveredDatabase(former, key, store::AdminDefaultPassword()));
    {
        store::Database db;
        QVERIFY(db.open(former, key));
        store::Transaction tx(db);
        QVERIFY(db.execute(QStringLiteral("insert into [库存表]([商品名称],[库存量]) values ('毛巾', 9)")));
        QVERIFY(db.execute(QStringLiteral("insert into [提货商]([提货商名称]) values (?)"), {Customer}));
        for (int number = 1; number <= OrdersBeforeClearing; ++number) {
            OrderTable table(db, QString::number(number));
            QVERIFY(table.create());
            QVERIFY(
                table.append({Customer, QStringLiteral("毛巾"), {}, QStringLiteral("1"), {}, Price, Price, {}, Day}));
            QVERIFY(db.execute(QStringLiteral("insert into [销售表]([日期],[订单号]) values (?,?)"), {Day, number}));
        }
        QVERIFY(tx.commit());
    }
    const QStringList formerContents = FileContents(former, key);
    QVERIFY(QFile::copy(former, path));
    QStringList clearedContents;
    {
        store::Database db;
        QVERIFY(db.open(path, key));
        QCOMPARE(ClearBooks(db, key, true), ClearOutcome::Cleared);
        clearedContents = FileContents(path, key);
    }
    QVERIFY(clearedContents != formerContents);

    const int kills = qMax(1, KillKills() / 2);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int formerSeen = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const QString context = QStringLiteral("seed %1, kill %2").arg(seed).arg(kill);
        QProcess worker;
        worker.start(QCoreApplication::applicationFilePath(), {ClearingMode, path, former});
        QVERIFY2(worker.waitForReadyRead(60000), qPrintable(context));
        QThread::msleep(random.bounded(400));
        QVERIFY2(worker.state() == QProcess::Running,
                 qPrintable(context + ": the worker ended by itself, " + worker.readAllStandardError()));
        worker.kill();
        QVERIFY(worker.waitForFinished());
        // Read as the next start reads it.
        const QStringList contents = FileContents(path, key);
        QVERIFY2(contents == formerContents || contents == clearedContents, qPrintable(context));
        formerSeen += contents == formerContents;
    }
    // The next clear takes away what a broken-off one left beside the file.
    {
        store::Database db;
        QVERIFY(db.open(path, key));
        QCOMPARE(ClearBooks(db, key, true), ClearOutcome::Cleared);
    }
    QCOMPARE(FileContents(path, key), clearedContents);
    QVERIFY(!QFileInfo::exists(ClearedFilePath(path)));
    QVERIFY(!QFileInfo::exists(ClearedFilePath(path) + QStringLiteral("-journal")));
    qInfo("%d kills, %d left the former file", kills, formerSeen);
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], ClearingMode) == 0)
        return ClearAgainAndAgain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], WorkerMode) == 0)
        return SellAndReceive(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt());
    QCoreApplication app(argc, argv);
    CrashConsistencyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashconsistency.moc"
