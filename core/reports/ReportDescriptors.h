#pragma once
// What the report windows differ by, kept once for the windows and for the
// template designer's previews: the template, the title memo's text after
// the company name, and the statements the window runs.

#include "core/reports/engine/Report.h"

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// What an opening statement's one ? is bound to.
enum class OpeningValue { None, Today, AlarmThreshold };

// The values opening statements are bound to, read when the window opens.
struct OpeningValues {
    QDate today;
    int alarmThreshold = 0;
};

struct ReportDescriptor {
    QString templateFile;
    QString titleText;
    QString openingStatement; // empty: the window fills its report later
    OpeningValue openingValue = OpeningValue::None;
    QString rangeStatement; // the date strip's 查询, bound to start and end; empty without a strip
};

extern const ReportDescriptor StockList;
extern const ReportDescriptor PurchaseDetails; // opens on today's purchases
extern const ReportDescriptor StockShortage;
extern const ReportDescriptor TodaySales;
extern const ReportDescriptor SalesByPeriod; // opens on its date range
extern const ReportDescriptor SalesList;     // shows the order the user names

// The statement the window opens with; none when it has no opening statement.
std::optional<ReportQuery> OpeningQuery(const ReportDescriptor &report, const OpeningValues &values);

// The date strip's statement over start to end. The dates are not compared:
// a start after the end gives no rows.
ReportQuery RangeQuery(const ReportDescriptor &report, const QDate &start, const QDate &end);

} // namespace reports
