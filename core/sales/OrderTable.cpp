#include "core/sales/OrderTable.h"

#include "core/store/Database.h"
#include "core/store/Sql.h"

namespace {
const QString CreateColumns = QStringLiteral(
    " ([编号] INTEGER PRIMARY KEY AUTOINCREMENT,[提货厂商] TEXT,[商品名称] TEXT,[规格] TEXT,"
    "[出库数量] TEXT,[单位] TEXT,[售价] TEXT,[总金额] TEXT,[备注] TEXT,[出货日期] DATE)");
const QString InsertColumns = QStringLiteral(
    "([提货厂商],[商品名称],[规格],[出库数量],[单位],[售价],[总金额],[备注],[出货日期]) "
    "values (?,?,?,?,?,?,?,?,?)");
} // namespace

OrderTable::OrderTable(store::Database &db, const QString &orderNumber)
    : m_db(db), m_number(orderNumber), m_name(store::OrderTableName(orderNumber))
{
}

bool OrderTable::exists() const
{
    return valid() && !m_db.query(QStringLiteral("select 1 from ") + *m_name + QStringLiteral(" limit 1")).failed();
}

bool OrderTable::holdsRows() const
{
    return valid() && !m_db.query(QStringLiteral("select 1 from ") + *m_name + QStringLiteral(" limit 1")).isEof();
}

// SQLite finds an AUTOINCREMENT table's counter in sqlite_sequence by
// walking that table from its first row, on every insert; a new table's row
// would come last, behind one row per past order, and each later line of
// the order would pay a walk over all of them. The new table's row is
// written first instead, with the counter SQLite itself starts from (0), so
// the lines find it at once. The file stays what SQLite writes: the same
// names and counters, only in another order, and the schema unchanged.
bool OrderTable::create()
{
    return valid() && m_db.execute(QStringLiteral("create table ") + *m_name + CreateColumns)
        && m_db.execute(QStringLiteral("insert into sqlite_sequence (rowid,name,seq) "
                                       "values ((select ifnull(min(rowid),1) from sqlite_sequence)-1,?,0)"),
                        {m_number});
}

bool OrderTable::clear()
{
    return valid() && m_db.execute(QStringLiteral("delete from ") + *m_name);
}

bool OrderTable::append(const OrderLine &line)
{
    return valid()
        && m_db.execute(QStringLiteral("insert into ") + *m_name + InsertColumns,
                        {line.customer, line.product, line.spec, line.quantity, line.unit, line.price, line.amount,
                         line.remark, line.date});
}

bool OrderTable::drop()
{
    return valid() && m_db.execute(QStringLiteral("DROP TABLE ") + *m_name);
}

namespace {
OrderLine ReadLine(const store::Recordset &rs)
{
    return {rs.field(QStringLiteral("提货厂商")).text(), rs.field(QStringLiteral("商品名称")).text(),
            rs.field(QStringLiteral("规格")).text(),     rs.field(QStringLiteral("出库数量")).text(),
            rs.field(QStringLiteral("单位")).text(),     rs.field(QStringLiteral("售价")).text(),
            rs.field(QStringLiteral("总金额")).text(),   rs.field(QStringLiteral("备注")).text(),
            rs.field(QStringLiteral("出货日期")).date()};
}
} // namespace

QList<OrderLine> OrderTable::lines() const
{
    QList<OrderLine> result;
    if (!valid())
        return result;
    store::Recordset rs = m_db.query(QStringLiteral("select * from ") + *m_name + QStringLiteral(" order by [编号]"));
    for (; !rs.isEof(); rs.moveNext())
        result.append(ReadLine(rs));
    return result;
}

std::optional<OrderLine> OrderTable::firstLine() const
{
    if (!valid())
        return std::nullopt;
    const store::Recordset rs = m_db.query(QStringLiteral("select * from ") + *m_name
                                           + QStringLiteral(" order by [编号] limit 1"));
    if (rs.isEof())
        return std::nullopt;
    return ReadLine(rs);
}
