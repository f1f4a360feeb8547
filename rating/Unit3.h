// TForm3, the questionnaire «Перекрёсток - сферы труда» (spheres of work): ten pages of twelve
// statements, twenty spheres.
#pragma once

#include "rating/RatingScreen.h"

class TForm3 : public RatingScreen {
    Q_OBJECT
public:
    explicit TForm3(QWidget* mainScreen);
};
