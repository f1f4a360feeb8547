/*
 * Binds the shared rating screen to the levels-of-education questionnaire and its form.
 */
#include "rating/Unit6.h"

#include "ui_Unit6.h"

TForm6::TForm6(QWidget* mainScreen)
    : RatingScreen(mainScreen, kLevelsOfEducation, LevelsOfEducation(),
                   SetUpRatingForm<Ui::TForm6>) {}
