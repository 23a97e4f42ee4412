#pragma once
// Ctrl+C and SIGTERM (logout, kill) close the window program as if the user had closed its
// windows: the request taken by DysStopSignals on its own thread is handed to the window
// thread, which closes every top-level window (an open message box included); the program
// then ends the normal way, destroying its windows and data modules in order.
//
// In main(): DysStopSignals::Install() first (before the application object starts any
// thread), then MvRouteStopSignalsToWindows() once the application object exists. A request
// that comes before the event loop runs is carried out as soon as it runs.

void MvRouteStopSignalsToWindows();
