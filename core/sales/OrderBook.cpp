#include "core/sales/OrderBook.h"

#include "core/sales/Inventory.h"
#include "core/sales/OrderDates.h"
#include "core/sales/OrderStatus.h"
#include "core/sales/ProductCatalogue.h"
#include "core/store/Database.h"
#include "core/store/DateText.h"
#include "core/store/NumberText.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using store::NumberTolerance;
using store::ToNumber;

// A line's amount or profit in whole yuan, truncated toward zero, added to
// the order's total of it; nothing when either leaves the 32-bit range the
// order keeps its totals in. The value is taken as its text form first, so
// that 1.15 × 100 counts as the 115 the amount box shows rather than
// 114.99999999999999.
std::optional<qint32> AddWholeYuan(qint32 total, double value)
{
    constexpr double Least = std::numeric_limits<qint32>::min();
    constexpr double Most = std::numeric_limits<qint32>::max();
    const double whole = std::trunc(ToNumber(store::ToText(value)));
    const double sum = total + whole;
    if (!(whole >= Least && whole <= Most && sum >= Least && sum <= Most))
        return std::nullopt;
    return qint32(sum);
}

struct RunningTotals {
    qint32 amount = 0;
    qint32 profit = 0;
};

// The order's totals with the line added, costed at the pick's purchase
// price; nothing when they no longer fit.
std::optional<RunningTotals> TotalsWithLine(const OrderLine &line, const PickerState &pick, const SalesOrder &order)
{
    const double profit = (ToNumber(line.price) - ToNumber(pick.PickedProductCost)) * ToNumber(line.quantity);
    const std::optional<qint32> amount = AddWholeYuan(order.RunningAmount, ToNumber(line.amount));
    const std::optional<qint32> profits = AddWholeYuan(order.RunningProfit, profit);
    if (!amount || !profits)
        return std::nullopt;
    return RunningTotals{*amount, *profits};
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

// The number a new order takes: the one shown, unless 销售表 records it
// already (another run on the same book completed it meanwhile). Its table
// then holds that order's lines, which must stay; the order takes the next
// number no completed order has.
QString UnrecordedOrderNumber(const store::Database &db, const QString &shown)
{
    const bool recorded =
        !db.query(QStringLiteral("select 1 from [销售表] where [订单号]=? limit 1"), {shown.toLongLong()}).isEof();
    return recorded ? QString::number(NextOrderNumber(db)) : shown;
}

// The stock of each product of the order, as text, read with one query per
// few hundred products rather than one per line. A product whose row has
// gone is not in the result.
QHash<qint32, QString> ReadStocks(const store::Database &db, const QList<PendingStockLine> &lines)
{
    constexpr int MostPerQuery = 500; // well below SQLite's limit of bound values
    QList<qint32> ids;
    for (const PendingStockLine &line : lines) {
        if (!ids.contains(line.ProductId))
            ids.append(line.ProductId);
    }
    QHash<qint32, QString> stocks;
    for (qsizetype first = 0; first < ids.size(); first += MostPerQuery) {
        const QList<qint32> chunk = ids.mid(first, MostPerQuery);
        QStringList marks;
        QVariantList params;
        for (const qint32 id : chunk) {
            marks << QStringLiteral("?");
            params << id;
        }
        store::Recordset rs = db.query(
            QStringLiteral("select [编号],[库存量] from [库存表] where [编号] in (%1)").arg(marks.join(u',')), params);
        for (; !rs.isEof(); rs.moveNext())
            stocks.insert(qint32(rs.field(1).whole()), rs.field(2).text());
    }
    return stocks;
}

// Every pending line out of stock, in the order of the lines: each takes its
// quantity off what the lines before it left of the product. A product whose
// row has gone reads as 0 and its update matches nothing. The product of
// the line whose update failed, if one did.
std::optional<qint32> DeductStock(store::Database &db, const QList<PendingStockLine> &lines)
{
    QHash<qint32, QString> stocks = ReadStocks(db, lines);
    for (const PendingStockLine &line : lines) {
        QString &stock = stocks[line.ProductId];
        const QString left = StockAfter(stock, line.Quantity, -1);
        if (!db.execute(QStringLiteral("update [库存表] set [库存量]=? where [编号]=?"), {left, line.ProductId}))
            return line.ProductId;
        stock = left;
    }
    return std::nullopt;
}

} // namespace

QString LineAmountText(const QString &quantity, const QString &price)
{
    if (quantity.isEmpty() || price.isEmpty())
        return {};
    return store::ToText(ToNumber(quantity) * ToNumber(price));
}

