#pragma once
// The tables of the database file. The eight fixed tables come with the
// delivered file; the program itself only creates and drops order tables.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace store {

class Database;

// The names of the eight fixed tables.
const QStringList &FixedTables();

// Every other user table of the file counts as an order table, in the order
// the file lists them. Collected before returning, so callers may drop
// tables while they walk the list.
QStringList ListOrderTables(const Database &db);

// The order tables among the next `limit` tables (-1: all) of the file after
// its table at row `afterRow` (0: from the first), so that a long list can be
// walked a part at a time while tables come and go. Reads with a statement
// of its own (BareStatements.h), so a worker thread may list them.
struct OrderTablesPage {
    QStringList names;
    qint64 lastRow = 0; // where the next page begins
    bool end = false;   // no table of the file is left after it (or the file failed to list them)
};
OrderTablesPage ListOrderTablesAfter(sqlite3 *db, qint64 afterRow, int limit);

// The statements that make the fixed tables and their indexes.
QString FixedTablesSchema();

// Whether an open file is a working database of this system: each fixed
// table is there with the columns (names and kinds) that FixedTablesSchema
// declares (HasFixedTables), and every page of it, of its indexes and of
// the table of their counters can be read (FixedTablesReadThrough). Cheap
// enough for every open, unlike a full integrity check; the reading grows
// with the shop's products and orders.
bool HasWorkingFixedTables(const Database &db);
bool HasFixedTables(const Database &db);
// Uses only the bare connection, with statements of its own, so that it may
// run on a worker thread while the connection's owner reads.
bool FixedTablesReadThrough(sqlite3 *db);

// Writes a new delivered database: the fixed tables, the user "admin" with
// all five rights and the given password (stored hashed), and the one
// settings row (threshold, print mode "全部"). False when the file exists
// already or cannot be written.
bool CreateDeliveredDatabase(const QString &path, const QByteArray &key, const QString &adminPassword);

} // namespace store
