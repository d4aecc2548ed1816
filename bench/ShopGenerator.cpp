/*
 * Builds a benchmark shop file and hands it out by path. GenerateShop creates a delivered
 * database, then fills products, customers, suppliers and purchases through prepared Statements
 * inside one transaction. WriteOrders adds the orders while holding back their schema and counter
 * rows. SharedShop caches one file per product and order count, building it on first use at the
 * size set through SetCurrentShopSize. OpenShopCopy and RawOpen both start from that shared file.
 */
#include "ShopGenerator.h"

#include "core/sales/OrderTable.h"
#include "core/store/Database.h"
#include "core/store/DateText.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

namespace bench {

namespace {
// Names are built by picking single characters from this string, not whole words.
const QString Syllables = QStringLiteral(
    "苹果香蕉银行卡行李箱螺丝钉帽毛巾牙刷杯子茶叶大米面粉白糖食盐酱油醋鸡蛋牛奶啤酒饮料纸巾电池灯泡插座开关电线胶带剪刀"
    "铅笔钢笔本子文件夹书包雨伞拖鞋袜子手套围巾帽子衬衫裤子裙子外套被子枕头床单窗帘地毯水桶脸盆扫帚拖把抹布洗衣粉肥皂");
const QStringList Units = {QStringLiteral("个"),   QStringLiteral("箱"), QStringLiteral("包"), QStringLiteral("支"),
                           QStringLiteral("公斤"), QStringLiteral("条"), QStringLiteral("盒")};
} // namespace

// The generator is seeded from the index alone, so the same index yields the same name on every
// call. This lets order lines and purchase rows name the same products as the product table by
// index.
QString ProductName(int index)
{
    QRandomGenerator rng(quint32(index) * 2654435761u + 17u);
    // bounded(3) gives 0 to 2, so names have 2 to 4 characters. One in ten (bounded(10) == 0)
    // first gets a model prefix "M3" to "M19".
    const int length = 2 + int(rng.bounded(3));
    QString name;
    if (rng.bounded(10) == 0)
        name += QStringLiteral("M%1").arg(rng.bounded(3, 20));
    for (int i = 0; i < length; ++i)
        name += Syllables.at(int(rng.bounded(int(Syllables.size()))));
    return name;
}

namespace {

// One prepared statement, bound afresh for each row.
class Statement {
public:
    // A statement that fails to prepare ends the run at once, since every later row depends on it.
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            qFatal("generator: %s", sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &text)
    {
        // A null QString is stored as SQL NULL, while an empty but non-null one is stored as empty
        // text.
        if (text.isNull()) {
            sqlite3_bind_null(m_stmt, index);
        } else {
            const QByteArray utf8 = text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is
            // destroyed when this block ends.
            sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement &bind(int index, double value)
    {
        sqlite3_bind_double(m_stmt, index, value);
        return *this;
    }
    Statement &bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    // Steps once and resets at once, so the statement can be bound again for the next row.
    // Bindings stay in place until replaced. Both a finished step and a returned row count as
    // success.
    bool run()
    {
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    // The raw statement, for callers that step it and read columns themselves. They must reset it
    // afterwards.
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// The order tables are written through the program's own OrderTable, but
// two lookups that SQLite makes row by row would make a large shop take
// hours: a new table's schema is read back by scanning sqlite_master, and an
// insert into a table with AUTOINCREMENT looks its counter up in
// sqlite_sequence, where a new table's row is the last one. So each order's
// rows in both are held aside as soon as the order is written, and put back
// in the order they were made once all orders are in: the file ends up as
// the program would have left it.
bool WriteOrders(store::Database &db, const ShopSize &size, QRandomGenerator &rng)
{
    sqlite3 *handle = db.handle();
    // writable_schema lets the plain deletes and inserts on sqlite_master below run. It is
    // switched off again only when every order has been written and restored.
    if (sqlite3_exec(handle, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    Statement sale(handle, "insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)");
    Statement schemaRow(handle, "select [type],[tbl_name],[rootpage],[sql] from sqlite_master where [name]=?");
    Statement forgetSchema(handle, "delete from sqlite_master where [name]=?");
    Statement counter(handle, "select [seq] from sqlite_sequence where [name]=?");
    Statement forgetCounter(handle, "delete from sqlite_sequence where [name]=?");
    // One order table's sqlite_master row and its sqlite_sequence counter, kept until all orders
    // are written.
    struct HeldRows {
        QString name, type, tableName, sql;
        qint64 rootPage = 0, seq = 0;
    };
    QList<HeldRows> held;
    held.reserve(size.orders);
    const QDate first(2020, 1, 1);
    for (int n = 1; n <= size.orders; ++n) {
        // Order dates spread evenly over 2500 days from 2020-01-01. With 20000 orders, order 8
        // falls on day 1 and order 20000 on day 2500. The product is taken in 64 bits so very
        // large order counts cannot overflow, and max(1, …) keeps a count of 0 from dividing by
        // zero.
        const QDate day = first.addDays(qint64(n) * 2500 / std::max(1, size.orders));
        const QString number = QString::number(n);
        // Customer names cycle through "客户0" and up, the same names GenerateShop writes to the
        // customer table.
        const QString customer = QStringLiteral("客户%1").arg(n % size.customers);
        OrderTable table(db, number);
        if (!table.create())
            return false;
        int total = 0;
        for (int l = 0; l < size.linesPerOrder; ++l) {
            const int p = int(rng.bounded(size.products));
            // Each line adds 12, the figure written as the line's amount. With 3 lines an order
            // totals 36, and its profit column gets 36 / 4 = 9 by integer division.
            total += 12;
            if (!table.append({customer, ProductName(p), QStringLiteral("规格%1").arg(p % 97), QStringLiteral("2"),
                               Units.at(p % Units.size()), QStringLiteral("6"), QStringLiteral("12"), QString(), day}))
                return false;
        }
        if (!sale.bind(1, store::StoredDate(day))
                 .bind(2, qint64(n))
                 .bind(3, customer)
                 .bind(4, QString::number(total))
                 .bind(5, QString::number(total / 4))
                 .run())
            return false;

        // The table is named by the order number, so the number is also the key to its schema and
        // counter rows.
        HeldRows rows{number, {}, {}, {}, 0, 0};
        sqlite3_stmt *read = schemaRow.bind(1, number).handle();
        if (sqlite3_step(read) != SQLITE_ROW)
            return false;
        // Reads a column as UTF-8 using its byte length, so the text needs no terminating zero.
        const auto text = [read](int col) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(read, col)),
                                     sqlite3_column_bytes(read, col));
        };
        rows.type = text(0);
        rows.tableName = text(1);
        rows.rootPage = sqlite3_column_int64(read, 2);
        rows.sql = text(3);
        // Resetting releases the read, so the same statements serve the next order.
        sqlite3_reset(read);
        read = counter.bind(1, number).handle();
        if (sqlite3_step(read) != SQLITE_ROW)
            return false;
        rows.seq = sqlite3_column_int64(read, 0);
        sqlite3_reset(read);
        // The table keeps its root page while its schema row is away, so its rows are still in the
        // file when the row comes back.
        if (!forgetSchema.bind(1, number).run() || !forgetCounter.bind(1, number).run())
            return false;
        held.append(rows);
    }
    // Held rows go back in the order the tables were made, which leaves sqlite_master and
    // sqlite_sequence listed as if each table had been created normally.
    Statement restoreSchema(handle,
                            "insert into sqlite_master ([type],[name],[tbl_name],[rootpage],[sql]) "
                            "values (?,?,?,?,?)");
    Statement restoreCounter(handle, "insert into sqlite_sequence ([name],[seq]) values (?,?)");
    for (const HeldRows &rows : held) {
        if (!restoreSchema.bind(1, rows.type)
                 .bind(2, rows.name)
                 .bind(3, rows.tableName)
                 .bind(4, rows.rootPage)
                 .bind(5, rows.sql)
                 .run()
            || !restoreCounter.bind(1, rows.name).bind(2, rows.seq).run())
            return false;
    }
    return sqlite3_exec(handle, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// The fixed seed makes every shop of the same size identical from run to run. All inserts,
// including the orders, share one transaction, and each loop stops at its first failed row.
bool GenerateShop(const QString &path, const ShopSize &size)
{
    // Any earlier file at the path is removed first, so the delivered database is created fresh.
    QFile::remove(path);
    if (!store::CreateDeliveredDatabase(path, store::DatabasePassword(), store::AdminDefaultPassword()))
        return false;
    store::Database db;
    if (!db.open(path, store::DatabasePassword()))
        return false;
    sqlite3 *handle = db.handle();
    QRandomGenerator rng(20261214);
    store::Transaction tx(db);
    bool ok = true;
    {
        Statement product(handle,
                          "insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                          "values (?,?,?,?,?,?)");
        for (int i = 0; ok && i < size.products; ++i) {
            // Cost is 1 to 200, and the sale price is cost + 1 + cost/3. For example, cost 90
            // sells at 90 + 1 + 30 = 121. Stock is 10 to 999.
            const int cost = 1 + int(rng.bounded(200));
            ok = product.bind(1, ProductName(i))
                     .bind(2, QStringLiteral("规格%1").arg(i % 97))
                     .bind(3, Units.at(i % Units.size()))
                     .bind(4, double(10 + rng.bounded(990)))
                     .bind(5, QString::number(cost))
                     .bind(6, QString::number(cost + 1 + cost / 3))
                     .run();
        }
        Statement customer(handle, "insert into [提货商] ([提货商名称],[地址],[电话],[姓名]) values (?,?,?,?)");
        for (int i = 0; ok && i < size.customers; ++i)
            ok = customer.bind(1, QStringLiteral("客户%1").arg(i))
                     .bind(2, QStringLiteral("地址%1").arg(i))
                     .bind(3, QString::number(13800000000LL + i))
                     .bind(4, QStringLiteral("联系人"))
                     .run();
        Statement supplier(handle, "insert into [供货商] ([供货商名称]) values (?)");
        for (int i = 0; ok && i < size.suppliers; ++i)
            ok = supplier.bind(1, QStringLiteral("供货商%1").arg(i)).run();
        // Positional insert: the eight values follow the table's column order. Suppliers cycle as
        // "供货商0" and up, and dates repeat every 2500 days.
        Statement purchase(handle, "insert into [进货表] values (?,?,?,?,?,?,?,?)");
        const QDate first(2020, 1, 1);
        for (int i = 0; ok && i < size.purchases; ++i)
            ok = purchase.bind(1, store::StoredDate(first.addDays(i % 2500)))
                     .bind(2, QStringLiteral("供货商%1").arg(i % size.suppliers))
                     .bind(3, ProductName(i))
                     .bind(4, QStringLiteral("规格%1").arg(i % 97))
                     .bind(5, Units.at(i % Units.size()))
                     .bind(6, QStringLiteral("10"))
                     .bind(7, QString::number(1 + i % 50))
                     .bind(8, QString())
                     .run();
    }
    // The orders are written only after every other table filled without error, and the commit
    // comes last.
    return ok && WriteOrders(db, size, rng) && tx.commit();
}

namespace {
ShopSize &Current()
{
    // Holds the size until a case sets it; it starts with ShopSize's defaults.
    static ShopSize size;
    return size;
}
} // namespace

ShopSize CurrentShopSize()
{
    return Current();
}

void SetCurrentShopSize(const ShopSize &size)
{
    Current() = size;
}

void OpenShopCopy(const QString &folder, store::Database &db)
{
    // Each case gets its own file in its folder, so its writes never reach the shared shop.
    const QString path = folder + QStringLiteral("/kq.mdb");
    QFile::copy(SharedShop(), path);
    if (!db.open(path, store::DatabasePassword()))
        qFatal("could not open the benchmark shop");
}

bool RawOpen(const QString &path)
{
    sqlite3 *db = nullptr;
    // SQLCipher only checks the key when a page is first read, so the statement below is what
    // shows whether open and key succeeded.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = store::DatabasePassword();
    sqlite3_key(db, key.constData(), int(key.size()));
    // Preparing reads the whole schema, as the program's open does.
    const bool read = sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return read;
}

QString SharedShop()
{
    // This folder lives until the program exits and is removed then. Shops kept across runs
    // therefore need LANHE_BENCH_SHOP_DIR.
    static QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("LANHE_BENCH_SHOP_DIR")
        ? qEnvironmentVariable("LANHE_BENCH_SHOP_DIR")
        : temporary.path();
    const ShopSize size = Current();
    // The file name carries the product and order counts, so each axis point gets and reuses a
    // shop of its own size.
    const QString path = QDir(folder).filePath(
        QStringLiteral("shop-%1-products-%2-orders.mdb").arg(size.products).arg(size.orders));
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        QTextStream(stdout) << QStringLiteral("generating a shop of %L1 products and %L2 orders...\n")
                                   .arg(size.products)
                                   .arg(size.orders)
                            << Qt::flush;
        QElapsedTimer timer;
        timer.start();
        // The shop is written under a ".part" name and renamed only once complete, so an
        // interrupted build is never taken for a finished shop.
        if (!GenerateShop(path + QStringLiteral(".part"), size) || !QFile::rename(path + QStringLiteral(".part"), path))
            qFatal("could not generate the benchmark shop");
        QTextStream(stdout) << QStringLiteral("  generated in %1 s\n").arg(double(timer.elapsed()) / 1000, 0, 'f', 1)
                            << Qt::flush;
    }
    return path;
}

} // namespace bench
