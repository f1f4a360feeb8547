#include "menu/ReferenceScreen.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/Content.h"
#include "ui/Forms.h"
#include "ui/Pictures.h"
#include "ui_ReferenceScreen.h"

namespace {

constexpr QPoint kHelpPictureOffset(-736, -56);

} // namespace

QRect ReferenceScreen::helpPicturePart() {
    return {-kHelpPictureOffset, QSize(819, 485)};
}

ReferenceScreen::ReferenceScreen(QWidget* parent)
    : Screen(parent, "TForm7", QString(), QSize(), nullptr) {
    Ui::ReferenceScreen form;
    form.setupUi(client());
    UseTypeFace(client());
    adoptForm();
    // The reference picture is decoded after the main screen's first frame, or when first drawn.
    setBackground(DrawHelpPicture, kHelpPictureOffset);
    Memo1 = form.Memo1;
    Memo1->setPlainText(ContentText(QStringLiteral("help_text.txt")));
    returnButton_ = form.BitBtn1;
    connect(returnButton_, &QPushButton::clicked, this, &ReferenceScreen::BitBtn1Click);
}

void ReferenceScreen::showEvent(QShowEvent* event) {
    // Every opening starts at the beginning of the text, as the first does, where a reader
    // starts reading; what was typed into it stays.
    Memo1->moveCursor(QTextCursor::Start);
    Screen::showEvent(event);
}

void ReferenceScreen::BitBtn1Click() {
    accept();
}
