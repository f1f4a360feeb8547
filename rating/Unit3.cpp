/*
 * Binds the shared rating screen to the spheres-of-work questionnaire and its form.
 */
#include "rating/Unit3.h"

#include "ui_Unit3.h"

TForm3::TForm3(QWidget* mainScreen)
    : RatingScreen(mainScreen, kSpheresOfWork, SpheresOfWork(), SetUpRatingForm<Ui::TForm3>) {}
