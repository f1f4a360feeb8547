// TForm8, the questionnaire «Перекресток – уровни самостоятельности в труде»: four pages, seven
// levels.
#pragma once

#include "rating/RatingScreen.h"

class TForm8 : public RatingScreen {
    Q_OBJECT
public:
    explicit TForm8(QWidget* mainScreen);
};
