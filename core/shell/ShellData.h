#pragma once
// What the start-up reads from the database and does to the files beside
// the program.

#include <QString>

namespace store {
class Database;
}

// The company name of the first row of 单位名称; empty without a row.
QString ReadCompanyName(const store::Database &db);

// The files beside the program get their fixed access modes: the database
// and the skin kit's file 0600 (owner only), the report templates 0644. A
// missing file is passed over; a failure is ignored.
void NormaliseFileAttributes(const QString &folder);

// Files in the program folder.
inline constexpr const char *DatabaseFileName = "kq.mdb";
inline constexpr const char *SkinKitFileName = "skinkit.dat";
