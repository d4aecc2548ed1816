#include "core/admin/ClearedBooks.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int RowsPerStep = 1000;

QStringList EmptiedTables(bool withPartners)
{
    QStringList tables = {QStringLiteral("进货表"), QStringLiteral("库存表"), QStringLiteral("销售表")};
    if (withPartners)
        tables << QStringLiteral("供货商") << QStringLiteral("提货商");
    return tables;
}

bool RunClearingStatements(store::Database &db, bool withPartners)
{
    store::Transaction tx(db);
    if (!tx.active())
        return false;
    // Every table that is not one of the fixed ones holds an order's lines.
    for (const QString &name : store::ListOrderTables(db)) {
        if (!db.execute(QStringLiteral("DROP TABLE ") + store::QuoteIdentifier(name)))
            return false;
    }
    for (const QString &table : EmptiedTables(withPartners)) {
        if (!db.execute(QStringLiteral("delete from ") + store::QuoteIdentifier(table)))
            return false;
    }
    return tx.commit();
}

// What the new file is made of: the schema's entries that stay (the fixed
// tables and their indexes, in the file's order), or nothing when the file
// holds more than tables and indexes.
struct KeptSchema {
    QList<QByteArray> statements;
    QStringList tables;
    bool counters = false; // the file has sqlite_sequence
    bool copyable = true;
};

// The schema's entries are read a stretch of rows at a time: scanning the
// entries of 150,000 order tables takes a while of its own.
constexpr qint64 SchemaRowsPerStep = 5000;

KeptSchema ReadKeptSchema(sqlite3 *db, const CopyProgress &progress)
{
    KeptSchema kept;
    // Every entry that belongs to a fixed table, the file's own and the
    // views; the order tables and what belongs to them are passed over in
    // the statement: at 150,000 of them their texts are tens of megabytes.
    QStringList fixed;
    for (const QString &table : store::FixedTables())
        fixed << QLatin1Char('\'') + table + QLatin1Char('\'');
    const QByteArray sql = QStringLiteral("select type, name, sql from sqlite_master where rowid > ? and rowid <= ? "
                                          "and (tbl_name in (%1) or name like 'sqlite\\_%' escape '\\' "
                                          "or type = 'view') order by rowid")
                               .arg(fixed.join(QLatin1Char(',')))
                               .toUtf8();
    const auto entry = [&](sqlite3_stmt *stmt) {
        const QByteArrayView type = store::ColumnBytes(stmt, 0);
        const QString name = QString::fromUtf8(store::ColumnBytes(stmt, 1));
        if (name == QLatin1String("sqlite_sequence"))
            kept.counters = true;
        if (name.startsWith(QLatin1String("sqlite_"))) {
            // The counters and the automatic indexes come with the tables;
            // statistics would need copying of their own.
            if (name.startsWith(QLatin1String("sqlite_stat")))
                kept.copyable = false;
            return;
        }
        if (type != "table" && type != "index") {
            kept.copyable = false;
            return;
        }
        kept.statements << store::ColumnBytes(stmt, 2).toByteArray();
        if (type == "table")
            kept.tables << name;
    };
    qint64 lastRow = 0;
    bool read = store::StepThrough(db, "select max(rowid) from sqlite_master",
                                   [&](sqlite3_stmt *stmt) { lastRow = sqlite3_column_int64(stmt, 0); });
    for (qint64 row = 0; read && row < lastRow; row += SchemaRowsPerStep) {
        read = store::StepThrough(db, sql, entry, {row, row + SchemaRowsPerStep});
        if (progress)
            progress(qMin(row + SchemaRowsPerStep, lastRow), lastRow);
    }
    kept.copyable = kept.copyable && read;
    return kept;
}

bool Exec(sqlite3 *db, const QByteArray &sql)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

qint64 CountRows(sqlite3 *db, const QString &table)
{
    qint64 rows = 0;
    store::StepThrough(db, ("select count(*) from " + store::QuoteIdentifier(table)).toUtf8(),
                       [&](sqlite3_stmt *stmt) { rows = sqlite3_column_int64(stmt, 0); });
    return rows;
}

// Every row of `table` with its rowid and its values as stored.
bool CopyRows(sqlite3 *from, sqlite3 *to, const QString &table, const std::function<void()> &rowCopied)
{
    const QByteArray quoted = store::QuoteIdentifier(table).toUtf8();
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *write = nullptr;
    bool ok = sqlite3_prepare_v2(from, "select _rowid_, * from " + quoted, -1, &read, nullptr) == SQLITE_OK;
    if (ok) {
        QByteArray columns = "_rowid_";
        QByteArray values = "?";
        for (int i = 1; i < sqlite3_column_count(read); ++i) {
            columns += ',' + store::QuoteIdentifier(QString::fromUtf8(sqlite3_column_name(read, i))).toUtf8();
            values += ",?";
        }
        ok = sqlite3_prepare_v2(to, "insert into " + quoted + '(' + columns + ") values (" + values + ')', -1, &write,
                                nullptr)
            == SQLITE_OK;
    }
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(read); ++i)
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        ok = sqlite3_step(write) == SQLITE_DONE && sqlite3_reset(write) == SQLITE_OK;
        rowCopied();
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return ok && rc == SQLITE_DONE;
}

