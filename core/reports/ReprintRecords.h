#pragma once
// The completed sales orders of a date range, one per row of 销售表, as the
// re-print window lists them.

#include <QDate>
#include <QList>
#include <QString>

namespace store {
class Database;
}

struct SalesRecord {
    qint64 Id = 0;          // 编号
    QDate Date;             // 日期
    qint64 OrderNumber = 0; // 订单号, taken as a whole number
    QString Customer;       // 客户名称, may be empty
    QString Total;          // 总金额 as stored
};
Q_DECLARE_TYPEINFO(SalesRecord, Q_RELOCATABLE_TYPE);

// The rows whose date lies from `start` to `end`, both included, in the
// order the database gives them. A start after the end gives no rows.
QList<SalesRecord> ListSalesRecords(const store::Database &db, const QDate &start, const QDate &end);
