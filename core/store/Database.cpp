#include "core/store/Database.h"

#include "core/store/BareStatements.h"
#include "core/store/CipherKey.h"
#include "core/store/DateText.h"
#include "core/store/Field.h"
#include "core/store/Schema.h"
#include "core/store/StatementCache.h"

#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <utility>

#include <atomic>

namespace store {

namespace {

QByteArray KeyDigest(const QByteArray &key)
{
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256);
}

// Kinds the columns are declared with (see Schema.cpp): a stored text in a
// DATE column is a date, an integer in a BOOLEAN column a Yes/No.
FieldKind declaredKind(sqlite3_stmt *stmt, int col)
{
    const char *decl = sqlite3_column_decltype(stmt, col);
    if (!decl)
        return FieldKind::Empty;
    const QByteArray type = QByteArray(decl).toUpper();
    if (type == "DATE")
        return FieldKind::Date;
    if (type == "BOOLEAN")
        return FieldKind::Boolean;
    return FieldKind::Empty;
}

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDate: {
        const QByteArray text = StoredDate(value.toDate()).toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (value.isNull()) {
            sqlite3_bind_null(stmt, index);
            break;
        }
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace

// ---- Recordset ----------------------------------------------------------

Recordset::Recordset(sqlite3_stmt *stmt, bool failed, std::shared_ptr<StatementCache> cache)
    : m_stmt(stmt), m_cache(std::move(cache)), m_failed(failed)
{
    if (!m_stmt)
        return;
    const int count = sqlite3_column_count(m_stmt);
    m_columns.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        m_columns.push_back({QString::fromUtf8(sqlite3_column_name(m_stmt, i)), declaredKind(m_stmt, i)});
    // A kept statement is prepared again on its first step; a table that
    // has gone since fails only there.
    const int rc = step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_failed = true;
}

Recordset::Recordset(Recordset &&other) noexcept
    : m_columns(std::move(other.m_columns)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_cache(std::move(other.m_cache)), m_failed(std::exchange(other.m_failed, true)),
      m_hasRow(std::exchange(other.m_hasRow, false))
{
}

Recordset &Recordset::operator=(Recordset &&other) noexcept
{
    if (this != &other) {
        close();
        m_columns = std::move(other.m_columns);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cache = std::move(other.m_cache);
        m_failed = std::exchange(other.m_failed, true);
        m_hasRow = std::exchange(other.m_hasRow, false);
    }
    return *this;
}

Recordset::~Recordset()
{
    close();
}

int Recordset::step()
{
    const int rc = sqlite3_step(m_stmt);
    m_hasRow = rc == SQLITE_ROW;
    // Rows past a damaged page would be missing without a word.
    if (MeansDamagedFile(rc))
        ReportDamagedFile();
    return rc;
}

bool Recordset::isEof() const
{
    return !m_hasRow;
}

void Recordset::moveFirst()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    step();
}

void Recordset::moveNext()
{
    if (m_stmt && m_hasRow)
        step();
}

void Recordset::close()
{
    if (m_stmt && m_cache)
        m_cache->giveBack(m_stmt);
    else if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_cache.reset();
    m_hasRow = false;
}

int Recordset::columnCount() const
{
    return m_stmt ? int(m_columns.size()) : 0;
}

QString Recordset::columnName(int zeroBased) const
{
    return zeroBased >= 0 && zeroBased < columnCount() ? m_columns[size_t(zeroBased)].name : QString();
}

Field Recordset::field(const QString &name) const
{
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        if (columnName(i) == name)
            return field(i + 1);
    }
    if (m_stmt && m_hasRow)
        ReportDataFault(QStringLiteral("数据结构错误：查询结果中没有字段 %1。").arg(name));
    return Field(FieldKind::Empty, {}, name);
}

Field Recordset::field(int oneBased) const
{
    const int col = oneBased - 1;
    if (col < 0 || col >= columnCount())
        return Field(FieldKind::Empty, {}, QString::number(oneBased));
    const QString &column = m_columns[size_t(col)].name;
    if (!m_hasRow)
        return Field(FieldKind::Empty, {}, column);

    const FieldKind declared = m_columns[size_t(col)].declared;
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return Field(FieldKind::Empty, {}, column);
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(m_stmt, col);
        if (declared == FieldKind::Boolean)
            return Field(FieldKind::Boolean, v != 0, column);
        return Field(FieldKind::Number, double(v), column);
    }
    case SQLITE_FLOAT:
        return Field(declared == FieldKind::Boolean ? FieldKind::Boolean : FieldKind::Number,
                     sqlite3_column_double(m_stmt, col), column);
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, col));
        return Field(FieldKind::Bytes, QByteArray(data, sqlite3_column_bytes(m_stmt, col)), column);
    }
    default: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
        const QString text = QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, col));
        if (declared == FieldKind::Date) {
            const QDate date = ParseStoredDate(text);
            if (date.isValid())
                return Field(FieldKind::Date, date, column);
        }
        return Field(FieldKind::Text, text, column);
    }
    }
}

// ---- Database -----------------------------------------------------------

Database::~Database()
{
    close();
}

Database::Database(Database &&other) noexcept
{
    *this = std::move(other);
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this == &other)
        return *this;
    close();
    m_db = std::exchange(other.m_db, nullptr);
    m_statements = std::move(other.m_statements);
    m_path = std::exchange(other.m_path, {});
    m_keyDigest = std::exchange(other.m_keyDigest, {});
    m_openNumber = std::exchange(other.m_openNumber, 0);
    m_lastError = std::exchange(other.m_lastError, {});
    return *this;
}

