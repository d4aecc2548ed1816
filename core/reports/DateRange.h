#pragma once
// The date range a report window opens on: the month that ends today.

#include <QDate>

namespace reports {

struct DateRange {
    QDate start;
    QDate end;
};

// From the day after the same day a month back, to `today`. A month back
// from a day the earlier month lacks is that month's last day (31 March
// gives 28 February, so the range starts on 1 March). A start that falls
// on the 31st moves on to the 1st: on 30 January the range starts on
// 1 January.
DateRange DefaultDateRange(const QDate &today);

} // namespace reports
