#include "rating/LevelsOfEducationScreen.h"

#include "ui_LevelsOfEducationResult.h"
#include "ui_LevelsOfEducationScreen.h"

namespace {

const RatingDesign& Design() {
    static const RatingDesign design{
        .setUpPages = SetUpPagesForm<Ui::LevelsOfEducationScreen>,
        .setUpResult = SetUpResultForm<Ui::LevelsOfEducationResult>,
        .layout =
            {
                .backgroundOffset = {-792, -32},
                .pages = std::vector<QRect>(3, QRect(8, 187, 1095, 566)),
                .pageButton = {966, 770, 113, 41},
                .pageButtonFontPx = {19, 16, 16}, // "Результат" fits its button at 16 px
                .grid = {32, 76, 1047, 188},
                .gridColumnWidth = 880,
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

RatingScreen* MakeLevelsOfEducationScreen(QWidget* mainScreen) {
    return new RatingScreen(mainScreen, kLevelsOfEducation, LevelsOfEducation(), Design());
}
