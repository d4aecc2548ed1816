/*
 * App() hands out one AppState, made on its first call and kept for the whole run.
 */
#include "app/AppState.h"

AppState &App()
{
    static AppState state;
    return state;
}
