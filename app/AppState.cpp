#include "app/AppState.h"

AppState &App()
{
    static AppState state;
    return state;
}

void InitSharedState()
{
    AppState &app = App();
    app.Database.close();
    app.CurrentUser.clear();
    app.LoggedIn = false;
    app.CompanyName.clear();
    app.AlarmThreshold = 0;
    app.ReportConnectionString.clear();
    app.SavedMainTitle.clear();
    app.Order = SalesOrder{};
    app.Reports.release();
    app.Inventory = InventoryPick{};
    app.Picker = PickerState{};
    app.ShowCompletedOrder = false;
    app.ConsigneeAddress.clear();
    app.ConsigneePhone.clear();
    app.ConsigneeContact.clear();
    app.SelectedCustomerId = 0;
}

void ReleaseSharedState()
{
    AppState &app = App();
    app.ReportConnectionString.clear();
    app.CurrentUser.clear();
    app.CompanyName.clear();
    app.Order = SalesOrder{};
    app.Reports.release();
    app.Picker = PickerState{};
}
