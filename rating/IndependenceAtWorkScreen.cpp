/*
 * Joins the shared rating screen to one questionnaire. A constant design pairs the set-up
 * functions of two forms with a table of pixel positions, and the factory passes it to a new
 * screen, whose constructor runs the pages form before the result form.
 */
#include "rating/IndependenceAtWorkScreen.h"

#include "ui_IndependenceAtWorkResult.h"
#include "ui_IndependenceAtWorkScreen.h"

namespace {

const RatingDesign& Design() {
    // Static because the screen keeps only pointers to the design and its layout. Per-page lists
    // need four entries, since at() throws beyond the end. The eleventh row sits at 570, not at
    // the pitch's 11 + 56 * 10 = 571.
    static const RatingDesign design{
        .setUpPages = SetUpPagesForm<Ui::IndependenceAtWorkScreen>,
        .setUpResult = SetUpResultForm<Ui::IndependenceAtWorkResult>,
        .layout =
            {
                .backgroundOffset = {-304, 0},
                .pages = {{8, 198, 1095, 579},
                          {8, 198, 1095, 623},
                          {8, 198, 1095, 623},
                          {8, 198, 1095, 579}},
                .eleventhRowTop = 570,
                .pageButton = {968, 827, 113, 46},
                .pageButtonWidths = {113, 111, 113, 113},
                .pageButtonFontPx = {19, 16, 16, 16},
                .grid = {192, 62, 737, 253},
                .gridColumnWidth = 600,
                // The return button joins the save button on its line
                // under the table; the window keeps 570 to 620 pixels.
                .resultReturnButton = QPoint(618, 503),
                .resultMaximumOuterHeight = 620,
                .resultMinimumOuterHeight = 570,
            },
    };
    return design;
}

} // namespace

RatingScreen* MakeIndependenceAtWorkScreen(QWidget* mainScreen) {
    return new RatingScreen(mainScreen, kIndependenceAtWork, IndependenceAtWork(), Design());
}
