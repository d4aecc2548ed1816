#pragma once
// The shop's own company in the table 单位名称: its name, which can be set
// only once, and the two information lines printed at the foot of the sales
// list. Texts are stored exactly as typed.

#include <QString>

namespace store {
class Database;
}

enum class CompanyNameOutcome {
    Stored,        // the name is in the table now
    AlreadyStored, // a name was there before: nothing changed
    Failed,        // the database refused: nothing changed
};

// Stores the company name while none is stored (no row, or a first row with
// an empty name). The table keeps a single row: an existing row with an
// empty name takes the name instead of getting a second row behind it,
// where no reader would see it. The check and the write are one step.
CompanyNameOutcome StoreCompanyName(store::Database &db, const QString &name);

struct CompanyInfoLines {
    QString Line1; // 信息1
    QString Line2; // 信息2
};

// The lines of the first row; empty texts without a row.
CompanyInfoLines ReadCompanyInfo(const store::Database &db);

// Writes both lines into every row of the table (none without a row, which
// still counts as done). False when the database refused.
bool UpdateCompanyInfo(store::Database &db, const CompanyInfoLines &lines);
