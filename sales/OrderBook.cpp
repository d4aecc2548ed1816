#include "sales/OrderBook.h"

#include "store/Database.h"
#include "store/DateText.h"
#include "store/NumberText.h"

namespace {

using store::NumberTolerance;
using store::ToNumber;

// A line's amount or profit in whole yuan, truncated toward zero. The value
// is taken as its text form first, so that 1.15 × 100 counts as the 115 the
// amount box shows rather than 114.99999999999999.
qint32 WholeYuan(double value)
{
    return qint32(store::Truncate(ToNumber(store::ToText(value))));
}

double PendingQuantity(const SalesOrder &order, qint32 productId)
{
    double sum = 0;
    for (const PendingStockLine &line : order.PendingStockLines) {
        if (line.ProductId == productId)
            sum += ToNumber(line.Quantity);
    }
    return sum;
}

// The order's table, ready for its next line. Before the order's first line
// a table of that number may be left by a run that ended during an order:
// its rows belong to no order and are removed, so that the new order's
// lists and totals cover its own lines only.
SaveResult PrepareOrderTable(OrderTable &table, bool firstLine)
{
    if (!table.exists())
        return table.create() ? SaveResult::Saved : SaveResult::TableNotCreated;
    if (firstLine && table.holdsRows() && !table.clear())
        return SaveResult::LineNotStored;
    return SaveResult::Saved;
}

// One pending line out of stock: the stock as it stands now (earlier lines
// of the same product already taken off), less the line's quantity. A
// product whose row has gone reads as 0 and its update matches nothing.
bool DeductStock(store::Database &db, const PendingStockLine &line)
{
    QString stock;
    {
        store::Recordset rs =
            db.query(QStringLiteral("select [库存量] from [库存表] where [编号]=?"), {line.ProductId});
        stock = rs.field(1).text();
    }
    const QString left = store::ToText(ToNumber(stock) - ToNumber(line.Quantity));
    return db.execute(QStringLiteral("update [库存表] set [库存量]=? where [编号]=?"), {left, line.ProductId});
}

} // namespace

QString LineAmountText(const QString &quantity, const QString &price)
{
    if (quantity.isEmpty() || price.isEmpty())
        return {};
    return store::ToText(ToNumber(quantity) * ToNumber(price));
}

bool QuantityFitsStock(const QString &quantity, const LinePick &pick, const SalesOrder &order)
{
    const double q = ToNumber(quantity);
    const double left = ToNumber(pick.Stock) - PendingQuantity(order, pick.ProductId);
    return q > NumberTolerance && q - left <= NumberTolerance;
}

LineCheck CheckOrderLine(const LineEntry &entry, const LinePick &pick, const SalesOrder &order)
{
    const OrderLine &line = entry.line;
    // A name other than the last pick's would be costed and taken out of
    // stock as that pick: the product must be picked again.
    if (line.product.isEmpty() || entry.stockLabel == NoSuchProductCaption || entry.stockLabel == NoStockCaption
        || line.product != pick.Name)
        return LineCheck::Product;
    if (line.quantity.isEmpty() || !QuantityFitsStock(line.quantity, pick, order))
        return LineCheck::Quantity;
    if (ToNumber(line.price) < -NumberTolerance)
        return LineCheck::Price;
    return LineCheck::Passed;
}

SaveOutcome SaveOrderLine(store::Database &db, SalesOrder &order, const LineEntry &entry, const LinePick &pick)
{
    const LineCheck check = CheckOrderLine(entry, pick, order);
    if (check != LineCheck::Passed)
        return {SaveResult::Refused, check};

    OrderTable table(db, entry.orderNumber);
    if (!table.valid())
        return {SaveResult::TableNotCreated, check};
    {
        store::Transaction tx(db);
        if (!tx.active())
            return {SaveResult::LineNotStored, check};
        const SaveResult prepared = PrepareOrderTable(table, !order.inProgress());
        if (prepared != SaveResult::Saved)
            return {prepared, check};
        order.LastLineDate = store::PlainDateText(entry.line.date);
        if (!table.append(entry.line) || !tx.commit())
            return {SaveResult::LineNotStored, check};
    }

    const OrderLine &line = entry.line;
    order.RunningProfit += WholeYuan((ToNumber(line.price) - ToNumber(pick.Cost)) * ToNumber(line.quantity));
    order.RunningAmount += WholeYuan(ToNumber(line.amount));
    order.PendingStockLines.append({pick.ProductId, line.quantity});
    order.OrderNumber = entry.orderNumber;
    order.JustCompleted = 0;
    return {SaveResult::Saved, check};
}

bool EnsureCustomerExists(store::Database &db, const QString &customer)
{
    if (customer.isEmpty())
        return true;
    const bool known =
        !db.query(QStringLiteral("select 1 from [提货商] where [提货商名称]=? limit 1"), {customer}).isEof();
    return known || db.execute(QStringLiteral("insert into [提货商] ([提货商名称]) values (?)"), {customer});
}

CompletionOutcome CompleteOrder(store::Database &db, SalesOrder &order, const QString &customer)
{
    // Without pending lines there is nothing to record: a second row for the
    // order just completed would count its takings twice.
    if (!order.inProgress())
        return {CompletionOutcome::NothingPending};
    store::Transaction tx(db);
    const bool recorded =
        tx.active() && EnsureCustomerExists(db, customer)
        && db.execute(QStringLiteral("insert into [销售表]([日期],[订单号],[客户名称],[总金额],[利润额]) "
                                     "values (?,?,?,?,?)"),
                      {store::ParsePlainDate(order.LastLineDate), order.OrderNumber.toLongLong(), customer,
                       QString::number(order.RunningAmount), QString::number(order.RunningProfit)});
    if (!recorded)
        return {CompletionOutcome::OrderNotRecorded};
    for (const PendingStockLine &line : order.PendingStockLines) {
        if (!DeductStock(db, line))
            return {CompletionOutcome::StockNotDeducted, line.ProductId};
    }
    if (!tx.commit())
        return {CompletionOutcome::OrderNotRecorded};

    order.PendingStockLines.clear();
    order.RunningAmount = 0;
    order.RunningProfit = 0;
    order.JustCompleted = 1;
    return {};
}

bool CancelOrder(store::Database &db, SalesOrder &order)
{
    if (!order.inProgress())
        return false;
    // A table that will not drop stays behind as an order table; the order
    // is forgotten all the same.
    OrderTable(db, order.OrderNumber).drop();
    order.PendingStockLines.clear();
    order.RunningAmount = 0;
    order.RunningProfit = 0;
    order.OrderNumber.clear();
    return true;
}
