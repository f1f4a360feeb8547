/*
 * Sets up the screen with its background picture and one return button, whose click goes to
 * reject(), the same way out that Escape takes.
 */
#include "values/Unit2.h"

#include <QPushButton>

#include "app/Pictures.h"
#include "app/Widgets.h"

TForm2::TForm2(QWidget* mainScreen)
    : Screen(mainScreen, "TForm2", QStringLiteral("Опросник-шутка «Как поживаешь?»"),
             QSize(1076, 926), mainScreen) {
    setBackground(&BackgroundPicture(), QPoint(-440, -64));
    Button1 = MakeReturnButton(this, QStringLiteral("Button1"), QPoint(862, 845));
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click() { reject(); }
