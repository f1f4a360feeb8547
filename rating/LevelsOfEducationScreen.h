// The screen of the questionnaire «Перекресток – уровни профессионального образования», TForm6:
// three pages of ten, five levels. It is the one rating screen over the questionnaire's data, its
// two forms (LevelsOfEducationScreen.ui, the pages; LevelsOfEducationResult.ui, the result) and its
// layout.
#pragma once

#include "rating/RatingScreen.h"

RatingScreen* MakeLevelsOfEducationScreen(QWidget* mainScreen);
