// The screen of the questionnaire «Перекресток – уровни самостоятельности в труде», TForm8: four
// pages, seven levels. It is the one rating screen over the questionnaire's data, its two forms
// (IndependenceAtWorkScreen.ui, the pages; IndependenceAtWorkResult.ui, the result) and its layout.
#pragma once

#include "rating/RatingScreen.h"

RatingScreen* MakeIndependenceAtWorkScreen(QWidget* mainScreen);
