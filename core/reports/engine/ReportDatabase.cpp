/*
 * Turns a report's connection string into the program's registered connection, but only when that
 * connection is open, on the same file and keyed the same; the pointer given through
 * SetProgramDatabase is shared by every later lookup.
 */
#include "core/reports/engine/ReportDatabase.h"

#include "core/store/ConnectionString.h"
#include "core/store/Database.h"

#include <QDebug>
#include <QFileInfo>

namespace reports {

namespace {
// Equal strings match at once; otherwise the canonical paths are compared, and since a missing
// file's canonical path is empty, it matches nothing.
bool SameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}
const store::Database *programDatabase = nullptr;
} // namespace

void SetProgramDatabase(const store::Database *db)
{
    programDatabase = db;
}

const store::Database *ReportDatabase(const QString &connection)
{
    const store::ConnectionTarget target = store::ParseConnectionString(connection);
    if (target.path.isEmpty()) {
        qWarning("report: no database connection is set; the report stays empty");
        return nullptr;
    }
    if (!programDatabase) {
        qWarning("report: the program's connection is not given; the report stays empty");
        return nullptr;
    }
    const store::Database &db = *programDatabase;
    if (!db.isOpen() || !SameFile(target.path, db.path()) || !db.isKeyedWith(target.key)) {
        // Only the path goes to the log, never the key.
        qWarning().noquote() << "report: cannot open the database" << target.path;
        return nullptr;
    }
    return &db;
}

} // namespace reports
