#include "rating/IndependenceAtWorkScreen.h"

#include "ui_IndependenceAtWorkScreen.h"

IndependenceAtWorkScreen::IndependenceAtWorkScreen(QWidget* mainScreen)
    : RatingScreen(mainScreen, kIndependenceAtWork, IndependenceAtWork(),
                   SetUpRatingForm<Ui::IndependenceAtWorkScreen>) {}
