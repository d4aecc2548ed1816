#include "core/base/RunLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

RunLock::~RunLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

RunLock::Outcome RunLock::acquire(const QString &databasePath)
{
    if (m_fd >= 0)
        return Outcome::Acquired;
    // Read-only is enough for flock, so a lock file made by another user
    // serves as well. Not inherited: a calculator started from here must
    // not keep the lock after the program ends.
    const int fd = ::open(QFile::encodeName(databasePath + QStringLiteral(".lock")).constData(),
                          O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Outcome::Unavailable;
    // flock, not fcntl: its lock belongs to this open file, so a second
    // attempt is refused even from the same process.
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    m_fd = fd;
    return Outcome::Acquired;
}
