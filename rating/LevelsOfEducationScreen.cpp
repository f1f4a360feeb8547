#include "rating/LevelsOfEducationScreen.h"

#include "ui_LevelsOfEducationScreen.h"

LevelsOfEducationScreen::LevelsOfEducationScreen(QWidget* mainScreen)
    : RatingScreen(mainScreen, kLevelsOfEducation, LevelsOfEducation(),
                   SetUpRatingForm<Ui::LevelsOfEducationScreen>) {}
