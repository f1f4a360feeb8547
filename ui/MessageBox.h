// The application's standard error box: error icon, OK, the application's title.
#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

// Shows the box modally over `parent` and returns once it is closed.
void ShowErrorBox(QWidget* parent, const QString& text);

// Answers the next error box in the user's place: `answer` runs once the box is shown, inside its
// modal loop, and the box is closed after it if the answer left it open. It applies to one box;
// the tests set it.
using ErrorBoxAnswer = std::function<void(QMessageBox& box)>;
void AnswerNextErrorBox(ErrorBoxAnswer answer);
