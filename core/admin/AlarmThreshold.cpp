/*
 * Reads, checks and saves the stock-alarm threshold in the one-row 代码 table. StoreAlarmThreshold
 * parses through ParseAlarmThreshold, so the int it returns and the number it saves come from the
 * same text.
 */
#include "core/admin/AlarmThreshold.h"

#include "core/store/Database.h"
#include "core/store/NumberText.h"

#include <limits>

namespace {
// 代码 holds one row: the statements need no WHERE.
const QString ReadStatement = QStringLiteral("select * from [代码]");
const QString SaveStatement = QStringLiteral("update [代码] set [报警下限]=?");
const QString ThresholdColumn = QStringLiteral("报警下限");
} // namespace

int ReadAlarmThreshold(const store::Database &db)
{
    return int(db.query(ReadStatement).field(ThresholdColumn).whole());
}

std::optional<int> ParseAlarmThreshold(const QString &typed)
{
    if (!store::IsNumberText(typed))
        return std::nullopt;
    // Checked before truncating, so that no huge value is ever cast.
    const double value = store::ToNumber(typed);
    // The bounds are one beyond int's range, so anything that truncates into range passes.
    // -2147483648.9 passes and becomes int's minimum, and 2147483648.0 fails.
    if (value <= std::numeric_limits<int>::min() - 1.0 || value >= std::numeric_limits<int>::max() + 1.0)
        return std::nullopt;
    return int(store::Truncate(value));
}

std::optional<int> StoreAlarmThreshold(store::Database &db, const QString &typed)
{
    const std::optional<int> threshold = ParseAlarmThreshold(typed);
    // The full number is saved, not the truncated int: typing 5.5 stores 5.5 and returns 5.
    if (!threshold || !db.execute(SaveStatement, {store::ToNumber(typed)}))
        return std::nullopt;
    return threshold;
}
