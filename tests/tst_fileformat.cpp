// The program carries its own build of SQLCipher. Its files must stay those
// of Debian's library, which shops' files were written with: each side
// opens, reads and writes what the other wrote. Debian's library is reached
// through its command-line shell, `sqlcipher`. The page key of an existing
// file is derived by the program itself: it must be the key SQLCipher
// derives. The build reads a new table's schema row back by its rowid,
// deletes a dropped table's row by its rowid, and keeps a table's columns
// in an array of their number: what it then knows of a table, and what a
// drop leaves, must be what the file holds.

#include "TestSupport.h"

#include "core/sales/OrderTable.h"
#include "core/store/CipherKey.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

using namespace store;

namespace {

// Runs `sql` in Debian's shell on `path`, keyed with `key` (the program's
// key unless given), and returns what it prints.
QString DebianShell(const QString &path, const QString &sql, const QByteArray &key = DatabasePassword())
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (shell.isEmpty())
        qFatal("the sqlcipher shell (Debian package sqlcipher) is not installed");
    const QString quoted = QString::fromUtf8(key).replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QProcess process;
    process.start(shell, {QStringLiteral("-batch"), path});
    process.write(QStringLiteral("PRAGMA key=\"%1\";\n%2\n").arg(quoted, sql).toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("sqlcipher shell: %s", process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList Column(Database &db, const QString &sql)
{
    QStringList values;
    for (Recordset rs = db.query(sql); !rs.isEof(); rs.moveNext())
        values << rs.field(1).text();
    return values;
}

} // namespace

class FileFormatTest : public QObject {
    Q_OBJECT
private slots:
    void debianFileIsReadAndWrittenHere();
    void programFileIsReadAndWrittenByDebian();
    void builtWithDebiansOptions();
    void tableNamesHashGrowsWithTheShop();
    void keyDerivationIsOpenSsls_data();
    void keyDerivationIsOpenSsls();
    void derivedKeyIsTheKeyDebianDerives();
    void newTablesAreKnownAsTheFileHoldsThem_data();
    void newTablesAreKnownAsTheFileHoldsThem();
    void newTableReadsOnlyItsOwnSchemaRow();
    void droppedTablesLeaveTheRestAsTheyWere_data();
    void droppedTablesLeaveTheRestAsTheyWere();
    void droppingATableReadsOnlyItsOwnSchemaRow();
    void schemaHoldsNoRoomForMissingColumns();
};

void FileFormatTest::debianFileIsReadAndWrittenHere()
{
    QTemporaryDir dir;
    // Debian's library writes the whole file: the shop's tables, then an order.
    const QString layout = dir.filePath("layout.mdb");
    QVERIFY(CreateDeliveredDatabase(layout, DatabasePassword(), AdminDefaultPassword()));
    Database model;
    QVERIFY(model.open(layout, DatabasePassword()));
    const QStringList tables = Column(
        model, "select [sql] from sqlite_master where [sql] is not null and [name] not like 'sqlite\\_%' escape '\\'");
    model.close();
    const QString path = dir.filePath("kq.mdb");
    DebianShell(path,
                tables.join(";\n")
                    + ";\n"
                      "create table [1] ([编号] integer primary key autoincrement, [商品名称] text, [数量] real);"
                      "insert into [1] ([商品名称],[数量]) values ('螺丝钉', 2.5), ('M6螺丝', 3);");

    Database db;
    QVERIFY(db.open(path, DatabasePassword()));
    QCOMPARE(Column(db, "select [商品名称] || '|' || [数量] from [1] order by [编号]"),
             QStringList({"螺丝钉|2.5", "M6螺丝|3.0"}));
    QVERIFY(db.execute("insert into [1] ([商品名称],[数量]) values (?,?)", {QStringLiteral("牙刷"), 4}));
    db.close();

    QCOMPARE(DebianShell(path, "select group_concat([商品名称], ',') from [1];"), QString("螺丝钉,M6螺丝,牙刷"));
    QCOMPARE(DebianShell(path, "PRAGMA integrity_check;"), QString("ok"));
}

void FileFormatTest::programFileIsReadAndWrittenByDebian()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kq.mdb");
    QVERIFY(CreateDeliveredDatabase(path, DatabasePassword(), AdminDefaultPassword()));

    QCOMPARE(DebianShell(path, "select [用户名] from [用户信息];"), QString("admin"));
    QCOMPARE(DebianShell(path, "PRAGMA integrity_check;"), QString("ok"));
    DebianShell(path, "insert into [库存表] ([商品名称],[规格],[单位],[库存量]) values ('毛巾','大','条',7);");

    Database db;
    QVERIFY(db.open(path, DatabasePassword()));
    QCOMPARE(Column(db, "select [商品名称] || [规格] || [单位] || [库存量] from [库存表]"),
             QStringList({"毛巾大条7.0"}));
    // Another key still fails, as with Debian's library.
    db.close();
    QVERIFY(!db.open(path, "not the key"));
}

void FileFormatTest::builtWithDebiansOptions()
{
    // Everything the library reports of how it was built matches Debian's
    // build, save which compiler made it.
    const auto options = [](QStringList list) {
        list.removeIf([](const QString &o) { return o.startsWith("COMPILER="); });
        return QSet<QString>(list.begin(), list.end());
    };
    QStringList ours;
    for (int i = 0; const char *option = sqlite3_compileoption_get(i); ++i)
        ours << QString::fromLatin1(option);
    QCOMPARE(options(ours), options(DebianShell(":memory:", "PRAGMA compile_options;").split('\n')));
    QCOMPARE(QString(sqlite3_libversion()), DebianShell(":memory:", "select sqlite_version();"));
}

void FileFormatTest::tableNamesHashGrowsWithTheShop()
{
    // Built with SQLite's default MALLOC_SOFT_LIMIT, the hash of table names
    // stops at 64 buckets (1 KB) and every lookup by name walks a chain as
    // long as the shop is old: opening a big shop turns quadratic. The option
    // is not among the compile options the library reports, so the hash is
    // watched instead. Tables of one shape cost the schema about the same
    // bytes each; between 2,000 and 3,000 tables a growing hash doubles
    // twice (from some 21 KB to 84 KB), a capped one stays at 1 KB.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    const auto schemaBytesWith = [db](int from, int to) {
        for (int i = from; i < to; ++i) {
            const QByteArray sql = QStringLiteral("create table t%1 (a)").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db));
        }
        int bytes = 0, highwater = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_SCHEMA_USED, &bytes, &highwater, 0);
        return bytes;
    };
    const int first = schemaBytesWith(0, 1000);
    const int second = schemaBytesWith(1000, 2000);
    const int third = schemaBytesWith(2000, 3000);
    sqlite3_close(db);
    QVERIFY2((third - second) - (second - first) > 32 * 1024,
             "the table-name hash no longer grows: SQLCipher was built without SQLITE_MALLOC_SOFT_LIMIT=0");
}

