#include "app/Unit7.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Content.h"
#include "app/Forms.h"
#include "app/Pictures.h"
#include "ui_Unit7.h"

namespace {

constexpr QPoint kHelpPictureOffset(-736, -56);

} // namespace

QRect TForm7::helpPicturePart() {
    return {-kHelpPictureOffset, QSize(819, 485)};
}

TForm7::TForm7(QWidget* parent) : Screen(parent, "TForm7", QString(), QSize(), nullptr) {
    Ui::TForm7 form;
    form.setupUi(client());
    UseTypeFace(client());
    adoptForm();
    // The reference picture is decoded after the main screen's first frame, or when first drawn.
    setBackground(DrawHelpPicture, kHelpPictureOffset);
    Memo1 = form.Memo1;
    Memo1->setPlainText(ContentText(QStringLiteral("help_text.txt")));
    returnButton_ = form.BitBtn1;
    connect(returnButton_, &QPushButton::clicked, this, &TForm7::BitBtn1Click);
}

void TForm7::showEvent(QShowEvent* event) {
    // Every opening starts at the beginning of the text, as the first does, where a reader
    // starts reading; what was typed into it stays.
    Memo1->moveCursor(QTextCursor::Start);
    Screen::showEvent(event);
}

void TForm7::BitBtn1Click() {
    accept();
}
