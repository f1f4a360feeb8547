#include "rating/RefusalNotice.h"

#include <QLabel>
#include <QPushButton>

#include "ui/Announce.h"
#include "ui/Forms.h"
#include "ui/Widgets.h"
#include "ui_RefusalNotice.h"

// The notice alone has the usual sizeable frame and no size limits: its form sets no fixed size.
RefusalNotice::RefusalNotice(QWidget* parent)
    : Screen(parent, "TForm10", QString(), QSize(), nullptr) {
    Ui::RefusalNotice form;
    form.setupUi(client());
    UseTypeFace(client());
    adoptForm();
    Label1 = form.Label1;
    returnButton_ = form.Button1;
    connect(returnButton_, &QPushButton::clicked, this, &RefusalNotice::Button1Click);
}

void RefusalNotice::ShowRefusal() {
    returnButton_->setFocus();
    showModally();
}

bool RefusalNotice::focusNextPrevChild(bool next) {
    const QWidget* before = focusWidget();
    const bool handled = Screen::focusNextPrevChild(next);
    if (focusWidget() != before)
        return handled;
    // Taken here: passed on, each window around the button would try again.
    Announce(this, LoneButtonWords(Label1->text(), returnButton_));
    return true;
}

void RefusalNotice::Button1Click() {
    accept();
}
