#pragma once
// Whole-file copies of the database: the backups in the folder `back` and
// the restore that puts one of them in place of the live file. Every copy
// keeps the key, and none is trusted before it opens with it.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace store { class Database; }

// Backups are named by the moment they were taken, e.g.
// "2026-05-15 10-00-00.kq": valid in a file name and sorted by age.
QString BackupFileName(const QDateTime &when);

// Writes the open database into `target` through SQLite's online backup, so
// the copy is complete even if a write were under way, encrypted with `key`.
// The copy is written beside the target and renamed over it only once it
// opens as a working database: a failed backup leaves no half file, and an
// older backup of the same name is replaced only by a good one.
bool BackUpDatabase(store::Database &db, const QByteArray &key, const QString &target);

// The file opens with the key as a database of this system (the fixed
// tables with their columns) and passes SQLite's quick check.
bool IsWorkingDatabase(const QString &path, const QByteArray &key);

// Puts a copy of `source` at `target` in one step: written beside the
// target, flushed to disk, then renamed over it. On failure the target is
// as it was. A test may fail the copy (SetCopyHook, core/base/Seams.h).
bool ReplaceFileWithCopy(const QString &source, const QString &target);
