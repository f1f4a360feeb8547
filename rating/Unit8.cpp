/*
 * Binds the shared rating screen to the independence-at-work questionnaire and its form.
 */
#include "rating/Unit8.h"

#include "ui_Unit8.h"

TForm8::TForm8(QWidget* mainScreen)
    : RatingScreen(mainScreen, kIndependenceAtWork, IndependenceAtWork(),
                   SetUpRatingForm<Ui::TForm8>) {}
