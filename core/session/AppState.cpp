#include "core/session/AppState.h"

#include "core/reports/engine/ReportDatabase.h"

AppState &App()
{
    static AppState state;
    // Reports run on this connection; assignments to the state keep its
    // address.
    static const bool reportsKnowIt = (reports::SetProgramDatabase(&state.Database), true);
    (void)reportsKnowIt;
    return state;
}
