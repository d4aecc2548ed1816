// The program carries its own build of SQLCipher. Its files must stay those
// of Debian's library, which shops' files were written with: each side
// opens, reads and writes what the other wrote. Debian's library is reached
// through its command-line shell, `sqlcipher`.

#include "TestSupport.h"

#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlcipher/sqlite3.h>

using namespace store;

namespace {

// Runs `sql` in Debian's shell on `path`, keyed with the program's key, and
// returns what it prints.
QString DebianShell(const QString &path, const QString &sql)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (shell.isEmpty())
        qFatal("the sqlcipher shell (Debian package sqlcipher) is not installed");
    const QString key = QString::fromUtf8(DatabasePassword()).replace(QLatin1Char('\''), QStringLiteral("''"));
    QProcess process;
    process.start(shell, {QStringLiteral("-batch"), path});
    process.write(QStringLiteral("PRAGMA key='%1';\n%2\n").arg(key, sql).toUtf8());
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
};

void FileFormatTest::debianFileIsReadAndWrittenHere()
{
    QTemporaryDir dir;
    // Debian's library writes the whole file: the shop's tables, then an order.
    const QString layout = dir.filePath("layout.mdb");
    QVERIFY(CreateDeliveredDatabase(layout, DatabasePassword(), AdminDefaultPassword()));
    Database model;
    QVERIFY(model.open(layout, DatabasePassword()));
    const QStringList tables =
        Column(model, "select [sql] from sqlite_master where [sql] is not null and [name] not like 'sqlite\\_%' escape '\\'");
    model.close();
    const QString path = dir.filePath("kq.mdb");
    DebianShell(path, tables.join(";\n") + ";\n"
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
    QCOMPARE(Column(db, "select [商品名称] || [规格] || [单位] || [库存量] from [库存表]"), QStringList({"毛巾大条7.0"}));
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

QTEST_MAIN(FileFormatTest)
#include "tst_fileformat.moc"
