/*
 * Start-up helpers: reads the company name from 单位名称, and sets the permission bits of the
 * database, the skin kit's file and the system report templates in a folder through stat and
 * chmod.
 */
#include "core/shell/ShellData.h"

#include "core/reports/engine/ReportTemplateFile.h"
#include "core/store/Database.h"
#include "core/store/Field.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

QString ReadCompanyName(const store::Database &db)
{
    // No where and no order: the row SQLite returns first gives the name.
    return db.query(QStringLiteral("select * from [单位名称]")).field(QStringLiteral("单位名称")).text();
}

namespace {
void setMode(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return;
    // Only the mode bits are compared, so a file that already has its mode is not touched.
    if ((info.st_mode & 07777) != mode)
        ::chmod(native.constData(), mode);
}
} // namespace

void NormaliseFileAttributes(const QString &folder)
{
    // What holds the shop's data is for the shop's account alone; the
    // templates may be read by anyone.
    static const char *const privateFiles[] = {DatabaseFileName, SkinKitFileName};
    const QDir dir(folder);
    for (const char *name : privateFiles)
        setMode(dir.filePath(QString::fromUtf8(name)), 0600);
    for (const QString &name : reports::SystemTemplateNames())
        setMode(dir.filePath(name), 0644);
}
