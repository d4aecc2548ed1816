#pragma once
// The session: the connection and what the run knows about the user, the
// company and the order being entered. One GUI thread reads and writes it,
// so it needs no locking. What one window alone uses is that window's own;
// what one window hands to another travels as an argument.
//
// `App() = AppState{}` starts a new session (program start and exit, tests
// between cases): the connection is closed and the reports are released.

#include "core/reports/engine/ReportObjects.h"
#include "core/sales/Inventory.h"
#include "core/sales/PickerState.h"
#include "core/sales/SalesOrder.h"
#include "core/store/Database.h"

#include <QString>

struct AppState {
    store::Database Database; // the one connection, open from start-up to exit
    QString
        ReportConnectionString; // the report engine's way to the same file; holds the key: memory only, never logged
    QString CurrentUser;        // as typed at the login
    bool LoggedIn = false;
    QString CompanyName; // read once at start-up
    int AlarmThreshold = 0;
    SalesOrder Order; // the current sales order
    // The last picks outlive their windows: reopening a window offers the
    // product picked last in the run.
    InventoryPick Inventory; // the inventory window's last pick
    PickerState Picker;      // the product pickers' last pick and flags
    ReportObjects Reports;   // one per report window, for the whole run
};

AppState &App();
