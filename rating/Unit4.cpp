/*
 * Binds the shared rating screen to the means-of-work questionnaire and its form.
 */
#include "rating/Unit4.h"

#include "ui_Unit4.h"

TForm4::TForm4(QWidget* mainScreen)
    : RatingScreen(mainScreen, kMeansOfWork, MeansOfWork(), SetUpRatingForm<Ui::TForm4>) {}
