#include "ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "ui/Announce.h"
#include "ui/Widgets.h"

namespace {

// The box's one button is its only stop for Tab: there the box is said again, where a screen
// reader would say nothing.
class ErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool focusNextPrevChild(bool next) override {
        const QWidget* before = focusWidget();
        const bool handled = QMessageBox::focusNextPrevChild(next);
        if (focusWidget() != before)
            return handled;
        // Taken here: passed on, each window around the button would try again.
        Announce(this, LoneButtonWords(text(), button(QMessageBox::Ok)));
        return true;
    }
};

ErrorBoxAnswer& NextAnswer() {
    static ErrorBoxAnswer answer;
    return answer;
}

} // namespace

void AnswerNextErrorBox(ErrorBoxAnswer answer) {
    NextAnswer() = std::move(answer);
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    ErrorBox box(QMessageBox::Critical, QStringLiteral("Ворталис"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    if (ErrorBoxAnswer answer = std::exchange(NextAnswer(), {})) {
        // Delivered by the box's own modal loop, once the box is on screen.
        QTimer::singleShot(0, &box, [&box, answer = std::move(answer)] {
            answer(box);
            if (box.isVisible())
                box.reject();
        });
    }
    box.exec();
}
