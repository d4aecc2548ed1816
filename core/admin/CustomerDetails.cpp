/*
 * Lists named customers and reads or writes the three details of one customer by its 编号. The list
 * gives the 编号 values that the read and write take.
 */
#include "core/admin/CustomerDetails.h"

#include "core/store/Database.h"
#include "core/store/Field.h"

namespace {
const QString ListStatement = QStringLiteral("select [编号],[提货商名称] from [提货商]");
const QString ReadStatement = QStringLiteral("select [地址],[电话],[姓名] from [提货商] where [编号]=?");
const QString WriteStatement = QStringLiteral("update [提货商] set [地址]=?,[电话]=?,[姓名]=? where [编号]=?");
} // namespace

QList<CustomerEntry> ListNamedCustomers(const store::Database &db)
{
    QList<CustomerEntry> customers;
    for (store::Recordset rs = db.query(ListStatement); !rs.isEof(); rs.moveNext()) {
        const QString name = rs.field(2).text();
        // Rows with an empty name are left out of the list. Their details stay reachable by 编号.
        if (!name.isEmpty())
            customers.append({static_cast<qint32>(rs.field(1).whole()), name});
    }
    return customers;
}

CustomerDetails ReadCustomerDetails(const store::Database &db, qint32 id)
{
    const store::Recordset rs = db.query(ReadStatement, {id});
    // The three fields come back in the select's order: address, phone, contact.
    return {rs.field(1).text(), rs.field(2).text(), rs.field(3).text()};
}

bool WriteCustomerDetails(store::Database &db, qint32 id, const CustomerDetails &details)
{
    // The values bind in the update's placeholder order, with the id last for the WHERE.
    return db.execute(WriteStatement, {details.Address, details.Phone, details.Contact, id});
}
