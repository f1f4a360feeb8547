#include "app/Unit7.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Content.h"
#include "app/Pictures.h"
#include "app/Widgets.h"

TForm7::TForm7(QWidget* parent)
    : Screen(parent, "TForm7", QStringLiteral("Для справки"), QSize(819, 485), nullptr) {
    // The reference picture is decoded when it is first drawn, not at start-up.
    setBackground(DrawHelpPicture, QPoint(-736, -56));
    Memo1 = MakeMemo(client(), QStringLiteral("Memo1"), QRect(8, 8, 811, 417),
                     ContentText(QStringLiteral("help_text.txt")), QStringLiteral("Для справки"));
    returnButton_ = MakeReturnButton(client(), QStringLiteral("BitBtn1"), QPoint(600, 440));
    connect(returnButton_, &QPushButton::clicked, this, &TForm7::BitBtn1Click);
}

void TForm7::BitBtn1Click() {
    accept();
}
