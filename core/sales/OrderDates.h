#pragma once
// The date of every order's first line (and the names of the tables made by
// hand, which hold no order), read once per open of the file and
// then kept current by the program's own order writes: a completed order's
// table never changes, so the search by day need not read thousands of
// tables again. Nothing of it is stored in the file (another table there
// would count as an order table).

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

struct sqlite3;

namespace store {
class Database;
}

// Tables per statement of a search that reads the dates left all at once.
constexpr int OrderDatesReadAtOnce = 500;
// Tables per slice of the read while the program is idle (or the login
// shows): a few milliseconds, so a key pressed meanwhile waits no longer.
constexpr int OrderDatesIdleSlice = 64;
// Tables of the file per slice of listing them, likewise short: listing
// them all at once takes seconds in a file of many orders.
constexpr int OrderTablesListedPerSlice = 1000;

// One step of the read of this open of the file: lists its next `listed`
// tables (-1: all left) until the order tables are listed, then reads the
// dates of the next `tables` of them. Returns whether any step is left.
bool ReadOrderDatesSlice(store::Database &db, int tables = OrderDatesIdleSlice, int listed = OrderTablesListedPerSlice);

// The order tables whose first line is dated on that day, in the order the
// file lists them. Reads whatever dates are left to read first.
QStringList OrderTablesOfDay(store::Database &db, const QDate &day);

// Every table of the file but the fixed ones, in the file's order, as
// store::ListOrderTables() lists them: from memory once this open's listing
// is done (listing 150,000 tables anew costs tens of milliseconds).
QStringList ListedOrderTables(const store::Database &db);

// The program's own writes, once they are committed. An order table now
// holds this line first (a new table comes last in the file's order).
void NoteOrderFirstLine(const store::Database &db, const QString &orderNumber, const QDate &date);
// The order's table is gone.
void NoteOrderTableDropped(const store::Database &db, const QString &orderNumber);
// Any number of order tables changed (clearing the books): read them anew.
void ForgetOrderDates();

struct OrderDatesRead;

// The same read, begun on a worker thread while nothing writes the file
// (the login shows: the program writes only once somebody has logged in),
// and handed to the open's own read, which goes on where it stopped. The
// worker reads with statements of its own beside the connection's owner
// (see store/BareStatements.h).
class OrderDatesAhead {
public:
    explicit OrderDatesAhead(const store::Database &db);
    ~OrderDatesAhead();
    OrderDatesAhead(const OrderDatesAhead &) = delete;
    OrderDatesAhead &operator=(const OrderDatesAhead &) = delete;

    // One step, as ReadOrderDatesSlice takes it; false once all is read.
    bool readSlice(int tables = OrderDatesIdleSlice, int listed = OrderTablesListedPerSlice);
    // Steps until all is read or stop() is called (from any thread).
    void readUntilStopped();
    void stop();
    // On the connection's own thread, after the reading has returned and
    // before the first write: what was read becomes this open's dates.
    void handOver();

private:
    sqlite3 *m_db;
    std::unique_ptr<OrderDatesRead> m_read;
    std::atomic<bool> m_stopped = false;
};
