#include "ui/WindowManager.h"

bool WindowManagerRuns() {
    return true; // the desktop's shell
}
