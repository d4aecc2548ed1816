#pragma once
// The state shared by all windows for the whole run. One GUI thread reads
// and writes it, so it needs no locking.

#include "reports/engine/ReportObjects.h"
#include "sales/Inventory.h"
#include "sales/PickerState.h"
#include "sales/SalesOrder.h"
#include "store/Database.h"

#include <QString>

struct AppState {
    store::Database Database;       // the one connection, open from start-up to exit
    QString CurrentUser;            // as typed at the login
    bool LoggedIn = false;
    QString CompanyName;            // read once at start-up
    int AlarmThreshold = 0;
    QString ReportConnectionString; // holds the key: memory only, never logged
    QString SavedMainTitle;
    SalesOrder Order;               // the current sales order
    ReportObjects Reports;          // one per report window, for the whole run
    InventoryPick Inventory;        // the inventory window's last pick
    PickerState Picker;             // the product pickers' last pick and flags
    bool ShowCompletedOrder = false; // the sales list is to show the order just completed
    QString ConsigneeAddress;        // of the order the sales list showed last
    QString ConsigneePhone;
    QString ConsigneeContact;
    qint32 SelectedCustomerId = 0;   // the customer last chosen in the customer details window
};

AppState &App();

// Empties every member (program start; tests between cases). The database
// connection is closed.
void InitSharedState();
void ReleaseSharedState();
