#include "sales/OrderDates.h"

#include "store/Database.h"
#include "store/DateText.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QHash>
#include <vector>

namespace {

struct OrderDate {
    QString table;
    QDate firstLine; // invalid: no line (or a damaged date)
};

struct Dates {
    quint64 openNumber = 0; // the open they were read from; 0: not read
    std::vector<OrderDate> tables; // in the file's order; a dropped one has no name
    QHash<QString, size_t> positions;
};

Dates &dates()
{
    static Dates d;
    return d;
}

// Dates of this open of the file, or nullptr when they were not read.
Dates *datesOf(const store::Database &db)
{
    Dates &d = dates();
    return d.openNumber != 0 && d.openNumber == db.openNumber() ? &d : nullptr;
}

// One statement reads the first line's date of many tables: preparing one
// per table is what makes the first search slow.
constexpr int TablesPerStatement = 500;

void readDates(store::Database &db, Dates &d)
{
    d = {};
    QStringList tables;
    for (const QString &name : store::ListOrderTables(db)) {
        if (store::OrderTableName(name))
            tables << name;
    }
    d.tables.reserve(size_t(tables.size()));
    for (qsizetype first = 0; first < tables.size(); first += TablesPerStatement) {
        const QStringList chunk = tables.mid(first, TablesPerStatement);
        QStringList columns;
        for (const QString &name : chunk)
            columns << QStringLiteral("(select [出货日期] from %1 order by [编号] limit 1)")
                           .arg(*store::OrderTableName(name));
        const store::Recordset rs = db.query(QStringLiteral("select ") + columns.join(u','));
        for (int i = 0; i < chunk.size(); ++i) {
            d.positions.insert(chunk[i], d.tables.size());
            d.tables.push_back({chunk[i], store::ParseStoredDate(rs.field(i + 1).text())});
        }
    }
    d.openNumber = db.openNumber();
}

} // namespace

QStringList OrderTablesOfDay(store::Database &db, const QDate &day)
{
    Dates *d = datesOf(db);
    if (!d) {
        d = &dates();
        readDates(db, *d);
    }
    QStringList found;
    for (const OrderDate &order : d->tables) {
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
        return;
    }
    d->positions.insert(orderNumber, d->tables.size());
    d->tables.push_back({orderNumber, date});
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
