#include "app/Unit10.h"

#include <QLabel>
#include <QPushButton>

#include "app/Forms.h"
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

void TForm10::Button1Click() {
    accept();
}
