#include "core/admin/DatabaseCopies.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

CopyHook g_copyHook;

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Pages (or bytes) copied between two reports of progress: about a
// megabyte, a few hundredths of a second.
constexpr int PagesPerStep = 256;
constexpr qint64 BytesPerStep = 1 << 20;
constexpr int CheckReportMilliseconds = 20;

// The backup and then its check read every page once: the bar runs over
// both, the copy's pages first.
bool CopyPages(store::Database &from, store::Database &to, const CopyProgress &progress)
{
    sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        return false;
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), 2 * qint64(total));
        }
    } while (rc == SQLITE_OK);
    return sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE;
}

// What this process has read from files so far (Linux's count of the
// bytes its read calls returned), or 0 where it is not known.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = io.readAll();
    const qsizetype at = text.indexOf("rchar:");
    if (at < 0)
        return 0;
    return text.mid(at + 6, text.indexOf('\n', at) - at - 6).trimmed().toLongLong();
}

// A backup's name with ".part" (the unfinished copy) or ".part-journal"
// (SQLite's journal of it) after it.
const QRegularExpression &UnfinishedBackupName()
{
    static const QRegularExpression name(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}\.kq\.part(-journal)?$)"));
    return name;
}

// The check runs on a connection of its own, on a worker thread: SQLite's
// quick check is one long call that would keep the window frozen. It reads
// every page about once, so the bytes read meanwhile tell how far it is.
bool QuickCheck(const QString &path, const QByteArray &key, const CopyProgress &progress)
{
    const qint64 size = QFileInfo(path).size();
    const qint64 readBefore = BytesReadSoFar();
    std::future<bool> checked = std::async(std::launch::async, [path, key] {
        // The open checks that the fixed tables are there with their
        // columns; the quick check reads every page and index, their rows
        // among them, so the open does not read the rows through first.
        // Read bare: damage found here refuses this file, it is no fault of
        // the program's own file.
        store::Database db;
        if (!db.open(path, key, store::Database::Check::StructureOnly))
            return false;
        QByteArray verdict;
        return store::StepThrough(db.handle(), "PRAGMA quick_check",
                                  [&](sqlite3_stmt *stmt) {
                                      if (verdict.isEmpty())
                                          verdict = store::ColumnBytes(stmt, 0).toByteArray();
                                  })
            && verdict == "ok";
    });
    while (checked.wait_for(std::chrono::milliseconds(CheckReportMilliseconds)) != std::future_status::ready) {
        if (progress)
            progress(qBound(qint64(0), BytesReadSoFar() - readBefore, size - 1), size);
    }
    if (progress)
        progress(size, size);
    return checked.get();
}

} // namespace

bool CreatePrivateFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.setPermissions(OwnerOnly);
}

QString BackupFileName(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".kq");
}

bool CopyIntoBackup(store::Database &db, const QByteArray &key, const QString &target, const CopyProgress &progress)
{
    if (!db.isOpen())
        return false;
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    bool copied = false;
    qint64 pages = 0;
    {
        store::Database copy;
        copied = CreatePrivateFile(partial) && copy.create(partial, key) && CopyPages(db, copy, progress);
        if (copied)
            pages = copy.query(QStringLiteral("PRAGMA page_count")).field(1).whole();
    }
    // The check is the second half of the bar.
    const CopyProgress checkProgress = [&progress, pages](qint64 done, qint64 total) {
        if (progress)
            progress(pages + (total > 0 ? done * pages / total : pages), 2 * pages);
    };
    if (copied && QuickCheck(partial, key, checkProgress)) {
        // rename(2) replaces an older backup of the same name in one step.
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0)
            return true;
    }
    QFile::remove(partial);
    return false;
}

void RemoveUnfinishedBackups(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (UnfinishedBackupName().match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}

bool IsWorkingDatabase(const QString &path, const QByteArray &key, const CopyProgress &progress)
{
    return QuickCheck(path, key, progress);
}

StagedCopy::StagedCopy(const QString &source, const QString &target) : m_source(source), m_out(target)
{
}

bool StagedCopy::write(const CopyProgress &progress)
{
    if (g_copyHook && !g_copyHook(m_source, m_out.fileName()))
        return false;
    QFile in(m_source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes a temporary file beside the target; it is renamed
    // over the target on commit and removed if it never is.
    if (!m_out.open(QIODevice::WriteOnly) || !m_out.setPermissions(OwnerOnly))
        return false;
    const qint64 total = in.size();
    qint64 done = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(BytesPerStep);
        if (chunk.isEmpty() || m_out.write(chunk) != chunk.size()) {
            m_out.cancelWriting();
            return false;
        }
        done += chunk.size();
        if (progress)
            progress(done, total);
    }
    // On disk now, so that the commit's own sync has nothing left to wait for.
    m_written = m_out.flush() && ::fsync(m_out.handle()) == 0;
    if (!m_written)
        m_out.cancelWriting();
    return m_written;
}

bool StagedCopy::commit()
{
    return m_written && m_out.commit();
}

bool ReplaceFileWithCopy(const QString &source, const QString &target, const CopyProgress &progress)
{
    StagedCopy copy(source, target);
    return copy.write(progress) && copy.commit();
}

void SetCopyHook(CopyHook hook)
{
    g_copyHook = std::move(hook);
}
