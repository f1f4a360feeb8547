// The screen of the questionnaire «Перекрёсток - сферы труда» (spheres of work), TForm3: ten pages
// of twelve statements, twenty spheres. It is the one rating screen over the questionnaire's data,
// its two forms (SpheresOfWorkScreen.ui, the pages; SpheresOfWorkResult.ui, the result) and its
// layout.
#pragma once

#include "rating/RatingScreen.h"

RatingScreen* MakeSpheresOfWorkScreen(QWidget* mainScreen);
