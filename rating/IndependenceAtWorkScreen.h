// IndependenceAtWorkScreen, the questionnaire «Перекресток – уровни самостоятельности в труде»:
// four pages, seven levels.
#pragma once

#include "rating/RatingScreen.h"

class IndependenceAtWorkScreen : public RatingScreen {
    Q_OBJECT
public:
    explicit IndependenceAtWorkScreen(QWidget* mainScreen);
};

RatingScreen* MakeIndependenceAtWorkScreen(QWidget* mainScreen);
