#include "core/reports/ReprintRecords.h"

#include "core/store/Database.h"

namespace {
// The same range as the sales-by-period report. The columns are named so
// that each row is read by position: years of orders are many rows.
const QString RangeStatement = QStringLiteral(
    "select [编号],[日期],[订单号],[客户名称],[总金额] from [销售表] where [日期]>=? and [日期]<=?");
} // namespace

QList<SalesRecord> ListSalesRecords(const store::Database &db, const QDate &start, const QDate &end)
{
    QList<SalesRecord> rows;
    for (store::Recordset rs = db.query(RangeStatement, {start, end}); !rs.isEof(); rs.moveNext())
        rows.append(
            {rs.field(1).whole(), rs.field(2).date(), rs.field(3).whole(), rs.field(4).text(), rs.field(5).text()});
    return rows;
}
