#include "app/Unit10.h"

#include <QLabel>
#include <QPushButton>

#include "app/Announce.h"
#include "app/Forms.h"
#include "app/Widgets.h"
#include "ui_Unit10.h"

// The notice alone has the usual sizeable frame and no size limits: its form sets no fixed size.
TForm10::TForm10(QWidget* parent) : Screen(parent, "TForm10", QString(), QSize(), nullptr) {
    Ui::TForm10 form;
    form.setupUi(client());
    UseTypeFace(client());
    adoptForm();
    Label1 = form.Label1;
    returnButton_ = form.Button1;
    connect(returnButton_, &QPushButton::clicked, this, &TForm10::Button1Click);
}

void TForm10::ShowRefusal() {
    returnButton_->setFocus();
    showModally();
}

bool TForm10::focusNextPrevChild(bool next) {
    const QWidget* before = focusWidget();
    const bool handled = Screen::focusNextPrevChild(next);
    if (focusWidget() != before)
        return handled;
    // Taken here: passed on, each window around the button would try again.
    Announce(this, LoneButtonWords(Label1->text(), returnButton_));
    return true;
}

void TForm10::Button1Click() {
    accept();
}
