/*
 * Works out what the sales window shows of an order: the next number comes from the largest 订单号 in
 * 销售表, the header from the first line of the order's own table, and the captions and button states
 * from the SalesOrder's state.
 */
#include "core/sales/OrderStatus.h"

#include "core/sales/SalesOrder.h"
#include "core/store/Database.h"
#include "core/store/DateText.h"
#include "core/store/Sql.h"

qint64 NextOrderNumber(const store::Database &db)
{
    const store::Recordset rs = db.query(QStringLiteral("select max([订单号]) as big from [销售表]"));
    const store::Field big = rs.field(QStringLiteral("big"));
    // A 销售表 with no rows gives an empty max, so numbering starts at 1; with a largest 41, the next
    // order is 42.
    return (big.isEmpty() ? 0 : big.whole()) + 1;
}

OrderHeader ReadOrderHeader(const store::Database &db, const QString &orderNumber)
{
    const auto table = store::OrderTableName(orderNumber);
    if (!table)
        return {};
    const store::Recordset rs = db.query(
        QStringLiteral("select [提货厂商],[出货日期] from %1 order by [编号] limit 1").arg(*table));
    if (rs.isEof())
        return {};
    // Fields count from 1 here: 1 is 提货厂商, 2 is 出货日期. A date not stored as one is parsed from its
    // text.
    const store::Field date = rs.field(2);
    return {true, rs.field(1).text(),
            date.kind() == store::FieldKind::Date ? date.date() : store::ParsePlainDate(date.text())};
}

QString RunningAmountCaption(qint32 amount)
{
    return QString::number(amount) + QStringLiteral("元");
}

OrderButtons OrderButtonStates(const SalesOrder &order)
{
    if (order.inProgress())
        return {true, true, false, QStringLiteral("打 印 收 据"), QStringLiteral("打 印 发 票")};
    // Only a just completed order can be printed, so its number goes into both captions.
    if (order.JustCompleted) {
        const QString print = QStringLiteral("打印");
        return {false, false, true, print + order.OrderNumber + QStringLiteral("号收据"),
                print + order.OrderNumber + QStringLiteral("号发票")};
    }
    return {false, false, false, QStringLiteral("打 印 收 据"), QStringLiteral("打 印 发 票")};
}
