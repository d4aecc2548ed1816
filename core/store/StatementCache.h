#pragma once
// Prepared statements of one connection kept for reuse, by their text: a
// statement is prepared once and afterwards only reset and bound again. The
// cache holds a bounded number, the least recently used going first.
// Statements that change the schema are never kept, and before one runs the
// idle kept statements are finalized, so that nothing kept refers to a
// table being dropped.

#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class StatementCache {
public:
    static constexpr int Capacity = 64;
    // Longer texts are built for one read (lists of many values or tables).
    static constexpr int LongestKept = 4096;

    explicit StatementCache(sqlite3 *db) : m_db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // A statement of that text, unbound, for one use; nullptr when it does
    // not prepare (the connection's error message says why). A kept one is
    // handed out when it is idle; while it is in use a fresh one is made.
    sqlite3_stmt *take(const QByteArray &sql);
    // The statement taken is done with: a kept one is reset for its next
    // use, any other finalized.
    void giveBack(sqlite3_stmt *stmt);
    // Finalizes every idle statement and lets go of the ones in use (they
    // are finalized when given back). Before a schema change and a close.
    void clear();

    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        sqlite3_stmt *stmt = nullptr;
        bool busy = false;
        quint64 lastUse = 0;
    };
    bool evictOne();

    sqlite3 *m_db;
    QHash<QByteArray, Entry> m_entries;
    quint64 m_uses = 0;
};

// Does this statement change the schema (create, drop, alter, ...)?
bool ChangesSchema(const QByteArray &sql);

} // namespace store