qint64 PragmaValue(sqlite3 *db, const char *pragma)
{
    qint64 value = 0;
    store::StepThrough(db, QByteArray("PRAGMA ") + pragma,
                       [&](sqlite3_stmt *stmt) { value = sqlite3_column_int64(stmt, 0); });
    return value;
}

// The new file at `target`: the kept schema, the rows of the tables that
// are not emptied, the counters of every table that stays, and the file's
// own numbers. Written in one transaction and checked before it is used.
bool WriteClearedFile(store::Database &live, const QByteArray &key, const QString &target, const KeptSchema &kept,
                      const QStringList &emptied, const CopyProgress &progress)
{
    QStringList copied;
    qint64 rows = 0;
    for (const QString &table : kept.tables) {
        if (!emptied.contains(table)) {
            copied << table;
            rows += CountRows(live.handle(), table);
        }
    }
    qint64 done = 0;
    const qint64 total = rows + 1; // the check of the new file is the last step
    if (progress)
        progress(0, total);

    if (!CreatePrivateFile(target))
        return false;
    bool ok = false;
    {
        store::Database out;
        if (!out.create(target, key))
            return false;
        sqlite3 *to = out.handle();
        // The rows go in as they are: no trigger of the file may act on them.
        sqlite3_db_config(to, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        ok = Exec(to, "BEGIN");
        for (const QByteArray &statement : kept.statements)
            ok = ok && Exec(to, statement);
        for (const char *pragma : {"user_version", "application_id"})
            ok = ok
                && Exec(to,
                        QByteArray("PRAGMA ") + pragma + '=' + QByteArray::number(PragmaValue(live.handle(), pragma)));
        for (const QString &table : copied) {
            ok = ok && CopyRows(live.handle(), to, table, [&] {
                     if (++done % RowsPerStep == 0 && progress)
                         progress(done, total);
                 });
        }
        // The counters as the drops leave them: those of the order tables
        // go with their tables, every other stays as it stood.
        if (ok && kept.counters) {
            ok = Exec(to, "DELETE FROM sqlite_sequence");
            sqlite3_stmt *insert = nullptr;
            ok = ok
                && sqlite3_prepare_v2(to, "INSERT INTO sqlite_sequence(_rowid_, name, seq) values (?,?,?)", -1, &insert,
                                      nullptr)
                    == SQLITE_OK;
            ok = ok
                && store::StepThrough(live.handle(), "select _rowid_, name, seq from sqlite_sequence order by _rowid_",
                                      [&](sqlite3_stmt *row) {
                                          const QString name = QString::fromUtf8(store::ColumnBytes(row, 1));
                                          if (!ok || !kept.tables.contains(name))
                                              return;
                                          for (int i = 0; i < 3; ++i)
                                              sqlite3_bind_value(insert, i + 1, sqlite3_column_value(row, i));
                                          ok = sqlite3_step(insert) == SQLITE_DONE
                                              && sqlite3_reset(insert) == SQLITE_OK;
                                      });
            sqlite3_finalize(insert);
        }
        ok = ok && Exec(to, "COMMIT");
    }
    ok = ok && IsWorkingDatabase(target, key);
    if (ok && progress)
        progress(total, total);
    return ok;
}

// The new name of a directory's entry is on disk once the directory is.
void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void RemoveClearedFile(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

QString ClearedFilePath(const QString &livePath)
{
    return livePath + QStringLiteral(".cleared");
}

ClearOutcome ClearBooks(store::Database &db, const QByteArray &key, bool withPartners, const CopyProgress &progress)
{
    if (!db.isOpen())
        return ClearOutcome::Unchanged;
    // The bar: reading the schema, writing the new file, putting it in place.
    const auto stretch = [&progress](qint64 from, qint64 to) -> CopyProgress {
        if (!progress)
            return {};
        return [&progress, from, to](qint64 done, qint64 total) {
            progress(from + (total > 0 ? done * (to - from) / total : to - from), 100);
        };
    };
    const KeptSchema kept = ReadKeptSchema(db.handle(), stretch(0, 60));
    if (!kept.copyable)
        return RunClearingStatements(db, withPartners) ? ClearOutcome::Cleared : ClearOutcome::Unchanged;

    const QString live = db.path();
    const QString cleared = ClearedFilePath(live);
    // Left by a clear that was broken off: nothing refers to it.
    RemoveClearedFile(cleared);
    if (!WriteClearedFile(db, key, cleared, kept, EmptiedTables(withPartners), stretch(60, 80))) {
        RemoveClearedFile(cleared);
        return ClearOutcome::Unchanged;
    }
    // The live file is replaced in one step, never written in place: at any
    // moment it is the former file or the cleared one. Either is checked
    // already (the former file when it was opened, the cleared one by its
    // quick check), so the reopen reads only the tables' structure.
    db.close();
    if (std::rename(QFile::encodeName(cleared).constData(), QFile::encodeName(live).constData()) != 0) {
        RemoveClearedFile(cleared);
        db.open(live, key, store::Database::Check::StructureOnly);
        return ClearOutcome::Unchanged;
    }
    SyncFolder(QFileInfo(live).absolutePath());
    const bool reopened = db.open(live, key, store::Database::Check::StructureOnly);
    if (progress)
        progress(100, 100);
    return reopened ? ClearOutcome::Cleared : ClearOutcome::ClearedNotReopened;
}
