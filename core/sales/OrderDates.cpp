#include "core/sales/OrderDates.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"
#include "core/store/DateText.h"
#include "core/store/Field.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// One table of the file. An order table is held by its number, so the
// entries of 150,000 orders take a few megabytes.
struct OrderDate {
    qint64 number = 0;    // > 0: an order table; < 0: a table made by hand (see OrderDatesRead::name); 0: dropped since
    QDate firstLine;      // invalid: no line (or a damaged date)
    bool read = false;    // by the fill, or told by a write since it began
    bool damaged = false; // its first line lies on a page that fails its check
};

// The number an order table is named by; 0 for any other name.
qint64 NumberOf(const QString &orderNumber)
{
    return store::IsOrderNumber(orderNumber) ? orderNumber.toLongLong() : 0;
}

} // namespace

struct OrderDatesRead {
    quint64 openNumber = 0;           // the open they are read from; 0: no fill begun
    std::vector<OrderDate> tables;    // in the file's order
    QHash<qint64, quint32> positions; // of the order tables in `tables`
    QStringList byHand;               // names of the tables made by hand
    qint64 listedTo = 0;              // the file's row of the last table listed
    bool listed = false;              // every order table of the file is in `tables`
    // Writes noted while the listing goes on, to tables it has not reached:
    // it takes them up where the file has them, so the order stays the file's.
    std::vector<OrderDate> notedAhead;
    size_t next = 0; // the fill has read every table before this one
    bool complete() const { return listed && next == tables.size(); }

    void append(const OrderDate &order)
    {
        if (order.number > 0)
            positions.insert(order.number, quint32(tables.size()));
        tables.push_back(order);
    }
    QString name(const OrderDate &order) const
    {
        return order.number > 0 ? QString::number(order.number) : byHand.value(-order.number - 1);
    }
    std::vector<OrderDate>::iterator findNotedAhead(qint64 number)
    {
        return std::find_if(notedAhead.begin(), notedAhead.end(),
                            [&](const OrderDate &order) { return order.number == number; });
    }
    bool step(sqlite3 *db, int count, int listed);

private:
    void listSlice(sqlite3 *db, int count);
    void readSlice(sqlite3 *db, int count);
};

namespace {

OrderDatesRead &dates()
{
    static OrderDatesRead d;
    return d;
}

// Dates of this open of the file, or nullptr when no fill has begun.
OrderDatesRead *datesOf(const store::Database &db)
{
    OrderDatesRead &d = dates();
    return d.openNumber != 0 && d.openNumber == db.openNumber() ? &d : nullptr;
}

OrderDatesRead &fillOf(const store::Database &db)
{
    if (OrderDatesRead *d = datesOf(db))
        return *d;
    OrderDatesRead &d = dates();
    d = {};
    d.openNumber = db.openNumber();
    return d;
}

} // namespace

bool OrderDatesRead::step(sqlite3 *db, int count, int listedCount)
{
    if (listed)
        readSlice(db, count);
    else
        listSlice(db, listedCount);
    return !complete();
}

// Lists the next tables of the file by their row, so that a table made
// meanwhile comes after those listed and is listed once; their dates are
// read by readSlice(). A table written meanwhile is noted ahead, or found
// listed, or appended when the listing is done: neither missed nor listed
// twice.
void OrderDatesRead::listSlice(sqlite3 *db, int count)
{
    const store::OrderTablesPage page = store::ListOrderTablesAfter(db, listedTo, count);
    for (const QString &name : page.names) {
        const qint64 number = NumberOf(name);
        // Kept for the list of the file's tables, not for the search by day.
        if (number == 0) {
            byHand << name;
            append({-qint64(byHand.size()), {}, true});
            continue;
        }
        const auto noted = findNotedAhead(number);
        if (noted == notedAhead.end()) {
            append({number, {}, false});
        } else {
            append(*noted);
            notedAhead.erase(noted);
        }
    }
    listedTo = page.lastRow;
    if (!page.end)
        return;
    // Made in the row of a table dropped meanwhile: the file lists them last.
    for (const OrderDate &order : notedAhead)
        append(order);
    notedAhead.clear();
    listed = true;
}

namespace {
// The first line's date of one order table. A number needs no quoting
// beyond the quotes.
QByteArray FirstLineDateSql(qint64 number)
{
    return "select [出货日期] from \"" + QByteArray::number(number) + "\" order by [编号] limit 1";
}
} // namespace

