// Spoken messages: a screen reader says them right away, without moving the keyboard focus.
#pragma once

#include <QString>

class QWidget;
struct Questionnaire;

// Has a screen reader speak `message` in the window of `control` (any control of it, or the
// window itself), as a notification.
void Announce(QWidget* control, const QString& message);

// "The result is shown": said when a questionnaire turns into its result view.
void AnnounceResult(QWidget* control, const QString& heading);

// Said after the picture of a questionnaire's result has been written: where it went.
void AnnounceSaved(QWidget* control, const Questionnaire& questionnaire);
