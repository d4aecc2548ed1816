#pragma once
// One running program per database file. Two programs on one file each
// keep their own order in progress and count order numbers on their own,
// so the second would overwrite what the first completed. The lock is an
// flock on a file beside the database: the kernel lets go of it when the
// holder ends in any way, so a crashed run leaves nothing stuck.

#include <QString>

class RunLock {
public:
    enum class Outcome {
        Acquired,
        HeldElsewhere, // another program runs on the file
        Unavailable,   // the lock file cannot be opened (e.g. a read-only folder)
    };

    RunLock() = default;
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    // Takes the lock of the database at `databasePath`; the lock file is
    // that path with ".lock" added. Holds it until destroyed.
    Outcome acquire(const QString &databasePath);

private:
    int m_fd = -1;
};