void FileFormatTest::keyDerivationIsOpenSsls_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("length");
    const QByteArray salt = QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    QTest::newRow("empty password") << QByteArray() << salt << 2 << 32;
    QTest::newRow("one round") << QByteArray("k") << salt << 1 << 32;
    QTest::newRow("program's key, SQLCipher's rounds") << DatabasePassword() << salt << 64000 << 32;
    QTest::newRow("UTF-8 password") << QStringLiteral("岚禾进销存").toUtf8() << salt << 1000 << 32;
    QTest::newRow("GBK bytes") << QByteArray("\xc0\xbc\xba\xcc") << salt << 1000 << 32;
    QTest::newRow("64 bytes: a whole pad") << QByteArray(64, 'p') << salt << 1000 << 32;
    QTest::newRow("65 bytes: hashed first") << QByteArray(65, 'p') << salt << 1000 << 32;
    QTest::newRow("three blocks") << QByteArray("key") << salt << 10 << 50;
    QTest::newRow("empty salt") << QByteArray("key") << QByteArray() << 10 << 20;
}

void FileFormatTest::keyDerivationIsOpenSsls()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, rounds);
    QFETCH(int, length);
    QByteArray expected(length, 0);
    QVERIFY(PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                   reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), rounds,
                                   length, reinterpret_cast<unsigned char *>(expected.data())));
    QCOMPARE(Pbkdf2HmacSha1(password, salt, rounds, length).toHex(), expected.toHex());
}

