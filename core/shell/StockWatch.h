#pragma once
// The stock watch's question to the database: is any product short? A
// product is short when its stock, truncated toward zero, is at or below
// the alarm threshold (5.9 counts as 5, -2.5 as -2).

#include <QString>

namespace store {
class Database;
}

// Asks for the first short product only, through the index on the
// truncated stock, so the answer costs the same at ten products as at a
// hundred thousand. A failed query counts as no shortage.
bool HasShortProduct(const store::Database &db, int threshold);

// The one statement behind it, bound to the threshold. Its condition is
// written exactly as the index 库存表_缺货 is, so the planner answers from
// the index.
inline const QString FirstShortProductQuery = QStringLiteral(
    "select [编号] from [库存表] where CAST([库存量] AS INTEGER) <= ? limit 1");

// Appended to the main window's title while a shortage flashes.
inline const QString ShortageMark = QStringLiteral("   ★ 有商品缺货 ★");
inline constexpr int StockWatchInterval = 1000; // ms between looks
inline constexpr int ShortageFlash = 260;       // ms the mark stays
