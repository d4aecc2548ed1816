// The three maintenance actions on a shop of each age: clearing the books
// (the cleared file written anew and renamed over the live one, the
// connection reopened on it), a backup (page copy and its check) and a
// restore (check, copy beside the live file, rename, reopen). Each beside
// bare SQLite doing the same work without the program's checks.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/admin/ClearedBooks.h"
#include "core/admin/DatabaseCopies.h"
#include "core/admin/Maintenance.h"
#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

#include <sqlcipher/sqlite3.h>

namespace {

// Each run works on a fresh copy of the shop; the copy is not timed.
void FreshCopy(const QString &path)
{
    // The old copy is removed first because QFile::copy will not overwrite an existing file, so
    // the next run's copy would fail and stop the bench.
    QFile::remove(path);
    if (!QFile::copy(bench::SharedShop(), path))
        qFatal("could not copy the benchmark shop");
}

// Opens the file at `path`, creating it if absent, and keys it with the program's database
// password. The caller owns the returned handle and must close it.
sqlite3 *RawOpenKeyed(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray key = store::DatabasePassword();
    sqlite3_key(db, key.constData(), int(key.size()));
    // This read makes SQLCipher apply the key now, so each raw open pays that cost at once.
    sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    return db;
}

void Exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Copies the rows `select` reads into `insert`'s table by bound values, as
// the clear does.
void RawCopyRows(sqlite3 *from, sqlite3 *to, const char *select, const char *insert)
{
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *write = nullptr;
    // Columns are bound by position: read column i goes to parameter i+1, since SQLite's
    // parameters count from 1. So `select` and `insert` must list the same columns in the same
    // order. For example, "select _rowid_, *" from [代码] yields four values for the four ? marks.
    sqlite3_prepare_v2(from, select, -1, &read, nullptr);
    sqlite3_prepare_v2(to, insert, -1, &write, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(read); ++i)
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        sqlite3_step(write);
        // The reset lets the same prepared insert run for the next row. The old bindings stay, but
        // the next row overwrites every one of them.
        sqlite3_reset(write);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
}

// The bare clear: a new keyed file with the fixed tables, the kept rows and
// counters copied, renamed over the live file, which is opened again.
void RawClear(sqlite3 *&live, const QString &path)
{
    // The cleared file sits beside the live one with ".raw" added, e.g. kq.mdb.raw, so the rename
    // stays within one folder.
    const QString cleared = path + QStringLiteral(".raw");
    // A leftover from an earlier run is removed so the keyed open starts on an empty file.
    QFile::remove(cleared);
    sqlite3 *out = RawOpenKeyed(cleared);
    // The schema and all the copies share one transaction, so they commit in a single write.
    Exec(out, "BEGIN");
    Exec(out, store::FixedTablesSchema().toUtf8().constData());
    RawCopyRows(live, out, "select _rowid_, * from [代码]",
                "insert into [代码](_rowid_,[报警下限],[全部],[套打]) values (?,?,?,?)");
    RawCopyRows(live, out, "select _rowid_, * from [单位名称]",
                "insert into [单位名称](_rowid_,[单位名称],[信息1],[信息2]) values (?,?,?,?)");
    RawCopyRows(live, out, "select * from [用户信息]", "insert into [用户信息] values (?,?,?,?,?,?,?,?)");
    // The copied inserts into AUTOINCREMENT tables have already made counter rows of their own.
    // Emptying them lets the counters copied next come unchanged from the live file, and only for
    // the four named tables.
    Exec(out, "DELETE FROM sqlite_sequence");
    RawCopyRows(live, out,
                "select _rowid_, name, seq from sqlite_sequence where name in ('库存表','销售表','提货商','用户信息')",
                "insert into sqlite_sequence(_rowid_, name, seq) values (?,?,?)");
    Exec(out, "COMMIT");
    sqlite3_close(out);
    // The live handle is closed before the rename. The handle is passed by reference, so the
    // caller's pointer ends on the reopened file.
    sqlite3_close(live);
    std::rename(QFile::encodeName(cleared).constData(), QFile::encodeName(path).constData());
    live = RawOpenKeyed(path);
}

class SilentMessages : public MessageService {
public:
    Answer show(const QString &, Box flags, const QString &) override
    {
        // Every message is answered without showing it: Yes to a Yes/No question, Ok to anything
        // else. This lets the restore run unattended.
        return ButtonsOf(flags) == BoxButtons::YesNo ? Answer::Yes : Answer::Ok;
    }
};

} // namespace

