// The paged rating questionnaire: its fixed definition and the live state of one screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Statements, pages and scale rows are numbered from 1, as the screens number them.

// The statements whose ratings a scale adds and those it subtracts.
struct ScaleKey {
    std::vector<int> added;
    std::vector<int> subtracted;
};

// Every key follows one rule: with S scales of K statements each (N = K × S statements), row i
// takes statements i, i+S, i+2S, ... i+(K-1)S, adding the first, third, ... and subtracting the
// second, fourth, ..., so consecutive blocks of S statements alternate. With K = 6 a score lies
// between -15 and 15. A shape the rule cannot key (no scale, no statement, a row outside 1..S)
// throws std::invalid_argument.
ScaleKey CyclicKey(int scaleCount, int statementsPerScale, int row);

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

    int pageCount() const { return static_cast<int>(pages.size()); }
    const RatingPage& page(int number) const { return pages.at(static_cast<size_t>(number - 1)); }
    // The page that holds a statement, or 0 for a number outside every page.
    int pageOf(int statement) const;
};

// The four questionnaires of the "Перекрёсток" family.
const RatingQuestionnaire& SpheresOfWork();
const RatingQuestionnaire& MeansOfWork();
const RatingQuestionnaire& LevelsOfEducation();
const RatingQuestionnaire& IndependenceAtWork();

// Builds the scales of a questionnaire of `statementCount` statements from their labels and the
// cyclic key; the count must be a positive multiple of the number of labels
// (std::invalid_argument otherwise).
std::vector<RatingScale> CyclicScales(const std::vector<std::string_view>& labels,
                                      int statementCount);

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
    // The page's first statement without a rating, or 0 when it is complete.
    int FirstUnrated(int page) const;
    // The statement after this one on its page, or 0 after the page's last.
    int NextOnPage(int statement) const;
    int ScaleScore(int row) const;

    Rating rating(int statement) const { return ratings_.at(statement - 1); }
    int currentPage() const { return currentPage_; }
    bool resultShown() const { return resultShown_; }
    int pageOf(int statement) const { return questionnaire_->pageOf(statement); }

private:
    const RatingQuestionnaire* questionnaire_;
    std::vector<Rating> ratings_;
    int currentPage_ = 1;
    bool resultShown_ = false;
};

// Scores are written as plain decimal integers: "-3", "0", "12".
std::string ScoreText(int score);
