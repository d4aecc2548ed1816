#pragma once
// Whole-file copies of the database: the backups in the folder `back` and
// the restore that puts one of them in place of the live file. Every copy
// keeps the key, and none is trusted before it opens with it.

#include <QByteArray>
#include <QDateTime>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace store {
class Database;
}

// How far a copy has come: `done` of `total` (pages or bytes).
using CopyProgress = std::function<void(qint64 done, qint64 total)>;

// Makes `path` an empty file of the owner's alone, before SQLite writes
// into it: SQLite keeps the mode of a file it finds.
bool CreatePrivateFile(const QString &path);

// Backups are named by the moment they were taken, e.g.
// "2026-05-15 10-00-00.kq": valid in a file name and sorted by age.
QString BackupFileName(const QDateTime &when);

// Writes the open database into `target` through SQLite's online backup, so
// the copy is complete even if a write were under way, encrypted with `key`.
// The copy is written beside the target and renamed over it only once it
// opens as a working database: a failed backup leaves no half file, and an
// older backup of the same name is replaced only by a good one.
bool CopyIntoBackup(store::Database &db, const QByteArray &key, const QString &target,
                    const CopyProgress &progress = {});

// Removes from `folder` what backups broken off by a killed program left
// behind: the unfinished copy beside a backup's name and its journal. Only
// names the backup itself makes are touched.
void RemoveUnfinishedBackups(const QString &folder);

// The file opens with the key as a database of this system (the fixed
// tables with their columns) and passes SQLite's quick check.
bool IsWorkingDatabase(const QString &path, const QByteArray &key, const CopyProgress &progress = {});

// A copy of `source` that takes the place of `target` in one step: write()
// puts the whole copy beside the target and flushes it to disk; commit()
// renames it over the target. Until then the target is as it was, and a
// copy never committed is removed. A test may fail the copy (SetCopyHook,
// below).
class StagedCopy {
public:
    StagedCopy(const QString &source, const QString &target);
    bool write(const CopyProgress &progress = {});
    bool commit();

private:
    QString m_source;
    QSaveFile m_out;
    bool m_written = false;
};

// write() and commit() at once.
bool ReplaceFileWithCopy(const QString &source, const QString &target, const CopyProgress &progress = {});

// Runs before each whole-file copy of the backups and the restore with its
// source and target; false makes that copy fail. Default: none. A test
// fails a copy or changes what is copied.
using CopyHook = std::function<bool(const QString &source, const QString &target)>;
void SetCopyHook(CopyHook hook);
