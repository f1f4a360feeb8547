// TForm4, the questionnaire «Перекрёсток – средства труда» (means of work): three pages of ten,
// five scales.
#pragma once

#include "rating/RatingScreen.h"

class TForm4 : public RatingScreen {
    Q_OBJECT
public:
    explicit TForm4(QWidget* mainScreen);
};
