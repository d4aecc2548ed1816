#include "sales/OrderDates.h"

#include "store/Database.h"
#include "store/DateText.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QHash>
#include <vector>

namespace {

struct OrderDate {
    QString table;   // empty: dropped since
    QDate firstLine; // invalid: no line (or a damaged date)
    bool read = false; // by the fill, or told by a write since it began
};

struct Dates {
    quint64 openNumber = 0; // the open they are read from; 0: no fill begun
    std::vector<OrderDate> tables; // in the file's order
    QHash<QString, size_t> positions;
    size_t next = 0; // the fill has read every table before this one
    bool complete() const { return next == tables.size(); }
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

// Lists the order tables; their dates are read by readSlice(). A write
// noted meanwhile finds its table listed or appends it, so it is neither
// missed nor read twice.
Dates &beginFill(store::Database &db)
{
    Dates &d = dates();
    d = {};
    for (const QString &name : store::ListOrderTables(db)) {
        if (!store::OrderTableName(name))
            continue;
        d.positions.insert(name, d.tables.size());
        d.tables.push_back({name, {}, false});
    }
    d.openNumber = db.openNumber();
    return d;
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

bool ReadOrderDatesSlice(store::Database &db, int tables)
{
    Dates *d = datesOf(db);
    if (!d)
        d = &beginFill(db);
    readSlice(db, *d, tables);
    return !d->complete();
}

QStringList OrderTablesOfDay(store::Database &db, const QDate &day)
{
    while (ReadOrderDatesSlice(db, OrderDatesReadAtOnce)) {
    }
    QStringList found;
    for (const OrderDate &order : dates().tables) {
        if (order.firstLine == day && !order.table.isEmpty())
            found << order.table;
    }
    return found;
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
        return;
    }
    d->positions.insert(orderNumber, d->tables.size());
    d->tables.push_back({orderNumber, date, true});
    if (d->next == d->tables.size() - 1)
        ++d->next; // nothing of the fill is left before it
}

void NoteOrderTableDropped(const store::Database &db, const QString &orderNumber)
{
    Dates *d = datesOf(db);
    if (!d)
        return;
    const auto known = d->positions.constFind(orderNumber);
    if (known == d->positions.cend())
        return;
    d->tables[*known] = {};
    d->positions.erase(known);
}

void ForgetOrderDates()
{
    dates() = {};
}
