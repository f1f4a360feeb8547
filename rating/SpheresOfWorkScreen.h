// SpheresOfWorkScreen, the questionnaire «Перекрёсток - сферы труда» (spheres of work): ten pages
// of twelve statements, twenty spheres.
#pragma once

#include "rating/RatingScreen.h"

class SpheresOfWorkScreen : public RatingScreen {
    Q_OBJECT
public:
    explicit SpheresOfWorkScreen(QWidget* mainScreen);
};

RatingScreen* MakeSpheresOfWorkScreen(QWidget* mainScreen);
