// LevelsOfEducationScreen, the questionnaire «Перекресток – уровни профессионального образования»:
// three pages of ten, five levels.
#pragma once

#include "rating/RatingScreen.h"

class LevelsOfEducationScreen : public RatingScreen {
    Q_OBJECT
public:
    explicit LevelsOfEducationScreen(QWidget* mainScreen);
};

RatingScreen* MakeLevelsOfEducationScreen(QWidget* mainScreen);
