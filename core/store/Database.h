#pragma once
// The program's way into its database file: one SQLCipher connection with
// the operations every window uses (open with the key, query to a record
// set, execute, close). Values always travel as bound parameters; only
// identifiers that were checked (see Sql.h) are ever written into a
// statement's text.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/store/Field.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class StatementCache;

// A query's result, standing on its first row as soon as it exists. A query
// that failed gives a record set that behaves as an empty result: the end
// test is true and every read gives empty text.
class Recordset {
public:
    Recordset() = default;
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;
    ~Recordset();

    bool failed() const { return m_failed; }
    bool isEof() const;
    void moveFirst();
    void moveNext();
    void close();

    int columnCount() const;
    QString columnName(int zeroBased) const;
    // By column name, or by column number counted from 1.
    Field field(const QString &name) const;
    Field field(int oneBased) const;

private:
    friend class Database;
    Recordset(sqlite3_stmt *stmt, bool failed, std::shared_ptr<StatementCache> cache = {});
    int step();

    // Column names and declared kinds, read once per record set: reads in
    // a loop over 100,000 rows must not ask SQLite for them every time.
    struct Column {
        QString name;
        FieldKind declared;
    };
    std::vector<Column> m_columns;
    sqlite3_stmt *m_stmt = nullptr;
    std::shared_ptr<StatementCache> m_cache; // takes the statement back
    bool m_failed = true;
    bool m_hasRow = false;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    // Taking another connection closes this one first: the file is never
    // left open behind a replaced object.
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;

    // How much of the fixed tables an open checks: that they are there with
    // their columns always, and that every row of them reads unless the
    // caller reads them through itself (ReadThroughInBackground).
    enum class Check { EveryRow, StructureOnly };
    // Opens the file with the key. A wrong key only shows on the first read,
    // so the open reads the schema at once and fails cleanly. The file must
    // exist (the program never creates its database by opening it) and hold
    // the fixed tables (see Check).
    bool open(const QString &path, const QByteArray &key, Check check = Check::EveryRow);
    // Creates a new, empty encrypted file (the delivered database, tests).
    bool create(const QString &path, const QByteArray &key);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    Recordset query(const QString &sql, const QVariantList &params = {}) const;
    bool execute(const QString &sql, const QVariantList &params = {});
    // Runs several statements without parameters (schema scripts).
    bool executeScript(const QString &sql);
    // Steps `sql` to its end with integer `params`, `row` reading each row
    // straight from SQLite's buffers (a list of a million rows), on a
    // statement of its own. A damaged page is said as query() says it.
    bool stepThrough(const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row,
                     std::initializer_list<qint64> params = {}) const;

    QString lastError() const { return m_lastError; }
    sqlite3 *handle() const { return m_db; }
    // Was the file opened with this key? Only a digest of the key is kept.
    bool isKeyedWith(const QByteArray &key) const;
    // Which open of the run this is: no other open of the run had this
    // number (0 while closed). What is remembered about the file's contents
    // belongs to one open: a restore reopens another file under the name.
    quint64 openNumber() const { return m_openNumber; }
    // Statements kept prepared (for tests and benchmarks).
    int cachedStatements() const;

private:
    bool openFile(const QString &path, const QByteArray &key, int flags);
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &params) const;

    sqlite3 *m_db = nullptr;
    std::shared_ptr<StatementCache> m_statements;
    QString m_path;
    QByteArray m_keyDigest;
    quint64 m_openNumber = 0;
    mutable QString m_lastError;
};

// Database::open on a worker thread, checking the fixed tables' structure
// only: deriving the key and reading the schema take about as long as
// building the start-up windows, which the calling thread does meanwhile.
// Nothing may touch `db` until the future is ready; from then on it is the
// calling thread's connection again. The future waits for the open when it
// goes unread (as every std::async future does), so no way out of the
// start-up leaves the worker on the connection. The open makes no Qt
// object, so it may start before the application object is made (the first
// thread that makes one becomes Qt's main thread).
std::future<bool> OpenInBackground(Database &db, const QString &path, const QByteArray &key);

// Reads every row of the fixed tables on a worker thread (FixedTablesReadThrough),
// on `db`'s connection, while the calling thread goes on reading through
// `db`: SQLite serialises the connection's calls, and the worker uses
// statements of its own, never the connection's kept ones. `done` is called
// on the worker with the outcome as it ends. Nothing may write through `db`
// or close it until the future is ready (its destructor waits).
std::future<bool> ReadThroughInBackground(const Database &db, std::function<void(bool)> done = {});

// Writes that belong together: everything between construction and commit()
// lands as a whole, or nothing of it does (rolled back when the object goes
// away uncommitted).
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool active() const { return m_active; }
    bool commit();

private:
    Database &m_db;
    bool m_active = false;
};

} // namespace store
