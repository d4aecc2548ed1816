#pragma once
// Reads on the bare connection with statements of their own, never one of
// those the connection keeps (StatementCache): what a worker thread reads
// beside the connection's owner. SQLite serialises the calls on one
// connection; the kept statements are the owner's alone.

#include <QByteArray>

#include <functional>
#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// Steps `sql` to its end with `params` bound in order; `row` sees each row.
// False when the statement fails to prepare or anywhere while stepping.
bool StepThrough(sqlite3 *db, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row = {},
                 std::initializer_list<qint64> params = {});
// The same, giving SQLite's result: SQLITE_DONE when it ran to its end,
// else the code it failed with (while preparing or stepping).
int StepThroughResult(sqlite3 *db, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row = {},
                      std::initializer_list<qint64> params = {});

// Whether SQLite's result says a page of the file failed its check (damage
// on disk, bytes changed): SQLITE_CORRUPT, or SQLITE_NOTADB for the file's
// first page. No statement of the program can be right on such a page.
bool MeansDamagedFile(int result);

// The row's column as UTF-8 bytes (empty for NULL); valid until the next step.
QByteArrayView ColumnBytes(sqlite3_stmt *stmt, int column);

} // namespace store
