/*
 * Runs one statement on a bare sqlite3 handle from prepare to finalize, binding 64-bit integers
 * and handing each row to a callback. It also sorts SQLite result codes that mean a damaged file,
 * and gives the UTF-8 bytes of a column.
 */
#include "core/store/BareStatements.h"

#include <sqlcipher/sqlite3.h>

namespace store {

bool StepThrough(sqlite3 *db, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row,
                 std::initializer_list<qint64> params)
{
    return StepThroughResult(db, sql, row, params) == SQLITE_DONE;
}

int StepThroughResult(sqlite3 *db, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row,
                      std::initializer_list<qint64> params)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite accepts a null statement here, so a failed prepare is finalized without a check.
        sqlite3_finalize(stmt);
        return rc;
    }
    int index = 0;
    for (const qint64 value : params)
        sqlite3_bind_int64(stmt, ++index, value);
    // The first code other than SQLITE_ROW ends the loop and is returned once the statement is
    // finalized.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (row)
            row(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool MeansDamagedFile(int result)
{
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX reduces to
    // SQLITE_CORRUPT.
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QByteArrayView ColumnBytes(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    // Text is fetched before the byte count, so the count is for the UTF-8 form; a NULL column
    // gives a null pointer and an empty view.
    return text ? QByteArrayView(text, sqlite3_column_bytes(stmt, column)) : QByteArrayView();
}

} // namespace store