// The key text the program opens a file with is accepted by Debian's
// library, on a file that library wrote from the password; another
// password's key text is refused. Files too short for a salt, and
// passwords that are raw keys already, keep the password as it is.
void FileFormatTest::derivedKeyIsTheKeyDebianDerives()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kq.mdb");
    DebianShell(path, "create table [t] ([a] text); insert into [t] values ('由口令加密');");
    const QByteArray keyText = CipherKeyText(path, DatabasePassword());
    QVERIFY(keyText.startsWith("x'"));
    QCOMPARE(keyText.size(), 67);
    QCOMPARE(DebianShell(path, "select [a] from [t];", keyText), QString("由口令加密"));
    QVERIFY(DebianShell(path, "select [a] from [t];", CipherKeyText(path, "not the key")).isEmpty());

    QFile shortFile(dir.filePath("short.mdb"));
    QVERIFY(shortFile.open(QIODevice::WriteOnly) && shortFile.write("0123456789") == 10);
    shortFile.close();
    QCOMPARE(CipherKeyText(shortFile.fileName(), "password"), QByteArray("password"));
    QCOMPARE(CipherKeyText(dir.filePath("none.mdb"), "password"), QByteArray("password"));
    const QByteArray raw = "x'" + QByteArray(64, 'a') + "'";
    QCOMPARE(CipherKeyText(path, raw), raw);
}

void FileFormatTest::newTablesAreKnownAsTheFileHoldsThem_data()
{
    QTest::addColumn<bool>("emptyFile"); // else the delivered database with order tables
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("duplicate"); // must be refused by the table's unique index
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("expected");
    QTest::newRow("order table")
        << false << "create table [4] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT,[商品名称] TEXT,[出货日期] DATE)"
        << "insert into [4] ([商品名称],[出货日期]) values ('螺丝','2026-05-15'),('毛巾','2026-05-16')"
        << ""
        << "select group_concat([编号]||[商品名称]||[出货日期]) || '|' || "
           "(select [seq] from sqlite_sequence where [name]='4') from [4]"
        << "1螺丝2026-05-15,2毛巾2026-05-16|2";
    // Making it also makes sqlite_sequence, in a statement of its own.
    QTest::newRow("first counter table of a file")
        << true << "create table [a] ([n] INTEGER PRIMARY KEY AUTOINCREMENT,[x] TEXT)"
        << "insert into [a] ([x]) values ('甲'),('乙')"
        << ""
        << "select group_concat([n]||[x]) || '|' || (select group_concat([name]||[seq]) from sqlite_sequence) from [a]"
        << "1甲,2乙|a2";
    QTest::newRow("unique column") << false << "create table [u] ([x] TEXT UNIQUE,[y] INTEGER)"
                                   << "insert into [u] values ('甲',1),('乙',2)"
                                   << "insert into [u] values ('甲',3)"
                                   << "select group_concat([x]||[y]) from [u] where [x]='乙'"
                                   << "乙2";
    QTest::newRow("text key") << true << "create table [k] ([x] TEXT PRIMARY KEY,[y] INTEGER)"
                              << "insert into [k] values ('b',1),('a',2)"
                              << "insert into [k] values ('a',3)"
                              << "select group_concat([x]||[y]) from [k] where [x]='a'"
                              << "a2";
    QTest::newRow("without rowid") << false << "create table [w] ([x] TEXT PRIMARY KEY,[y] INTEGER) WITHOUT ROWID"
                                   << "insert into [w] values ('b',1),('a',2)"
                                   << "insert into [w] values ('b',3)"
                                   << "select group_concat([x]||[y]) from [w]"
                                   << "a2,b1";
    QTest::newRow("made from a query") << false << "create table [s] as select [用户名] as [x] from [用户信息]"
                                       << "insert into [s] values ('店员')"
                                       << ""
                                       << "select group_concat([x]) from [s]"
                                       << "admin,店员";
    QTest::newRow("view") << false << "create view [v] as select [用户名] as [x] from [用户信息]"
                          << "insert into [用户信息] ([用户名]) values ('店员')"
                          << ""
                          << "select group_concat([x]) from [v]"
                          << "admin,店员";
}

