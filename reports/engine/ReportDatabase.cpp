/*
 * Hands reports the application's open database for a connection string, only when it is open,
 * names the same file and is keyed with the string's key; otherwise it logs and gives nullptr.
 */
#include "reports/engine/ReportDatabase.h"

#include "app/AppState.h"
#include "store/ConnectionString.h"
#include "store/Database.h"

#include <QDebug>
#include <QFileInfo>

namespace reports {

namespace {
bool SameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // A missing file has an empty canonical path, so unequal texts naming missing files never
    // match.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}
} // namespace

const store::Database *ReportDatabase(const QString &connection)
{
    const store::ConnectionTarget target = store::ParseConnectionString(connection);
    if (target.path.isEmpty()) {
        qWarning("report: no database connection is set; the report stays empty");
        return nullptr;
    }
    const store::Database &db = App().Database;
    if (!db.isOpen() || !SameFile(target.path, db.path()) || !db.isKeyedWith(target.key)) {
        qWarning().noquote() << "report: cannot open the database" << target.path;
        return nullptr;
    }
    return &db;
}

} // namespace reports
