// The application's standard error box: error icon, OK, the application's title.
#pragma once

class QString;
class QWidget;

void ShowErrorBox(QWidget* parent, const QString& text);
