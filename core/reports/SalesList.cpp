/*
 * Finds the consignee of the customer on an order's first line, builds the statement over the
 * order's own table, and passes the day's orders through to OrderTablesOfDay.
 */
#include "core/reports/SalesList.h"

#include "core/sales/OrderDates.h"
#include "core/sales/OrderTable.h"
#include "core/store/Database.h"
#include "core/store/Sql.h"

Consignee LookUpConsignee(store::Database &db, const QString &orderNumber)
{
    const std::optional<OrderLine> first = OrderTable(db, orderNumber).firstLine();
    // With no first line the customer is empty, and the lookup still runs with it.
    const QString customer = first ? first->customer : QString();
    // The column compares byte for byte; the first row in the table's order wins.
    const store::Recordset rs = db.query(
        QStringLiteral("select [地址],[电话],[姓名] from [提货商] where [提货商名称]=? order by [编号] limit 1"),
        {customer});
    return {rs.field(1).text(), rs.field(2).text(), rs.field(3).text()};
}

std::optional<reports::ReportQuery> OrderLinesQuery(const QString &orderNumber)
{
    const std::optional<QString> table = store::OrderTableName(orderNumber);
    if (!table)
        return std::nullopt;
    // The table name is pasted into the text because a table cannot be bound as a parameter.
    return reports::ReportQuery{QStringLiteral("select * from ") + *table + QStringLiteral(" order by [编号]"), {}};
}

QStringList OrdersOfDay(store::Database &db, const QDate &day)
{
    return OrderTablesOfDay(db, day);
}
