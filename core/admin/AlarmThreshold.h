#pragma once
// The stock-alarm threshold: 报警下限 of the settings table 代码. A product
// is short when its stock is at or below it.

#include <QString>
#include <optional>

namespace store {
class Database;
}

// The stored threshold as the run uses it: truncated toward zero.
int ReadAlarmThreshold(const store::Database &db);

// The typed threshold as the shared state holds it: the number truncated
// toward zero. Nothing when the text is no number (empty text included) or
// its whole part does not fit the shared state's 32-bit range. Blanks
// around the number, a sign and a decimal point are allowed.
std::optional<int> ParseAlarmThreshold(const QString &typed);

// Stores the typed number as it stands (5.5 stays 5.5) and gives the new
// threshold for the run. Nothing, and nothing changed, when the text is no
// number or the database refused.
std::optional<int> StoreAlarmThreshold(store::Database &db, const QString &typed);
