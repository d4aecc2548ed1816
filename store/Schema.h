#pragma once
// The tables of the database file. The eight fixed tables come with the
// delivered file; the program itself only creates and drops order tables.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace store {

class Database;

// The names of the eight fixed tables.
const QStringList &FixedTables();

// Every other user table of the file counts as an order table, in the order
// the file lists them. Collected before returning, so callers may drop
// tables while they walk the list.
QStringList ListOrderTables(const Database &db);

// The statements that make the fixed tables and their indexes.
QString FixedTablesSchema();

// Writes a new delivered database: the fixed tables, the user "admin" with
// all five rights and the given password (stored hashed), and the one
// settings row (threshold, print mode "全部"). False when the file exists
// already or cannot be written.
bool CreateDeliveredDatabase(const QString &path, const QByteArray &key,
                             const QString &adminPassword);

} // namespace store
