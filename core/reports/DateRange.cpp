#include "core/reports/DateRange.h"

namespace reports {

DateRange DefaultDateRange(const QDate &today)
{
    QDate start = today.addMonths(-1).addDays(1); // addMonths keeps to the last day of a shorter month
    if (start.day() == 31)
        start = start.addDays(1);
    return {start, today};
}

} // namespace reports
