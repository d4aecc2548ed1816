#pragma once
// What the sales window shows of the order: the number the next order
// gets, the header of an order in progress read back from its table, and
// the state of the order buttons.

#include <QDate>
#include <QString>

struct SalesOrder;
namespace store {
class Database;
}

// One more than the largest completed order; 1 on an empty book.
qint64 NextOrderNumber(const store::Database &db);

// The customer and date of an order's first saved line. `found` is false
// when the order's table cannot be read or holds no line.
struct OrderHeader {
    bool found = false;
    QString customer;
    QDate date;
};
OrderHeader ReadOrderHeader(const store::Database &db, const QString &orderNumber);

// The running-amount label: "累计金额" with no order, else "123元".
inline const QString RunningAmountIdleCaption = QStringLiteral("累计金额");
QString RunningAmountCaption(qint32 amount);

// The four order buttons: completing and cancelling while lines are
// pending; printing the order just completed.
struct OrderButtons {
    bool completeEnabled = false;
    bool cancelEnabled = false;
    bool printEnabled = false;
    QString receiptCaption;
    QString invoiceCaption;
};
OrderButtons OrderButtonStates(const SalesOrder &order);
