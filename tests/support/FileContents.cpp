#include "FileContents.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"
#include "core/store/Sql.h"

#include <sqlcipher/sqlite3.h>

namespace {
QString ValueText(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QStringLiteral("null");
    case SQLITE_INTEGER:
        return QStringLiteral("int:%1").arg(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        // Seventeen significant digits are enough to tell any two different doubles apart.
        return QStringLiteral("real:%1").arg(sqlite3_column_double(stmt, column), 0, 'g', 17);
    case SQLITE_BLOB:
        return QStringLiteral("blob:")
            + QString::fromLatin1(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                             sqlite3_column_bytes(stmt, column))
                                      .toHex());
    default:
        return QStringLiteral("text:") + QString::fromUtf8(store::ColumnBytes(stmt, column));
    }
}
} // namespace

QStringList FileContents(const QString &path, const QByteArray &key)
{
    store::Database db;
    if (!db.open(path, key))
        return {QStringLiteral("cannot open ") + path};
    QStringList lines;
    for (const char *pragma : {"user_version", "application_id"})
        store::StepThrough(db.handle(), QByteArray("PRAGMA ") + pragma, [&](sqlite3_stmt *stmt) {
            lines << QStringLiteral("%1=%2").arg(QLatin1String(pragma), ValueText(stmt, 0));
        });
    QStringList tables;
    store::StepThrough(db.handle(), "select type, name, tbl_name, sql from sqlite_master order by rowid",
                       [&](sqlite3_stmt *stmt) {
                           QStringList entry;
                           for (int i = 0; i < 4; ++i)
                               entry << ValueText(stmt, i);
                           lines << QStringLiteral("schema ") + entry.join(QLatin1Char('|'));
                           // Only entries of type table get their rows dumped; indexes, views and
                           // triggers appear in the schema lines alone. The name is read raw from
                           // column 1, not from its prefixed text.
                           if (entry[0] == QLatin1String("text:table"))
                               tables << QString::fromUtf8(store::ColumnBytes(stmt, 1));
                       });
    for (const QString &table : tables) {
        lines << QStringLiteral("rows of ") + table;
        const bool read = store::StepThrough(
            db.handle(), ("select _rowid_, * from " + store::QuoteIdentifier(table) + " order by _rowid_").toUtf8(),
            [&](sqlite3_stmt *stmt) {
                QStringList row;
                // Column 0 is the rowid and the table's own columns follow in order.
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    row << ValueText(stmt, i);
                lines << row.join(QLatin1Char('|'));
            });
        if (!read)
            lines << QStringLiteral("cannot read ") + table;
    }
    return lines;
}
