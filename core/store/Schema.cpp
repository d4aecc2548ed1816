#include "core/store/Schema.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"
#include "core/store/Field.h"
#include "core/store/PasswordHash.h"
#include "core/store/Sql.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <QList>

#include <algorithm>
#include <functional>

namespace store {

namespace {
// Threshold and print mode of a new shop.
constexpr int DeliveredAlarmThreshold = 5;

// A table's columns in their order, each with its declared kind; a counter
// is marked as the key.
struct Column {
    QString name;
    QString kind;
    bool operator==(const Column &) const = default;
};
using Columns = QList<Column>;

Columns ColumnsOf(const Database &db, const QString &table)
{
    Columns columns;
    Recordset rs = db.query(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)));
    for (; !rs.isEof(); rs.moveNext()) {
        const QString kind = rs.field(3).text().toUpper();
        columns.append({rs.field(2).text(), rs.field(6).whole() ? kind + QStringLiteral(" KEY") : kind});
    }
    return columns;
}

// The fixed tables as the schema declares them, read back from a database
// made of it: the declaration stays the one place that names the columns.
const QHash<QString, Columns> &DeclaredColumns()
{
    static const QHash<QString, Columns> declared = [] {
        QHash<QString, Columns> tables;
        // Held in memory; the open asks for some key all the same.
        Database reference;
        if (reference.create(QStringLiteral(":memory:"), QByteArrayLiteral("schema"))
            && reference.executeScript(FixedTablesSchema())) {
            for (const QString &table : FixedTables())
                tables.insert(table, ColumnsOf(reference, table));
        }
        return tables;
    }();
    return declared;
}

// Reads the last column of every row, off any index: each page of the
// table and each row's stored record is decoded once, so damage anywhere in
// the table fails here rather than at some later read. Then walks each of
// the table's indexes from end to end (a count needs none of its columns,
// so the index alone is read): a damaged index page would otherwise pass
// and make lookups and the stock watch miss rows, or a write fail.
bool IsReadable(sqlite3 *db, const QString &table)
{
    QString last;
    const bool listed = StepThrough(db, QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)).toUtf8(),
                                    [&](sqlite3_stmt *stmt) { last = QString::fromUtf8(ColumnBytes(stmt, 1)); });
    if (!listed || last.isEmpty()
        || !StepThrough(db,
                        QStringLiteral("select count(%1) from %2 not indexed")
                            .arg(QuoteIdentifier(last), QuoteIdentifier(table))
                            .toUtf8()))
        return false;
    QStringList indexes;
    if (!StepThrough(db, QStringLiteral("PRAGMA index_list(%1)").arg(QuoteIdentifier(table)).toUtf8(),
                     [&](sqlite3_stmt *stmt) { indexes << QString::fromUtf8(ColumnBytes(stmt, 1)); }))
        return false;
    // "where 1" keeps SQLite from counting another b-tree of its choice.
    return std::all_of(indexes.cbegin(), indexes.cend(), [&](const QString &index) {
        return StepThrough(db,
                           QStringLiteral("select count(*) from %1 indexed by %2 where 1")
                               .arg(QuoteIdentifier(table), QuoteIdentifier(index))
                               .toUtf8());
    });
}
} // namespace

const QStringList &FixedTables()
{
    static const QStringList names = {
        QStringLiteral("代码"),   QStringLiteral("单位名称"), QStringLiteral("供货商"), QStringLiteral("进货表"),
        QStringLiteral("库存表"), QStringLiteral("提货商"),   QStringLiteral("销售表"), QStringLiteral("用户信息"),
    };
    return names;
}

OrderTablesPage ListOrderTablesAfter(sqlite3 *db, qint64 afterRow, int limit)
{
    OrderTablesPage page{{}, afterRow, false};
    int rows = 0;
    const bool read = StepThrough(db,
                                  "select rowid, name from sqlite_master where type='table' and rowid > ? "
                                  "and name not like 'sqlite\\_%' escape '\\' order by rowid limit ?",
                                  [&](sqlite3_stmt *stmt) {
                                      ++rows;
                                      page.lastRow = sqlite3_column_int64(stmt, 0);
                                      const QString name = QString::fromUtf8(ColumnBytes(stmt, 1));
                                      if (!FixedTables().contains(name))
                                          page.names << name;
                                  },
                                  {afterRow, limit});
    page.end = !read || limit < 0 || rows < limit;
    return page;
}

