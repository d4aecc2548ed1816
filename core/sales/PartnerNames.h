#pragma once
// The names the customer and supplier pickers list: one column of one
// table, read afresh each time (the customer details window may change
// them while the sales window is open).

#include <QStringList>

namespace store {
class Database;
}

struct PartnerTable {
    const char *table;
    const char *column;
};
inline constexpr PartnerTable CustomerTable{"提货商", "提货商名称"};
inline constexpr PartnerTable SupplierTable{"供货商", "供货商名称"};

// The names in the database's own order (a name stored twice is listed
// twice); rows without a name are left out. With a typed text, only the
// names its input code finds.
QStringList ReadPartnerNames(const store::Database &db, const PartnerTable &table, const QString &typed = {});
