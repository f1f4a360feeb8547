// The screen of the questionnaire «Перекрёсток – средства труда» (means of work), TForm4: three
// pages of ten, five scales. It is the one rating screen over the questionnaire's data, its two
// forms (MeansOfWorkScreen.ui, the pages; MeansOfWorkResult.ui, the result) and its layout.
#pragma once

#include "rating/RatingScreen.h"

RatingScreen* MakeMeansOfWorkScreen(QWidget* mainScreen);
