#pragma once
// What happens to the books during a sale: a line is checked against the
// picked product's stock and saved into the order's table, the order is
// completed (customer, sales row and stock deduction) or cancelled. The
// window hands in what its controls hold and shows what comes back.

#include "core/sales/OrderTable.h"
#include "core/sales/PickerState.h"
#include "core/sales/SalesOrder.h"

#include <QString>

namespace store {
class Database;
}

// The line being entered: what the line's inputs hold, the stock label's
// caption and the order number shown. The product it is for is the last
// pick of the sales window (PickerState): its key, name, and its stock and
// purchase price as read at the pick.
struct LineEntry {
    OrderLine line;
    QString stockLabel;
    QString orderNumber;
};

// The line amount: quantity × price as text, unrounded (the totals truncate
// it to whole yuan), or empty while either text is empty.
QString LineAmountText(const QString &quantity, const QString &price);

// Does the quantity fit the picked stock, together with the order's pending
// lines of the same product? A quantity passes when it is above zero and at
// most what is left, both within the tolerance.
bool QuantityFitsStock(const QString &quantity, const PickerState &pick, const SalesOrder &order);

// The picked product's stock as the stock label shows it during an order:
// what the order's pending lines of that product leave of it.
QString StockLeftForOrder(const QString &stock, const SalesOrder &order, qint32 productId);

// The input that refuses a line, in the order the checks run; the window
// gives it the focus. The totals check refuses a line whose amount or
// profit, alone or added to the order's totals, leaves their 32-bit range;
// the window says so and puts the focus on the price.
enum class LineCheck { Passed, Product, Quantity, Price, TotalsOutOfRange };
LineCheck CheckOrderLine(const LineEntry &entry, const PickerState &pick, const SalesOrder &order);

enum class SaveResult {
    Saved,
    Refused,         // a check failed: nothing changed
    TableNotCreated, // "下单失败！代码：001"
    LineNotStored,   // "下单失败！代码：002"
};
struct SaveOutcome {
    SaveResult result = SaveResult::Refused;
    LineCheck refusal = LineCheck::Passed;
};

// Checks the line and stores it in the order's table, created with the
// order's first line (a table of that number still holding rows from an
// order that never ended is emptied first). The first line takes the next
// free number instead of the one shown when 销售表 already records that
// one; `order.OrderNumber` says which number the order has. A saved line adds its amount
// and profit, each truncated toward zero, to the running totals and is
// remembered for the stock deduction.
SaveOutcome WriteOrderLine(store::Database &db, SalesOrder &order, const LineEntry &entry, const PickerState &pick);

// A customer name not yet in 提货商 is entered there; an empty one is not.
bool EnsureCustomerExists(store::Database &db, const QString &customer);

struct CompletionOutcome {
    enum Step { Completed, NothingPending, OrderNotRecorded, StockNotDeducted } step = Completed;
    qint32 productId = 0; // the line whose stock could not be deducted
};

// Registers the customer, writes the order's row into 销售表 and takes every
// pending line out of stock, all in one transaction: after a failure
// nothing of it is written and the order stays in progress. On success the
// order is just completed and keeps its number.
CompletionOutcome WriteOrderCompletion(store::Database &db, SalesOrder &order, const QString &customer);

// Drops the order's table and forgets the order. False when no order is in
// progress.
bool WriteOrderCancellation(store::Database &db, SalesOrder &order);