// One statement reads the first line's date of many tables: preparing one
// per table is what makes reading them all slow.
void OrderDatesRead::readSlice(sqlite3 *db, int count)
{
    std::vector<size_t> unread;
    QByteArray sql = "select ";
    for (; !complete() && int(unread.size()) < count; ++next) {
        const OrderDate &order = tables[next];
        if (order.read || order.number <= 0)
            continue;
        if (!unread.empty())
            sql += ',';
        unread.push_back(next);
        sql += '(' + FirstLineDateSql(order.number) + ')';
    }
    if (unread.empty())
        return;
    // A statement that fails (a table gone under another tool) leaves its
    // tables undated, as a table without lines.
    const int result = store::StepThroughResult(db, sql, [&](sqlite3_stmt *stmt) {
        for (size_t i = 0; i < unread.size(); ++i)
            tables[unread[i]].firstLine = store::ParseStoredDate(store::ColumnBytes(stmt, int(i)));
    });
    // A damaged page fails the whole statement: each table is read alone to
    // find the damaged ones, which the search by day must not pass over.
    for (const size_t i : unread) {
        OrderDate &order = tables[i];
        if (store::MeansDamagedFile(result)) {
            const int alone = store::StepThroughResult(db, FirstLineDateSql(order.number), [&](sqlite3_stmt *stmt) {
                order.firstLine = store::ParseStoredDate(store::ColumnBytes(stmt, 0));
            });
            order.damaged = store::MeansDamagedFile(alone);
        }
        order.read = true;
    }
}

bool ReadOrderDatesSlice(store::Database &db, int tables, int listed)
{
    return fillOf(db).step(db.handle(), tables, listed);
}

QStringList OrderTablesOfDay(store::Database &db, const QDate &day)
{
    while (ReadOrderDatesSlice(db, OrderDatesReadAtOnce, -1)) {}
    QStringList found;
    bool damaged = false;
    for (const OrderDate &order : dates().tables) {
        if (order.number > 0 && order.firstLine == day)
            found << QString::number(order.number);
        damaged = damaged || order.damaged;
    }
    // Any of them may be of that day.
    if (damaged)
        store::ReportDamagedFile();
    return found;
}

QStringList ListedOrderTables(const store::Database &db)
{
    const OrderDatesRead *d = datesOf(db);
    if (!d || !d->listed)
        return store::ListOrderTables(db);
    QStringList tables;
    tables.reserve(qsizetype(d->tables.size()));
    for (const OrderDate &order : d->tables) {
        if (order.number != 0)
            tables << d->name(order);
    }
    return tables;
}

void NoteOrderFirstLine(const store::Database &db, const QString &orderNumber, const QDate &date)
{
    OrderDatesRead *d = datesOf(db);
    const qint64 number = NumberOf(orderNumber);
    if (!d || number == 0)
        return;
    const auto known = d->positions.constFind(number);
    if (known != d->positions.cend()) {
        d->tables[*known].firstLine = date;
        d->tables[*known].read = true;
    } else if (!d->listed) {
        const auto noted = d->findNotedAhead(number);
        if (noted == d->notedAhead.end())
            d->notedAhead.push_back({number, date, true});
        else
            noted->firstLine = date;
    } else {
        d->append({number, date, true});
        if (d->next == d->tables.size() - 1)
            ++d->next; // nothing of the fill is left before it
    }
}

void NoteOrderTableDropped(const store::Database &db, const QString &orderNumber)
{
    OrderDatesRead *d = datesOf(db);
    const qint64 number = NumberOf(orderNumber);
    if (!d || number == 0)
        return;
    const auto known = d->positions.constFind(number);
    if (known != d->positions.cend()) {
        d->tables[*known] = {};
        d->positions.erase(known);
        return;
    }
    const auto noted = d->findNotedAhead(number);
    if (noted != d->notedAhead.end())
        d->notedAhead.erase(noted);
}

void ForgetOrderDates()
{
    dates() = {};
}

OrderDatesAhead::OrderDatesAhead(const store::Database &db)
    : m_db(db.handle()), m_read(std::make_unique<OrderDatesRead>())
{
    m_read->openNumber = db.openNumber();
}

OrderDatesAhead::~OrderDatesAhead() = default;

bool OrderDatesAhead::readSlice(int tables, int listed)
{
    return m_read->step(m_db, tables, listed);
}

void OrderDatesAhead::readUntilStopped()
{
    while (!m_stopped.load(std::memory_order_relaxed) && readSlice()) {}
}

void OrderDatesAhead::stop()
{
    m_stopped = true;
}

void OrderDatesAhead::handOver()
{
    dates() = std::move(*m_read);
    *m_read = {};
}