bool QuantityFitsStock(const QString &quantity, const PickerState &pick, const SalesOrder &order)
{
    const double q = ToNumber(quantity);
    const double left = ToNumber(pick.PickedProductStock) - PendingQuantity(order, pick.PickedProductId);
    return q > NumberTolerance && q - left <= NumberTolerance;
}

QString StockLeftForOrder(const QString &stock, const SalesOrder &order, qint32 productId)
{
    const double pending = PendingQuantity(order, productId);
    return pending == 0 ? stock : StockAfter(stock, store::ToText(pending), -1);
}

LineCheck CheckOrderLine(const LineEntry &entry, const PickerState &pick, const SalesOrder &order)
{
    const OrderLine &line = entry.line;
    // A name other than the last pick's, or one typed since (the pick is
    // then forgotten), would be costed and taken out of stock as that pick:
    // the product must be picked again.
    if (line.product.isEmpty() || entry.stockLabel == StockLabelNoSuchProduct || entry.stockLabel == StockLabelNoStock
        || line.product != pick.PickedProductName)
        return LineCheck::Product;
    if (line.quantity.isEmpty() || !QuantityFitsStock(line.quantity, pick, order))
        return LineCheck::Quantity;
    if (ToNumber(line.price) < -NumberTolerance)
        return LineCheck::Price;
    if (!TotalsWithLine(line, pick, order))
        return LineCheck::TotalsOutOfRange;
    return LineCheck::Passed;
}

SaveOutcome WriteOrderLine(store::Database &db, SalesOrder &order, const LineEntry &entry, const PickerState &pick)
{
    const LineCheck check = CheckOrderLine(entry, pick, order);
    if (check != LineCheck::Passed)
        return {SaveResult::Refused, check};

    const bool firstLine = !order.inProgress();
    QString number = entry.orderNumber;
    {
        store::Transaction tx(db);
        if (!tx.active())
            return {SaveResult::LineNotStored, check};
        if (firstLine)
            number = UnrecordedOrderNumber(db, number);
        OrderTable table(db, number);
        if (!table.valid())
            return {SaveResult::TableNotCreated, check};
        const SaveResult prepared = PrepareOrderTable(table, firstLine);
        if (prepared != SaveResult::Saved)
            return {prepared, check};
        order.LastLineDate = store::PlainDateText(entry.line.date);
        if (!table.append(entry.line) || !tx.commit())
            return {SaveResult::LineNotStored, check};
    }
    if (firstLine)
        NoteOrderFirstLine(db, number, entry.line.date);

    const RunningTotals totals = *TotalsWithLine(entry.line, pick, order);
    order.RunningAmount = totals.amount;
    order.RunningProfit = totals.profit;
    order.PendingStockLines.append({pick.PickedProductId, entry.line.quantity});
    order.OrderNumber = number;
    order.JustCompleted = false;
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

CompletionOutcome WriteOrderCompletion(store::Database &db, SalesOrder &order, const QString &customer)
{
    // Without pending lines there is nothing to record: a second row for the
    // order just completed would count its takings twice.
    if (!order.inProgress())
        return {CompletionOutcome::NothingPending};
    store::Transaction tx(db);
    const bool recorded = tx.active() && EnsureCustomerExists(db, customer)
        && db.execute(QStringLiteral("insert into [销售表]([日期],[订单号],[客户名称],[总金额],[利润额]) "
                                     "values (?,?,?,?,?)"),
                      {store::ParsePlainDate(order.LastLineDate), order.OrderNumber.toLongLong(), customer,
                       QString::number(order.RunningAmount), QString::number(order.RunningProfit)});
    if (!recorded)
        return {CompletionOutcome::OrderNotRecorded};
    if (const std::optional<qint32> failed = DeductStock(db, order.PendingStockLines))
        return {CompletionOutcome::StockNotDeducted, *failed};
    if (!tx.commit())
        return {CompletionOutcome::OrderNotRecorded};

    order.PendingStockLines.clear();
    order.RunningAmount = 0;
    order.RunningProfit = 0;
    order.JustCompleted = true;
    return {};
}

bool WriteOrderCancellation(store::Database &db, SalesOrder &order)
{
    if (!order.inProgress())
        return false;
    // A table that will not drop stays behind as an order table; the order
    // is forgotten all the same.
    if (OrderTable(db, order.OrderNumber).drop())
        NoteOrderTableDropped(db, order.OrderNumber);
    order.PendingStockLines.clear();
    order.RunningAmount = 0;
    order.RunningProfit = 0;
    order.OrderNumber.clear();
    return true;
}
