#pragma once
// The three maintenance actions of the menu 系统维护: backing up the
// database file, restoring it from a backup, and clearing the business
// tables. They talk to the user through message boxes only; the restore
// asks the caller for the backup file to use.

#include <QString>
#include <functional>

// The backup folder, the restore's parking place and the live file.
QString BackupFolder();
QString ParkedDatabasePath();

// Copies the live database into the backup folder under the current date
// and time, and says whether that worked.
void BackupDatabase();

// `chooseFile` gets the backup folder and gives the chosen file's full path,
// or nothing when the user chose none. A chosen file that is no working
// database with the shop's key never replaces the live one; whatever goes
// wrong, the shop is left with a working database, open in App().Database.
void RestoreDatabase(const std::function<QString(const QString &initialFolder)> &chooseFile);

// Empties the books (orders, stock, purchases, and on request suppliers and
// customers) in one transaction; settings, company and users stay. Refused
// while an order is in progress.
void ClearDatabase();
