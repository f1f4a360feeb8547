/*
 * Sets up a screen with a background picture and a return button, whose click goes to BitBtn1Click
 * and ends the screen through reject().
 */
#include "deeds/Unit5.h"

#include <QPushButton>

#include "app/Pictures.h"
#include "app/Widgets.h"

TForm5::TForm5(QWidget* mainScreen)
    : Screen(mainScreen, "TForm5", QStringLiteral("Опросник-шутка \"Сейчас и потом\""),
             QSize(811, 751), mainScreen) {
    setBackground(&BackgroundPicture(), QPoint(-536, -14));
    BitBtn1 = MakeReturnButton(this, QStringLiteral("BitBtn1"), QPoint(599, 658));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
}

void TForm5::BitBtn1Click() { reject(); }