bool Database::openFile(const QString &path, const QByteArray &key, int flags)
{
    close();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return false;
    }
    // An existing file gets its page key derived here (see CipherKey.h); a
    // new one gets its salt from SQLCipher.
    QByteArray keyText = flags & SQLITE_OPEN_CREATE ? key : CipherKeyText(path, key);
    const int keyed = sqlite3_key(db, keyText.constData(), int(keyText.size()));
    OPENSSL_cleanse(keyText.data(), size_t(keyText.size()));
    if (keyed != SQLITE_OK) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // Another connection may be writing (a backup being checked, another
    // tool): wait for it instead of failing the open.
    sqlite3_busy_timeout(db, 5000);
    // The key is only tried on the first read: read now, so a wrong key (or
    // a file that is no database) fails the open instead of a later query.
    // Preparing any statement reads the whole schema, every page of it
    // decrypted and checked; the statement itself reads no more.
    if (sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // Every page read is decrypted again, so the cache keeps the pages in
    // use: 16 MB holds most of the product table and its indexes of a shop
    // of 100,000 products. Not more: in a shop of many orders the schema
    // alone takes much of the memory, and the search by day passes over a
    // page of every order. FULL sync and the rollback journal keep the file
    // alone complete whenever no write is under way.
    sqlite3_exec(db, "PRAGMA cache_size=-16384; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;", nullptr, nullptr,
                 nullptr);
    static std::atomic<quint64> opens = 0; // the start-up opens on a worker thread
    m_db = db;
    m_statements = std::make_shared<StatementCache>(db);
    m_path = path;
    m_keyDigest = KeyDigest(key);
    m_openNumber = ++opens;
    m_lastError.clear();
    return true;
}

bool Database::open(const QString &path, const QByteArray &key, Check check)
{
    if (!QFileInfo(path).isFile()) {
        m_lastError = QStringLiteral("file not found");
        return false;
    }
    if (!openFile(path, key, SQLITE_OPEN_READWRITE))
        return false;
    // SQLite takes an empty file for an empty database, and a damaged page
    // fails only when it is read: neither is a working file of this system.
    if (!HasFixedTables(*this) || (check == Check::EveryRow && !FixedTablesReadThrough(m_db))) {
        close();
        m_lastError = QStringLiteral("not a working database of this system");
        return false;
    }
    return true;
}

std::future<bool> OpenInBackground(Database &db, const QString &path, const QByteArray &key)
{
    return std::async(std::launch::async,
                      [&db, path, key] { return db.open(path, key, Database::Check::StructureOnly); });
}

std::future<bool> ReadThroughInBackground(const Database &db, std::function<void(bool)> done)
{
    sqlite3 *connection = db.handle();
    return std::async(std::launch::async, [connection, done = std::move(done)] {
        const bool whole = FixedTablesReadThrough(connection);
        if (done)
            done(whole);
        return whole;
    });
}

bool Database::create(const QString &path, const QByteArray &key)
{
    return openFile(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Database::close()
{
    // Kept statements would hold the file open (sqlite3_close_v2 waits for
    // every statement); those still read by a record set go with it.
    if (m_statements)
        m_statements->clear();
    m_statements.reset();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_keyDigest.clear();
    m_openNumber = 0;
}

bool Database::isKeyedWith(const QByteArray &key) const
{
    return m_db && KeyDigest(key) == m_keyDigest;
}

int Database::cachedStatements() const
{
    return m_statements ? m_statements->size() : 0;
}

sqlite3_stmt *Database::prepare(const QString &sql, const QVariantList &params) const
{
    if (!m_db) {
        m_lastError = QStringLiteral("database not open");
        return nullptr;
    }
    sqlite3_stmt *stmt = m_statements->take(sql.toUtf8());
    if (!stmt) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        if (MeansDamagedFile(sqlite3_errcode(m_db)))
            ReportDamagedFile();
        return nullptr;
    }
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        m_lastError = QStringLiteral("parameter count mismatch");
        m_statements->giveBack(stmt);
        return nullptr;
    }
    for (int i = 0; i < params.size(); ++i)
        bindValue(stmt, i + 1, params[i]);
    return stmt;
}

Recordset Database::query(const QString &sql, const QVariantList &params) const
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return Recordset(nullptr, true);
    Recordset rs(stmt, false, m_statements);
    if (rs.m_failed)
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    return rs;
}

bool Database::execute(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return false;
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    m_statements->giveBack(stmt);
    // Said as such rather than as the caller's failure to save; the
    // caller's transaction takes back what it wrote before.
    if (MeansDamagedFile(rc))
        ReportDamagedFile();
    return rc == SQLITE_DONE;
}

bool Database::stepThrough(const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row,
                           std::initializer_list<qint64> params) const
{
    if (!m_db)
        return false;
    const int rc = StepThroughResult(m_db, sql, row, params);
    // Rows past a damaged page would be missing without a word.
    if (MeansDamagedFile(rc))
        ReportDamagedFile();
    return rc == SQLITE_DONE;
}

bool Database::executeScript(const QString &sql)
{
    if (!m_db)
        return false;
    m_statements->clear();
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        m_lastError = QString::fromUtf8(error ? error : "error");
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

// ---- Transaction --------------------------------------------------------

Transaction::Transaction(Database &db) : m_db(db)
{
    m_active = m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.execute(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.execute(QStringLiteral("COMMIT")))
        return true;
    m_db.execute(QStringLiteral("ROLLBACK"));
    return false;
}

} // namespace store
