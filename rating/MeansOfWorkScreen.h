// MeansOfWorkScreen, the questionnaire «Перекрёсток – средства труда» (means of work): three pages
// of ten, five scales.
#pragma once

#include "rating/RatingScreen.h"

class MeansOfWorkScreen : public RatingScreen {
    Q_OBJECT
public:
    explicit MeansOfWorkScreen(QWidget* mainScreen);
};

RatingScreen* MakeMeansOfWorkScreen(QWidget* mainScreen);