BENCH_CASE("maintenance: clear the books (清空数据库)", Orders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kq.mdb"));
    const QByteArray key = store::DatabasePassword();
    store::Database db;
    // The first lambda readies each of the 3 runs with a fresh shop; only the second is timed.
    const double ours = bench::Measure(
        QStringLiteral("ClearBooks (new file, rename, reopen)"),
        [&] {
            // The database is closed before its file is replaced by the fresh copy, then reopened
            // on that copy.
            db.close();
            FreshCopy(path);
            db.open(path, key);
        },
        [&] {
            if (ClearBooks(db, key, true) != ClearOutcome::Cleared)
                qFatal("the clear failed");
        },
        3);
    db.close();

    // `live` starts null, and sqlite3_close on a null handle does nothing, so the first setup can
    // close it unconditionally.
    sqlite3 *live = nullptr;
    const double raw = bench::Measure(
        QStringLiteral("raw: new file, rows copied, rename, reopen"),
        [&] {
            sqlite3_close(live);
            FreshCopy(path);
            live = RawOpenKeyed(path);
        },
        [&] { RawClear(live, path); }, 3);
    sqlite3_close(live);
    bench::Compare(QStringLiteral("ClearBooks"), ours, raw);
}

BENCH_CASE("maintenance: back up (数据备份)", Orders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kq.mdb"));
    const QString target = dir.filePath(QStringLiteral("backup.kq"));
    const QByteArray key = store::DatabasePassword();
    FreshCopy(path);
    store::Database db;
    db.open(path, key);
    // Only the target is removed between runs; the source database stays open throughout.
    const double ours = bench::Measure(
        QStringLiteral("CopyIntoBackup (pages copied, checked)"), [&] { QFile::remove(target); },
        [&] {
            if (!CopyIntoBackup(db, key, target))
                qFatal("the backup failed");
        },
        3);
    // The baseline writes into a ".part" file and renames it only after quick_check. The backup
    // name therefore appears only once the whole copy is written.
    const QString partial = target + QStringLiteral(".part");
    const double raw = bench::Measure(
        QStringLiteral("raw: sqlite3_backup into a keyed file, quick_check, rename"),
        [&] {
            QFile::remove(target);
            QFile::remove(partial);
        },
        [&] {
            sqlite3 *copy = RawOpenKeyed(partial);
            sqlite3_backup *backup = sqlite3_backup_init(copy, "main", db.handle(), "main");
            // A step of -1 copies all remaining pages in one call.
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            sqlite3_close(copy);
            sqlite3 *check = RawOpenKeyed(partial);
            sqlite3_exec(check, "PRAGMA quick_check", nullptr, nullptr, nullptr);
            sqlite3_close(check);
            std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData());
        },
        3);
    bench::Compare(QStringLiteral("CopyIntoBackup"), ours, raw);
}

BENCH_CASE("maintenance: restore (数据恢复)", Orders)
{
    QTemporaryDir dir;
    // The restore runs with the program folder set to the temporary folder and every question
    // answered by SilentMessages. Both settings are reset once it is measured.
    SetProgramFolder(dir.path());
    SilentMessages messages;
    SetMessageService(&messages);
    const QString live = dir.filePath(QStringLiteral("kq.mdb"));
    const QString backup = dir.filePath(QStringLiteral("backup.kq"));
    const QByteArray key = store::DatabasePassword();
    FreshCopy(backup);
    FreshCopy(live);
    App().Database.open(live, key);
    const double ours = bench::Measure(
        QStringLiteral("RestoreDatabase (check, copy, rename, reopen)"),
        [&] { RestoreDatabase([&](const QString &) { return backup; }); }, 3);
    App().Database.close();
    SetMessageService(nullptr);
    SetProgramFolder({});

    const double raw = bench::Measure(
        QStringLiteral("raw: quick_check, copy, fsync, rename, open"),
        [&] {
            sqlite3 *check = RawOpenKeyed(backup);
            sqlite3_exec(check, "PRAGMA quick_check", nullptr, nullptr, nullptr);
            sqlite3_close(check);
            QFile in(backup);
            QFile out(live + QStringLiteral(".raw"));
            in.open(QIODevice::ReadOnly);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            while (!in.atEnd())
                out.write(in.read(1 << 20));
            out.flush();
            ::fsync(out.handle());
            out.close();
            std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(live).constData());
            // The restored file is opened, keyed and read once, then closed.
            sqlite3_close(RawOpenKeyed(live));
        },
        3);
    bench::Compare(QStringLiteral("RestoreDatabase"), ours, raw);
}
