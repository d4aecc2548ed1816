#pragma once
// Receiving purchased goods into stock. A product is the same product only
// when its name, 规格, unit, purchase price and retail price are
// all equal as texts; the quantity is then added to that row, and any other
// combination becomes a new row. Every stock-in is also recorded in 进货表.

#include <QDate>
#include <QString>

namespace store {
class Database;
}

// What the purchase window holds when 入库 is pressed, texts as typed.
struct StockIn {
    QDate date;
    QString supplier;
    QString name;
    QString spec;
    QString unit;
    QString quantity;
    QString cost;  // purchase price
    QString price; // retail price
    QString remark;
};

// The result of a stock-in; the refusals name the first offending input in
// the order they are checked.
enum class StockInOutcome {
    Posted,
    MissingProduct, // no product name
    BadQuantity,    // empty, or not above zero
    BadCost,        // negative purchase price
    BadPrice,       // negative retail price
    WriteFailed,    // the stock or the purchase record would not write: nothing was written
};

// Registers a supplier name not yet in 供货商. An empty name is not
// registered; a failure goes unreported.
void EnsureSupplierExists(store::Database &db, const QString &supplier);

// The checks alone, in their order (no database involved).
StockInOutcome CheckStockIn(const StockIn &in);

// Registers the supplier first (it stays registered even when the checks
// refuse what follows), then checks the inputs, then adds to or inserts the
// stock row and records the purchase, both or neither.
StockInOutcome PostStockIn(store::Database &db, const StockIn &in);
