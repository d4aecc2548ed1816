/*
 * Each report window's descriptor is a constant here, and a descriptor is turned into the
 * statement it opens with or the statement its date strip runs. OpeningQuery picks the value to
 * bind by the descriptor's OpeningValue; RangeQuery always binds start and end.
 */
#include "core/reports/ReportDescriptors.h"

namespace reports {

const ReportDescriptor StockList{QStringLiteral("kc.grf"),
                                 QStringLiteral("库存明细表"),
                                 QStringLiteral("select * from [库存表]"),
                                 OpeningValue::None,
                                 {}};

const ReportDescriptor PurchaseDetails{QStringLiteral("jh.grf"), QStringLiteral("进货明细表"),
                                       QStringLiteral("select * from [进货表] where [日期]=?"), OpeningValue::Today,
                                       QStringLiteral("select * from [进货表] where [日期]>=? and [日期]<=?")};

const ReportDescriptor StockShortage{QStringLiteral("bj.grf"),
                                     QStringLiteral("库存缺货明细表"),
                                     QStringLiteral("select * from [库存表] where [库存量] <=?"),
                                     OpeningValue::AlarmThreshold,
                                     {}};

// Shares jr.grf with SalesByPeriod; the two differ only in title and statements.
const ReportDescriptor TodaySales{QStringLiteral("jr.grf"),
                                  QStringLiteral("今日销售表"),
                                  QStringLiteral("select * from [销售表] where [日期]=?"),
                                  OpeningValue::Today,
                                  {}};

// With no opening statement, OpeningQuery gives nullopt and only RangeQuery gives this descriptor
// a statement.
const ReportDescriptor SalesByPeriod{QStringLiteral("jr.grf"),
                                     QStringLiteral("销售明细表"),
                                     {},
                                     OpeningValue::None,
                                     QStringLiteral("select * from [销售表] where [日期]>=? and [日期]<=?")};

// With neither statement, OpeningQuery gives nullopt and RangeQuery a query with empty text.
const ReportDescriptor SalesList{QStringLiteral("xs.grf"), QStringLiteral("销售清单"), {}, OpeningValue::None, {}};

std::optional<ReportQuery> OpeningQuery(const ReportDescriptor &report, const OpeningValues &values)
{
    if (report.openingStatement.isEmpty())
        return std::nullopt;
    switch (report.openingValue) {
    case OpeningValue::Today:
        return ReportQuery{report.openingStatement, {values.today}};
    case OpeningValue::AlarmThreshold:
        return ReportQuery{report.openingStatement, {values.alarmThreshold}};
    case OpeningValue::None:
        break;
    }
    // Reached for OpeningValue::None: the statement comes back with no values to bind.
    return ReportQuery{report.openingStatement, {}};
}

ReportQuery RangeQuery(const ReportDescriptor &report, const QDate &start, const QDate &end)
{
    return {report.rangeStatement, {start, end}};
}

} // namespace reports
