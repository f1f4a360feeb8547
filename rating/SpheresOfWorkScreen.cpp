#include "rating/SpheresOfWorkScreen.h"

#include "ui_SpheresOfWorkScreen.h"

SpheresOfWorkScreen::SpheresOfWorkScreen(QWidget* mainScreen)
    : RatingScreen(mainScreen, kSpheresOfWork, SpheresOfWork(),
                   SetUpRatingForm<Ui::SpheresOfWorkScreen>) {}
