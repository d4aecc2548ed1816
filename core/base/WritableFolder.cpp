/*
 * Creates and removes a temporary file in the folder, then asks whether the database file is
 * writable.
 */
#include "core/base/WritableFolder.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

bool CanWriteDataFolder(const QString &folder, const QString &databasePath)
{
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".lanhe-write-check-XXXXXX")));
    // mkostemp fills in the XXXXXX of probe in place, so unlink gets the real name.
    const int made = ::mkostemp(probe.data(), O_CLOEXEC);
    if (made < 0)
        return false;
    ::close(made);
    ::unlink(probe.constData());
    return ::faccessat(AT_FDCWD, QFile::encodeName(databasePath).constData(), W_OK, AT_EACCESS) == 0;
}
