/*
 * Keeps prepared statements by their SQL text, so that a repeated statement is reused rather than
 * prepared again. take lends a statement and marks it busy; giveBack resets and unbinds it for
 * reuse, or finalises it if the cache no longer holds it. The cache never finalises a busy entry,
 * so a borrowed statement stays valid until it is given back.
 */
#include "core/store/StatementCache.h"

#include <sqlcipher/sqlite3.h>

namespace store {

bool ChangesSchema(const QByteArray &sql)
{
    // Leading blanks are trimmed, and the first eight characters are enough for the longest
    // keyword.
    const QByteArray word = sql.trimmed().left(8).toUpper();
    for (const char *keyword : {"CREATE", "DROP", "ALTER", "VACUUM", "ATTACH", "DETACH"}) {
        if (word.startsWith(keyword))
            return true;
    }
    return false;
}

StatementCache::~StatementCache()
{
    clear();
}

sqlite3_stmt *StatementCache::take(const QByteArray &sql)
{
    const auto found = m_entries.find(sql);
    if (found != m_entries.end() && !found->busy) {
        found->busy = true;
        found->lastUse = ++m_uses;
        return found->stmt;
    }
    const bool schemaChange = ChangesSchema(sql);
    // Idle statements are finalised; busy ones leave the table but stay with their borrowers, and
    // giveBack finalises them.
    if (schemaChange)
        clear();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // Schema changes, a second copy of SQL already lent out and over-long text are not kept:
    // giveBack finalises them.
    if (!stmt || schemaChange || found != m_entries.end() || sql.size() > LongestKept)
        return stmt;
    if (m_entries.size() >= Capacity && !evictOne())
        return stmt;
    m_entries.insert(sql, {stmt, true, ++m_uses});
    return stmt;
}

void StatementCache::giveBack(sqlite3_stmt *stmt)
{
    for (Entry &entry : m_entries) {
        if (entry.stmt == stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            entry.busy = false;
            return;
        }
    }
    sqlite3_finalize(stmt);
}

void StatementCache::clear()
{
    for (const Entry &entry : std::as_const(m_entries)) {
        if (!entry.busy)
            sqlite3_finalize(entry.stmt);
    }
    m_entries.clear();
}

// The least recently used idle statement goes; when all are in use, none.
bool StatementCache::evictOne()
{
    auto oldest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!it->busy && (oldest == m_entries.end() || it->lastUse < oldest->lastUse))
            oldest = it;
    }
    if (oldest == m_entries.end())
        return false;
    sqlite3_finalize(oldest->stmt);
    m_entries.erase(oldest);
    return true;
}

} // namespace store
