#pragma once
// Where a report reads its rows: the program's own connection. A second
// connection would read the whole schema again, and a shop with years of
// orders has one table per order. The reporting connection string still
// names the file and the key; a report whose text names another file or
// another key stays empty, as it would with a connection of its own.

#include <QString>

namespace store {
class Database;
}

namespace reports {

// The program's one connection, which report statements run on; the
// program's state gives it once (the engine reaches no further up).
void SetProgramDatabase(const store::Database *db);

// The program's connection when the connection string names its file and
// key, else nullptr (written to the log, without the key).
const store::Database *ReportDatabase(const QString &connection);

} // namespace reports
