// Memory: what the shop's file holds in memory once the program has opened
// it as at start-up and read its order dates (as while the login shows),
// measured in a process of its own beside bare SQLCipher's open of the same
// file in another. Neither makes a window: the program's windows add the
// same few tens of megabytes on any shop (about 48 MB under Xvfb on the
// delivered file).

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/sales/OrderDates.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

namespace {

double ResidentInNewProcess(const char *mode, const QString &path)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
    if (!process.waitForFinished(10 * 60 * 1000) || process.exitCode() != 0)
        qFatal("%s of %s failed", mode, qPrintable(path));
    return process.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

namespace bench {

int PrintResidentAfterOpen(const QByteArray &mode, const QString &path)
{
    const QByteArray key = store::DatabasePassword();
    if (mode == "--memory-raw") {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, key.constData(), int(key.size()));
        if (sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
            return 1;
        QTextStream(stdout) << ResidentMegabytes();
        sqlite3_close(db);
        return 0;
    }
    store::Database db;
    if (!db.open(path, key, store::Database::Check::StructureOnly) || !store::FixedTablesReadThrough(db.handle()))
        return 1;
    OrderDatesAhead dates(db);
    dates.readUntilStopped();
    dates.handOver();
    QTextStream(stdout) << ResidentMegabytes();
    return 0;
}

} // namespace bench

BENCH_CASE("memory: the file open and its order dates read", Orders)
{
    const QString shop = bench::SharedShop();
    const double raw = ResidentInNewProcess("--memory-raw", shop);
    const double ours = ResidentInNewProcess("--memory-program", shop);
    QTextStream(stdout)
        << QStringLiteral("  %1: %2 MB\n").arg(QStringLiteral("bare SQLCipher's open"), -48).arg(raw, 0, 'f', 1)
        << QStringLiteral("  %1: %2 MB\n")
               .arg(QStringLiteral("the program's open, order dates read"), -48)
               .arg(ours, 0, 'f', 1);
    bench::Compare(QStringLiteral("the program's open against bare SQLCipher's"), ours, raw);
}
