// Where a system's screen readers take spoken messages another way than through Qt's
// accessibility events (AnnounceLinux.cpp, AnnounceWindows.cpp).
#pragma once

#include <QString>

class QWidget;

// Has the system's screen readers speak `message` for `window`, where Qt's own event does not
// reach them.
void AnnounceThroughSystem(QWidget* window, const QString& message);
