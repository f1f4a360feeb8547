// Whether a window manager runs where the program is shown.
#pragma once

// A window manager gives a window that appears the keyboard. On a bare X server nothing does, and
// the program takes it itself.
bool WindowManagerRuns();
