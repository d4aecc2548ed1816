#pragma once
// What the sales list of one order reads besides the order's lines (and the
// company's information lines, admin/CompanySettings.h): the consignee of
// the order's customer and the orders of a day.

#include "core/reports/engine/Report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {
class Database;
}

struct Consignee {
    QString address; // 地址
    QString phone;   // 电话
    QString contact; // 姓名
};

// The details of the customer of the order's first line: the first customer
// row of exactly that name. All empty when the order has no lines, is no
// order table, or its customer is not among the customers.
Consignee LookUpConsignee(store::Database &db, const QString &orderNumber);

// The statement that lists the order's lines; nothing when the text names
// no order table (it is not an order number).
std::optional<reports::ReportQuery> OrderLinesQuery(const QString &orderNumber);

// The order tables whose first line is dated on that day, in the order the
// file lists them. Only the first line counts; a table without lines, or
// one whose name is not an order number, is passed over.
QStringList OrdersOfDay(store::Database &db, const QDate &day);
