#include "rating/MeansOfWorkScreen.h"

#include "ui_MeansOfWorkResult.h"
#include "ui_MeansOfWorkScreen.h"

namespace {

const RatingDesign& Design() {
    static const RatingDesign design{
        .setUpPages = SetUpPagesForm<Ui::MeansOfWorkScreen>,
        .setUpResult = SetUpResultForm<Ui::MeansOfWorkResult>,
        .layout =
            {
                .backgroundOffset = {-672, -64},
                .pages = std::vector<QRect>(3, QRect(8, 187, 1095, 566)),
                .pageButton = {966, 770, 113, 41},
                .pageButtonFontPx = {19, 16, 16}, // "Результат" fits its button at 16 px
                .grid = {136, 84, 841, 188},
                .gridColumnWidth = 670,
                // The return button joins the save button on its line under the table, and the
                // window takes 570 pixels.
                .resultReturnButton = QPoint(618, 453),
                .resultMaximumOuterHeight = 570,
                .resultMinimumOuterHeight = 570,
            },
    };
    return design;
}

} // namespace

RatingScreen* MakeMeansOfWorkScreen(QWidget* mainScreen) {
    return new RatingScreen(mainScreen, kMeansOfWork, MeansOfWork(), Design());
}
