// Spoken messages: a screen reader says them right away, without moving the keyboard focus.
#pragma once

#include <QString>

class QWidget;

// Has a screen reader speak `message` in the window of `control` (any control of it, or the
// window itself), as a notification.
void Announce(QWidget* control, const QString& message);

// The same once the window of `control` is the active window, with its focus given and spoken:
// at once where it already is, otherwise when it becomes so. A message about a window that is
// closing goes to the window that comes back after it, since the closing would cut it short.
// Messages that wait together are said together, in order.
void AnnounceOnceActive(QWidget* control, const QString& message);

// "The result is shown": said once the window of `control`, which now shows its result view, is
// active.
void AnnounceResult(QWidget* control, const QString& heading);

// Where the picture of a questionnaire's result went (`file`, in the current folder): said by the
// window of `comesBack` once it is active, since the questionnaire's screen closes right after
// the save.
void AnnounceSaved(QWidget* comesBack, const QString& file);

// Drops whatever the window has said or still waits to say, as if it had never spoken.
void ForgetMessages(QWidget* window);
