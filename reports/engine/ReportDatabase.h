#pragma once
// The report engine's own connection to the database, made from the
// reporting connection string. Opening one reads the whole schema, and a
// shop with years of orders has thousands of order tables: that costs close
// to a second. So the engine keeps its connection for the run, can open it
// ahead on a worker thread, and opens it anew only when the text changes or
// the file on disk is another one (a restored database).

#include <QString>

namespace store {
class Database;
}

namespace reports {

// The open connection for this connection string, or nullptr when the
// database will not open (written to the log, without the key).
store::Database *ReportDatabase(const QString &connection);

// Starts opening the connection on a worker thread; the first report waits
// for it if it is not ready yet.
void PrepareReportDatabase(const QString &connection);

// Closes it (at exit, and between tests).
void CloseReportDatabase();

} // namespace reports
