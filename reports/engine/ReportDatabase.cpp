#include "reports/engine/ReportDatabase.h"

#include "store/ConnectionString.h"
#include "store/Database.h"

#include <QDebug>
#include <QFile>

#include <future>
#include <memory>
#include <sys/stat.h>

namespace reports {

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity identityOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino};
}

struct OpenedDatabase {
    std::unique_ptr<store::Database> db;
    FileIdentity file;
};

// Runs on the GUI thread or on a worker; touches nothing shared.
OpenedDatabase openDatabase(const QString &connection)
{
    const store::ConnectionTarget target = store::ParseConnectionString(connection);
    if (target.path.isEmpty()) {
        qWarning("report: no database connection is set; the report stays empty");
        return {};
    }
    auto db = std::make_unique<store::Database>();
    if (!db->open(target.path, target.key)) {
        qWarning().noquote() << "report: cannot open the database" << target.path << "-" << db->lastError();
        return {};
    }
    return {std::move(db), identityOf(target.path)};
}

struct State {
    QString connection;
    OpenedDatabase opened;
    std::future<OpenedDatabase> pending;
};

State &state()
{
    static State s;
    return s;
}

void adoptPending(State &s)
{
    if (s.pending.valid())
        s.opened = s.pending.get();
}

} // namespace

store::Database *ReportDatabase(const QString &connection)
{
    State &s = state();
    if (s.connection == connection)
        adoptPending(s);
    else
        CloseReportDatabase();
    // A database restored from a backup is another file under the same
    // name: the connection would still read the old one.
    const QString path = store::ParseConnectionString(connection).path;
    if (s.opened.db && s.opened.file != identityOf(path))
        s.opened = {};
    if (!s.opened.db) {
        s.connection = connection;
        s.opened = openDatabase(connection);
    }
    return s.opened.db.get();
}

void PrepareReportDatabase(const QString &connection)
{
    CloseReportDatabase();
    State &s = state();
    s.connection = connection;
    s.pending = std::async(std::launch::async, openDatabase, connection);
}

void CloseReportDatabase()
{
    State &s = state();
    if (s.pending.valid())
        s.pending.wait();
    s.pending = {};
    s.opened = {};
    s.connection.clear();
}

} // namespace reports
