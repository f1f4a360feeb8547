#include "app/Unit7.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Content.h"
#include "app/Forms.h"
#include "app/Pictures.h"
#include "ui_Unit7.h"

TForm7::TForm7(QWidget* parent) : Screen(parent, "TForm7", QString(), QSize(), nullptr) {
    Ui::TForm7 form;
    form.setupUi(client());
    UseTypeFace(client());
    adoptForm();
    // The reference picture is decoded when it is first drawn, not at start-up.
    setBackground(DrawHelpPicture, QPoint(-736, -56));
    Memo1 = form.Memo1;
    Memo1->setPlainText(ContentText(QStringLiteral("help_text.txt")));
    returnButton_ = form.BitBtn1;
    connect(returnButton_, &QPushButton::clicked, this, &TForm7::BitBtn1Click);
}

void TForm7::BitBtn1Click() {
    accept();
}
