#include "rating/MeansOfWorkScreen.h"

#include "ui_MeansOfWorkScreen.h"

MeansOfWorkScreen::MeansOfWorkScreen(QWidget* mainScreen)
    : RatingScreen(mainScreen, kMeansOfWork, MeansOfWork(),
                   SetUpRatingForm<Ui::MeansOfWorkScreen>) {}
