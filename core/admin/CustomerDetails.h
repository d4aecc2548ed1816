#pragma once
// The details of a customer that the sales list prints for the consignee:
// address, phone or mobile number and contact person, kept beside the name
// in the customer table. Customers come in by name alone when an order is
// completed; these reads and the one write fill in the rest.

#include <QList>
#include <QString>

namespace store {
class Database;
}

struct CustomerEntry {
    qint32 Id = 0; // 编号
    QString Name;  // 提货商名称
};
Q_DECLARE_TYPEINFO(CustomerEntry, Q_RELOCATABLE_TYPE);

struct CustomerDetails {
    QString Address; // 地址
    QString Phone;   // 电话
    QString Contact; // 姓名
};

// Every customer with a name, in the table's own order; a name stored twice
// is listed twice, each with its own 编号.
QList<CustomerEntry> ListNamedCustomers(const store::Database &db);
// A value never set reads as empty text; so does a customer not found.
CustomerDetails ReadCustomerDetails(const store::Database &db, qint32 id);
// Writes the three texts as typed; false when the database refused.
bool WriteCustomerDetails(store::Database &db, qint32 id, const CustomerDetails &details);