// Each kind of table, made on a file that holds other tables, works at once
// on the connection that made it (its indexes too: a duplicate is refused,
// the file checks whole), and Debian's library reads the same from the file.
void FileFormatTest::newTablesAreKnownAsTheFileHoldsThem()
{
    QFETCH(bool, emptyFile);
    QFETCH(QString, create);
    QFETCH(QString, fill);
    QFETCH(QString, duplicate);
    QFETCH(QString, read);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("kq.mdb");
    Database db;
    if (emptyFile) {
        QVERIFY(db.create(path, DatabasePassword()));
        QVERIFY(db.executeScript("create table [before] ([x] TEXT)"));
    } else {
        QVERIFY(CreateDeliveredDatabase(path, DatabasePassword(), AdminDefaultPassword()));
        QVERIFY(db.open(path, DatabasePassword()));
        for (const char *number : {"1", "2", "3"})
            QVERIFY(OrderTable(db, number).create());
    }

    QVERIFY2(db.executeScript(create), qPrintable(db.lastError()));
    QVERIFY2(db.executeScript(fill), qPrintable(db.lastError()));
    if (!duplicate.isEmpty())
        QVERIFY(!db.executeScript(duplicate));
    QCOMPARE(Column(db, read), QStringList{expected});
    QCOMPARE(Column(db, "PRAGMA integrity_check"), QStringList{"ok"});
    db.close();

    QCOMPARE(DebianShell(path, read + ";"), expected);
    QCOMPARE(DebianShell(path, "PRAGMA integrity_check;"), QString("ok"));
}

namespace {
// The pages `step` reads (cache hits and misses) on the delivered database
// with `orderTables` order tables made before it; -1 when the set-up fails.
int PagesRead(int orderTables, const std::function<bool(Database &)> &step)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kq.mdb");
    Database db;
    if (!CreateDeliveredDatabase(path, DatabasePassword(), AdminDefaultPassword())
        || !db.open(path, DatabasePassword()))
        return -1;
    {
        Transaction tx(db);
        for (int n = 1; n <= orderTables; ++n) {
            if (!OrderTable(db, QString::number(n)).create())
                return -1;
        }
        if (!tx.commit())
            return -1;
    }
    int hits = 0, misses = 0, highest = 0;
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 1);
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
    if (!step(db))
        return -1;
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 0);
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    return hits + misses;
}
} // namespace

// Making an order's table reads back its own row of the table list, not
// the whole list: the pages it reads do not grow with the number of order
// tables the shop's file holds.
void FileFormatTest::newTableReadsOnlyItsOwnSchemaRow()
{
    const auto pagesReadToMakeATable = [](int tablesBefore) {
        return PagesRead(tablesBefore,
                         [&](Database &db) { return OrderTable(db, QString::number(tablesBefore + 1)).create(); });
    };
    const int young = pagesReadToMakeATable(20);
    const int old = pagesReadToMakeATable(3000);
    QVERIFY(young > 0);
    // Deeper b-trees add a page per level and step, never one per table.
    QVERIFY2(old - young <= 10, qPrintable(QString("%1 pages with 20 tables, %2 with 3000").arg(young).arg(old)));
}

void FileFormatTest::droppedTablesLeaveTheRestAsTheyWere_data()
{
    QTest::addColumn<QString>("before"); // run on the delivered database with order tables [1] to [3]
    QTest::addColumn<bool>("reopen");    // the schema read at the open, else as the statements left it
    QTest::addColumn<QString>("drop");
    QTest::newRow("order table read at the open") << "" << true << "drop table [2]";
    QTest::newRow("order table made on this connection") << "create table [4] ([编号] INTEGER PRIMARY KEY "
                                                            "AUTOINCREMENT,[x] TEXT)"
                                                         << false << "drop table [4]";
    QTest::newRow("table with an index") << "create table [u] ([x] TEXT UNIQUE); create index [ui] on [u] ([x])"
                                         << false << "drop table [u]";
    QTest::newRow("view") << "create view [v] as select [用户名] from [用户信息]" << true << "drop view [v]";
    QTest::newRow("renamed table") << "alter table [2] rename to [二]" << false << "drop table [二]";
    QTest::newRow("widened table") << "alter table [3] add column [y] TEXT" << false << "drop table [3]";
    // VACUUM numbers the rows of the table list afresh: [3]'s row moves.
    QTest::newRow("after VACUUM") << "drop table [1]; vacuum" << false << "drop table [3]";
    QTest::newRow("made and dropped in one transaction")
        << "" << false << "begin; create table [5] ([x] TEXT); insert into [5] values ('甲'); drop table [5]; commit";
    QTest::newRow("rolled back, then dropped")
        << "begin; create table [5] ([x] TEXT); drop table [2]; rollback" << false << "drop table [2]";
}

