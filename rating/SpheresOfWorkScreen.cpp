/*
 * Makes the rating screen for spheres of work by handing the shared RatingScreen the
 * questionnaire's data and one table holding its two form set-up functions and its pixel layout.
 */
#include "rating/SpheresOfWorkScreen.h"

#include "ui_SpheresOfWorkResult.h"
#include "ui_SpheresOfWorkScreen.h"

namespace {

const RatingDesign& Design() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const RatingDesign design{
        .setUpPages = SetUpPagesForm<Ui::SpheresOfWorkScreen>,
        .setUpResult = SetUpResultForm<Ui::SpheresOfWorkResult>,
        .layout =
            {
                .backgroundOffset = {-801, 0},
                .pages = std::vector<QRect>(10, QRect(8, 234, 1095, 682)),
                .pageButton = {960, 933, 143, 41},
                .pageButtonFontPx = {19, 11, 11, 11, 11, 11, 11, 11, 11, 11},
                .grid = {8, 234, 1095, 655},
                .gridColumnWidth = 900,
            },
    };
    return design;
}

} // namespace

RatingScreen* MakeSpheresOfWorkScreen(QWidget* mainScreen) {
    return new RatingScreen(mainScreen, kSpheresOfWork, SpheresOfWork(), Design());
}
