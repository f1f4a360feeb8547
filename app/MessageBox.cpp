/*
 * Shows a modal error box and blocks until it closes; a callback stored beforehand answers the
 * next box in the user's place.
 */
#include "app/MessageBox.h"

#include <QMessageBox>
#include <QTimer>
#include <utility>

namespace {

ErrorBoxAnswer& NextAnswer() {
    static ErrorBoxAnswer answer;
    return answer;
}

} // namespace

void AnswerNextErrorBox(ErrorBoxAnswer answer) {
    NextAnswer() = std::move(answer);
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ворталис"), text, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Taken out before the box runs, so one answer serves one box, even if it opens another.
    if (ErrorBoxAnswer answer = std::exchange(NextAnswer(), {})) {
        // Delivered by the box's own modal loop, once the box is on screen.
        QTimer::singleShot(0, &box, [&box, answer = std::move(answer)] {
            answer(box);
            // If the answer left the box open, exec() would go on waiting for the user.
            if (box.isVisible())
                box.reject();
        });
    }
    box.exec();
}
