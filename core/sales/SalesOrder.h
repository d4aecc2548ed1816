#pragma once
// The sale being entered. It belongs to the run, not to the sales window:
// closing that window leaves the order as it is, and reopening it shows the
// order again.

#include <QList>
#include <QString>

// What completing the order needs to take one saved line out of stock.
struct PendingStockLine {
    qint32 ProductId = 0;
    QString Quantity; // as typed
};

struct SalesOrder {
    QList<PendingStockLine> PendingStockLines; // in the order the lines were saved
    QString OrderNumber;                       // the order in progress, or the one just completed
    qint32 RunningAmount = 0;
    qint32 RunningProfit = 0;
    QString LastLineDate; // "2026-3-9"
    bool JustCompleted = false;

    bool inProgress() const { return !PendingStockLines.isEmpty(); }
};