QStringList ListOrderTables(const Database &db)
{
    return ListOrderTablesAfter(db.handle(), 0, -1).names;
}

// Column kinds: counter INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT, number
// REAL, Yes/No BOOLEAN (0/1), date DATE (stored as text YYYY-MM-DD, so the
// same day always compares equal).
QString FixedTablesSchema()
{
    return QStringLiteral(R"sql(
CREATE TABLE [库存表] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [商品名称] TEXT, [规格] TEXT, [单位] TEXT,
    [库存量] REAL, [进价] TEXT, [售价] TEXT);
CREATE INDEX [库存表_名称] ON [库存表]([商品名称]);
CREATE INDEX [库存表_缺货] ON [库存表](CAST([库存量] AS INTEGER));

CREATE TABLE [销售表] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [日期] DATE, [订单号] REAL, [客户名称] TEXT, [总金额] TEXT, [利润额] TEXT);
CREATE INDEX [销售表_订单号] ON [销售表]([订单号]);
CREATE INDEX [销售表_日期] ON [销售表]([日期]);

CREATE TABLE [进货表] (
    [日期] DATE, [供货商] TEXT, [商品名称] TEXT, [规格] TEXT, [单位] TEXT,
    [进价] TEXT, [进货数量] TEXT, [备注] TEXT);
CREATE INDEX [进货表_日期] ON [进货表]([日期]);

CREATE TABLE [提货商] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [提货商名称] TEXT, [地址] TEXT, [电话] TEXT, [姓名] TEXT);

CREATE TABLE [供货商] ([供货商名称] TEXT);

CREATE TABLE [用户信息] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [用户名] TEXT, [密码] TEXT,
    [用户管理] BOOLEAN, [库存管理] BOOLEAN, [销售记录] BOOLEAN, [今日销售] BOOLEAN, [清空数据库] BOOLEAN);

CREATE TABLE [单位名称] ([单位名称] TEXT, [信息1] TEXT, [信息2] TEXT);

CREATE TABLE [代码] ([报警下限] REAL, [全部] BOOLEAN, [套打] BOOLEAN);
)sql");
}

bool HasFixedTables(const Database &db)
{
    for (const QString &table : FixedTables()) {
        const Columns present = ColumnsOf(db, table);
        const Columns &wanted = DeclaredColumns().value(table);
        if (wanted.isEmpty())
            return false;
        for (const Column &column : wanted) {
            if (!present.contains(column))
                return false;
        }
    }
    return true;
}

bool FixedTablesReadThrough(sqlite3 *db)
{
    // sqlite_sequence holds the next key of each table with a counter:
    // every insert into a fixed table reads and writes it. Asked of the
    // schema SQLite holds, not of sqlite_master, which a shop of many
    // orders makes long.
    const bool counters = sqlite3_table_column_metadata(db, "main", "sqlite_sequence", nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, nullptr)
        == SQLITE_OK;
    return std::all_of(FixedTables().cbegin(), FixedTables().cend(),
                       [db](const QString &table) { return IsReadable(db, table); })
        && (!counters || IsReadable(db, QStringLiteral("sqlite_sequence")));
}

bool HasWorkingFixedTables(const Database &db)
{
    return HasFixedTables(db) && FixedTablesReadThrough(db.handle());
}

bool CreateDeliveredDatabase(const QString &path, const QByteArray &key, const QString &adminPassword)
{
    if (QFileInfo::exists(path))
        return false;
    Database db;
    if (!db.create(path, key))
        return false;
    bool ok = db.executeScript(FixedTablesSchema());
    {
        Transaction tx(db);
        ok = ok && tx.active();
        ok = ok
            && db.execute(QStringLiteral("insert into [用户信息] ([用户名],[密码],[用户管理],[库存管理],"
                                         "[销售记录],[今日销售],[清空数据库]) values (?,?,1,1,1,1,1)"),
                          {QStringLiteral("admin"), HashPassword(adminPassword)});
        ok = ok
            && db.execute(QStringLiteral("insert into [代码] ([报警下限],[全部],[套打]) values (?,1,0)"),
                          {DeliveredAlarmThreshold});
        ok = ok && tx.commit();
    }
    db.close();
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace store
