#include "core/admin/DatabaseCopies.h"

#include "core/base/Seams.h"
#include "core/store/BareStatements.h"
#include "core/store/Database.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

CopyHook g_copyHook;

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// An empty file of the owner's alone, made before SQLite writes into it;
// SQLite keeps the mode of a file it finds.
bool CreatePrivateFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.setPermissions(OwnerOnly);
}

bool CopyPages(store::Database &from, store::Database &to)
{
    sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        return false;
    sqlite3_backup_step(backup, -1);
    return sqlite3_backup_finish(backup) == SQLITE_OK;
}

} // namespace

QString BackupFileName(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".kq");
}

bool BackUpDatabase(store::Database &db, const QByteArray &key, const QString &target)
{
    if (!db.isOpen())
        return false;
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    bool copied = false;
    {
        store::Database copy;
        copied = CreatePrivateFile(partial) && copy.create(partial, key) && CopyPages(db, copy);
    }
    if (copied && IsWorkingDatabase(partial, key)) {
        // rename(2) replaces an older backup of the same name in one step.
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0)
            return true;
    }
    QFile::remove(partial);
    return false;
}

bool IsWorkingDatabase(const QString &path, const QByteArray &key)
{
    store::Database db;
    if (!db.open(path, key))
        return false;
    // The open has checked the fixed tables; a file about to replace the
    // live one is worth the full check of every page and index as well.
    // Read bare: damage found here refuses this file, it is no fault of the
    // program's own file.
    QByteArray verdict;
    return store::StepThrough(db.handle(), "PRAGMA quick_check",
                              [&](sqlite3_stmt *stmt) {
                                  if (verdict.isEmpty())
                                      verdict = store::ColumnBytes(stmt, 0).toByteArray();
                              })
        && verdict == "ok";
}

bool ReplaceFileWithCopy(const QString &source, const QString &target)
{
    if (g_copyHook && !g_copyHook(source, target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes a temporary file beside the target, syncs it and
    // renames it over the target on commit.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(OwnerOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

void SetCopyHook(CopyHook hook)
{
    g_copyHook = std::move(hook);
}
