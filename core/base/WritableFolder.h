#pragma once
// Whether the program can keep its data where they are: SQLite makes its
// journal beside the database and the backups go below the same folder,
// so both the folder and the database file must take writes.

#include <QString>

// Asks the system, which answers for a read-only mount and for the root
// account too, not the permission bits alone: a file is made in the folder
// and removed at once, and the database file is checked for writing by
// the effective user without being opened (closing a descriptor of it
// would drop the locks SQLite holds on it).
bool CanWriteDataFolder(const QString &folder, const QString &databasePath);
