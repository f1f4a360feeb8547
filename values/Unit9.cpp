#include "values/Unit9.h"

#include "app/Pictures.h"

TForm9::TForm9(QWidget* parent, TForm2* pairs)
    : Screen(parent, "TForm9", QStringLiteral("По своему выбору"), QSize(706, 575), nullptr),
      pairs_(pairs) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setBackground(&BackgroundPicture(), QPoint(-784, -184));
}
