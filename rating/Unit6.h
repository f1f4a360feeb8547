// TForm6, the questionnaire «Перекресток – уровни профессионального образования»: three pages of
// ten, five levels.
#pragma once

#include "rating/RatingScreen.h"

class TForm6 : public RatingScreen {
    Q_OBJECT
public:
    explicit TForm6(QWidget* mainScreen);
};
