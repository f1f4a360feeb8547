// The process around the program on Windows. There is nothing here to guard as on Linux: Qt
// opens files by handle, so no file can take the place of a missing standard stream; a write
// past a quota fails with an error of its own rather than a signal; every interactive session
// has a desktop to show the program on; and the requests to end from outside (WM_CLOSE from
// taskkill, WM_QUERYENDSESSION and WM_ENDSESSION at log-off or shut-down) are window messages,
// which the event loop takes between two events as it takes a click on "Выход", never in the
// middle of a save.
#include <cstdio>

#include "app/Application.h"

void KeepStandardStreamsOpen() {}

void IgnoreFileSizeSignal() {}

bool FitInAddressSpace() {
    return true;
}

void ReportNoDisplay() {
    std::fputs(kNoDisplayMessage, stderr);
}

DisplayCheck::DisplayCheck() : reachable_(true) {}

DisplayCheck::~DisplayCheck() = default;

EndOnSignals::EndOnSignals() = default;

EndOnSignals::~EndOnSignals() = default;
