// Where a rating screen puts what it builds in code, in pixels of its client area, and what its
// result step changes. The controls of its forms and the window's size are in the forms.
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

struct RatingLayout {
    QPoint backgroundOffset{};  // of the background picture's corner
    std::vector<QRect> pages{}; // the panel of each page
    int eleventhRowTop = 0;     // where the eleventh row departs from the 56-pixel pitch
    QRect pageButton{};
    std::vector<int> pageButtonWidths{}; // per page, where one differs from pageButton's width
    std::vector<int> pageButtonFontPx{}; // per page
    QRect grid{};
    int gridColumnWidth = 0;

    // The result step: where the return button moves to, and the window's height limits (outer
    // heights, frame included, as the window manager counts them); none or zero: no change.
    std::optional<QPoint> resultReturnButton{};
    int resultMaximumOuterHeight = 0;
    int resultMinimumOuterHeight = 0;
};