// Dropping a table removes its rows from the table list and nothing else,
// whichever way the connection came to know it, and Debian's library reads
// the same list from the file.
void FileFormatTest::droppedTablesLeaveTheRestAsTheyWere()
{
    QFETCH(QString, before);
    QFETCH(bool, reopen);
    QFETCH(QString, drop);
    QTemporaryDir dir;
    const QString path = dir.filePath("kq.mdb");
    Database db;
    QVERIFY(CreateDeliveredDatabase(path, DatabasePassword(), AdminDefaultPassword()));
    QVERIFY(db.open(path, DatabasePassword()));
    for (const char *number : {"1", "2", "3"})
        QVERIFY(OrderTable(db, number).create());
    if (!before.isEmpty())
        QVERIFY2(db.executeScript(before), qPrintable(db.lastError()));
    if (reopen) {
        db.close();
        QVERIFY(db.open(path, DatabasePassword()));
    }
    const QString list = "select [type] || ' ' || [name] || ' ' || [tbl_name] from sqlite_master order by [name]";
    const QString dropped = drop.section(QLatin1Char('['), -1).section(QLatin1Char(']'), 0, 0);
    QStringList expected = Column(db, list);
    expected.removeIf([&](const QString &row) { return row.section(QLatin1Char(' '), 2) == dropped; });

    QVERIFY2(db.executeScript(drop), qPrintable(db.lastError()));
    QCOMPARE(Column(db, list), expected);
    QCOMPARE(Column(db, "PRAGMA integrity_check"), QStringList{"ok"});
    // The table's name is free again.
    QVERIFY2(db.executeScript(QString("create table [%1] ([z] TEXT)").arg(dropped)), qPrintable(db.lastError()));
    QVERIFY(db.executeScript(QString("drop table [%1]").arg(dropped)));
    db.close();

    QCOMPARE(DebianShell(path, list + ";").split(QLatin1Char('\n')), expected);
    QCOMPARE(DebianShell(path, "PRAGMA integrity_check;"), QString("ok"));
}

// Cancelling an order drops its table: that reads the table list's row of
// it, not the whole list. What grows with the shop is the counters' list
// (sqlite_sequence, some 70 small rows to a page), scanned for the
// table's counter; the table list holds a few rows to a page.
void FileFormatTest::droppingATableReadsOnlyItsOwnSchemaRow()
{
    const auto pagesReadToDropATable = [](int tables) {
        return PagesRead(tables, [&](Database &db) { return OrderTable(db, QString::number(tables / 2)).drop(); });
    };
    const int young = pagesReadToDropATable(20);
    const int old = pagesReadToDropATable(3000);
    QVERIFY(young > 0);
    QVERIFY2(old - young <= 3000 / 20,
             qPrintable(QString("%1 pages with 20 tables, %2 with 3000").arg(young).arg(old)));
}

// A shop holds one table of ten columns per order, all in the schema the
// connection keeps: each table takes room for the columns it has, none
// for more. Its ninth column costs the schema what its tenth does.
void FileFormatTest::schemaHoldsNoRoomForMissingColumns()
{
    constexpr int Tables = 200;
    // The schema's memory once a shop with tables of `columns` columns
    // each has been opened (and its schema read).
    const auto schemaBytes = [](int columns) {
        QTemporaryDir dir;
        const QString path = dir.filePath("kq.mdb");
        QStringList names;
        for (int c = 1; c <= columns; ++c)
            names << QString("[列%1] TEXT").arg(c, 2, 10, QLatin1Char('0'));
        QString script = "BEGIN;";
        for (int t = 1; t <= Tables; ++t)
            script += QString("create table [%1] (%2);").arg(t).arg(names.join(','));
        Database db;
        if (!CreateDeliveredDatabase(path, DatabasePassword(), AdminDefaultPassword())
            || !db.open(path, DatabasePassword()) || !db.executeScript(script + "COMMIT;"))
            return -1;
        db.close();
        if (!db.open(path, DatabasePassword()))
            return -1;
        int used = 0, highest = 0;
        sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_SCHEMA_USED, &used, &highest, 0);
        return used;
    };
    const int eight = schemaBytes(8), nine = schemaBytes(9), ten = schemaBytes(10);
    QVERIFY(eight > 0 && nine > eight && ten > nine);
    const double ninth = double(nine - eight) / Tables, tenth = double(ten - nine) / Tables;
    QVERIFY2(std::abs(ninth - tenth) <= 16,
             qPrintable(QString("the ninth column takes %1 bytes a table, the tenth %2").arg(ninth).arg(tenth)));
}

QTEST_MAIN(FileFormatTest)
#include "tst_fileformat.moc"
