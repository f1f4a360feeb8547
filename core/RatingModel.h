// The paged rating questionnaire: its fixed definition and the live state of one screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Statements, pages and scale rows are numbered from 1, as the screens number them.

// The three statements a scale adds and the three it subtracts.
struct ScaleKey {
    std::array<int, 3> added;
    std::array<int, 3> subtracted;
};

// Every key follows one rule: with S scales, row i adds i, i+2S, i+4S and subtracts
// i+S, i+3S, i+5S, so consecutive blocks of S statements alternate.
ScaleKey CyclicKey(int scaleCount, int row);

struct RatingStatement {
    int number;
    std::string_view text;
};

struct RatingPage {
    int first; // number of its first statement
    int count;
    std::string_view caption; // the caption of the button that leaves it
};

struct RatingScale {
    std::string_view label;
    ScaleKey key;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Places and sizes of what a rating screen builds in code, in pixels of its client area; its fixed
// controls and its size are in its form (UnitN.ui).
struct RatingLayout {
    PixelPoint backgroundOffset;
    std::vector<PixelRect> pages; // one per page
    int eleventhRowTop = 0;       // where the eleventh row departs from the 56-pixel pitch
    PixelRect pageButton;
    std::vector<int> pageButtonWidths; // per page, where one differs from pageButton.width
    std::vector<int> pageButtonFontPx; // per page
    PixelRect grid;
    int gridColumnWidth = 0;
};

// What the result step changes besides the common steps: button moves and window height limits
// (outer heights, frame included, as the window manager counts them). Zero means "no change".
struct RatingResultLayout {
    std::optional<PixelPoint> returnButton;
    std::optional<PixelPoint> saveButton;
    int maximumOuterHeight = 0;
    int minimumOuterHeight = 0;
};

struct RatingQuestionnaire {
    std::string_view heading;
    std::string_view resultHeading;
    std::string_view questionLine; // empty when the questionnaire has none
    std::string_view headerCell;
    std::string_view scoreHeader;
    std::string_view contentFolder; // texts/<folder>/{instruction,statements,interpretation}.txt
    int statementCount = 0;
    std::vector<RatingPage> pages;
    std::vector<RatingScale> scales;
    RatingLayout layout;
    RatingResultLayout resultLayout;
};

// The four questionnaires of the "Перекрёсток" family.
const RatingQuestionnaire& SpheresOfWork();
const RatingQuestionnaire& MeansOfWork();
const RatingQuestionnaire& LevelsOfEducation();
const RatingQuestionnaire& IndependenceAtWork();

// Builds the scales of a questionnaire from its labels and the cyclic key.
std::vector<RatingScale> CyclicScales(const std::vector<std::string_view>& labels);

// An answer 0 to 5, or unanswered.
using Rating = std::optional<int>;

enum class LeaveOutcome { Refused, NextPage, ResultShown };

// The live state of one questionnaire screen, kept for the whole run.
class RatingSheet {
public:
    explicit RatingSheet(const RatingQuestionnaire& questionnaire);

    const RatingQuestionnaire& questionnaire() const { return *questionnaire_; }

    // Records an option for a statement of the current page; anything else is refused.
    bool SetRating(int statement, int option);
    // Leaves the current page when it is complete: the next page, or the result on the last one.
    LeaveOutcome LeavePage();
    int CountUnrated(int page) const;
    int ScaleScore(int row) const;

    Rating rating(int statement) const { return ratings_.at(statement - 1); }
    int currentPage() const { return currentPage_; }
    bool resultShown() const { return resultShown_; }
    int pageOf(int statement) const;

private:
    const RatingQuestionnaire* questionnaire_;
    std::vector<Rating> ratings_;
    int currentPage_ = 1;
    bool resultShown_ = false;
};

// Scores are written as plain decimal integers: "-3", "0", "12".
std::string ScoreText(int score);
