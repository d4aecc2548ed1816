#include "core/sales/OrderDates.h"

#include "core/store/Database.h"
#include "core/store/DateText.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

struct OrderDate {
    QString table;     // empty: dropped since
    QDate firstLine;   // invalid: no line (or a damaged date)
    bool read = false; // by the fill, or told by a write since it began
    bool order = true; // false: a table made by hand, listed but never dated
};

struct Dates {
    quint64 openNumber = 0;        // the open they are read from; 0: no fill begun
    std::vector<OrderDate> tables; // in the file's order
    QHash<QString, size_t> positions;
    qint64 listedTo = 0; // the file's row of the last table listed
    bool listed = false; // every order table of the file is in `tables`
    // Writes noted while the listing goes on, to tables it has not reached:
    // it takes them up where the file has them, so the order stays the file's.
    std::vector<OrderDate> notedAhead;
    size_t next = 0; // the fill has read every table before this one
    bool complete() const { return listed && next == tables.size(); }

    void append(const OrderDate &order)
    {
        positions.insert(order.table, tables.size());
        tables.push_back(order);
    }
    std::vector<OrderDate>::iterator findNotedAhead(const QString &table)
    {
        return std::find_if(notedAhead.begin(), notedAhead.end(),
                            [&](const OrderDate &order) { return order.table == table; });
    }
};

Dates &dates()
{
    static Dates d;
    return d;
}

// Dates of this open of the file, or nullptr when no fill has begun.
Dates *datesOf(const store::Database &db)
{
    Dates &d = dates();
    return d.openNumber != 0 && d.openNumber == db.openNumber() ? &d : nullptr;
}

Dates &fillOf(const store::Database &db)
{
    if (Dates *d = datesOf(db))
        return *d;
    Dates &d = dates();
    d = {};
    d.openNumber = db.openNumber();
    return d;
}

// Lists the next tables of the file by their row, so that a table made
// meanwhile comes after those listed and is listed once; their dates are
// read by readSlice(). A table written meanwhile is noted ahead, or found
// listed, or appended when the listing is done: neither missed nor listed
// twice.
void listSlice(const store::Database &db, Dates &d, int count)
{
    const store::OrderTablesPage page = store::ListOrderTablesAfter(db, d.listedTo, count);
    for (const QString &name : page.names) {
        // Kept for the list of the file's tables, not for the search by day.
        if (!store::OrderTableName(name)) {
            d.append({name, {}, true, false});
            continue;
        }
        const auto noted = d.findNotedAhead(name);
        if (noted == d.notedAhead.end()) {
            d.append({name, {}, false});
        } else {
            d.append(*noted);
            d.notedAhead.erase(noted);
        }
    }
    d.listedTo = page.lastRow;
    if (!page.end)
        return;
    // Made in the row of a table dropped meanwhile: the file lists them last.
    for (const OrderDate &order : d.notedAhead)
        d.append(order);
    d.notedAhead.clear();
    d.listed = true;
}

// One statement reads the first line's date of many tables: preparing one
// per table is what makes reading them all slow.
void readSlice(store::Database &db, Dates &d, int count)
{
    std::vector<size_t> unread;
    QStringList columns;
    for (; !d.complete() && int(unread.size()) < count; ++d.next) {
        const OrderDate &order = d.tables[d.next];
        if (order.read || order.table.isEmpty())
            continue;
        unread.push_back(d.next);
        columns << QStringLiteral("(select [出货日期] from %1 order by [编号] limit 1)")
                       .arg(*store::OrderTableName(order.table));
    }
    if (unread.empty())
        return;
    const store::Recordset rs = db.query(QStringLiteral("select ") + columns.join(u','));
    for (size_t i = 0; i < unread.size(); ++i) {
        OrderDate &order = d.tables[unread[i]];
        order.firstLine = store::ParseStoredDate(rs.field(int(i) + 1).text());
        order.read = true;
    }
}

} // namespace

bool ReadOrderDatesSlice(store::Database &db, int tables, int listed)
{
    Dates &d = fillOf(db);
    if (d.listed)
        readSlice(db, d, tables);
    else
        listSlice(db, d, listed);
    return !d.complete();
}

QStringList OrderTablesOfDay(store::Database &db, const QDate &day)
{
    while (ReadOrderDatesSlice(db, OrderDatesReadAtOnce, -1)) {}
    QStringList found;
    for (const OrderDate &order : dates().tables) {
        if (order.order && order.firstLine == day && !order.table.isEmpty())
            found << order.table;
    }
    return found;
}

QStringList ListedOrderTables(const store::Database &db)
{
    const Dates *d = datesOf(db);
    if (!d || !d->listed)
        return store::ListOrderTables(db);
    QStringList tables;
    tables.reserve(qsizetype(d->tables.size()));
    for (const OrderDate &order : d->tables) {
        if (!order.table.isEmpty())
            tables << order.table;
    }
    return tables;
}

void NoteOrderFirstLine(const store::Database &db, const QString &orderNumber, const QDate &date)
{
    Dates *d = datesOf(db);
    if (!d)
        return;
    const auto known = d->positions.constFind(orderNumber);
    if (known != d->positions.cend()) {
        d->tables[*known].firstLine = date;
        d->tables[*known].read = true;
    } else if (!d->listed) {
        const auto noted = d->findNotedAhead(orderNumber);
        if (noted == d->notedAhead.end())
            d->notedAhead.push_back({orderNumber, date, true});
        else
            noted->firstLine = date;
    } else {
        d->append({orderNumber, date, true});
        if (d->next == d->tables.size() - 1)
            ++d->next; // nothing of the fill is left before it
    }
}

void NoteOrderTableDropped(const store::Database &db, const QString &orderNumber)
{
    Dates *d = datesOf(db);
    if (!d)
        return;
    const auto known = d->positions.constFind(orderNumber);
    if (known != d->positions.cend()) {
        d->tables[*known] = {};
        d->positions.erase(known);
        return;
    }
    const auto noted = d->findNotedAhead(orderNumber);
    if (noted != d->notedAhead.end())
        d->notedAhead.erase(noted);
}

void ForgetOrderDates()
{
    dates() = {};
}
