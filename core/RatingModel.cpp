/*
 * Builds the scoring keys of a paged rating questionnaire and keeps the answers given to it.
 * CyclicScales turns a list of labels into scales through CyclicKey. RatingSheet then holds one
 * optional rating per statement, a current page and a flag for the result. SetRating fills ratings
 * on the current page, and LeavePage moves forward once nothing there is unrated, until the flag
 * closes the sheet to both. ScaleScore reads the same ratings through the keys.
 */
#include "core/RatingModel.h"

#include <stdexcept>
#include <string>

ScaleKey CyclicKey(int scaleCount, int statementsPerScale, int row) {
    if (scaleCount < 1 || statementsPerScale < 1 || row < 1 || row > scaleCount)
        throw std::invalid_argument("no cyclic key for row " + std::to_string(row) + " of " +
                                    std::to_string(scaleCount) + " scales of " +
                                    std::to_string(statementsPerScale) + " statements");
    ScaleKey key;
    // CyclicKey(5, 6, 2) visits 2, 7, 12, 17, 22, 27 and so adds 2, 12, 22 and subtracts 7, 17,
    // 27.
    for (int block = 0; block < statementsPerScale; ++block)
        (block % 2 == 0 ? key.added : key.subtracted).push_back(row + block * scaleCount);
    return key;
}

std::vector<RatingScale> CyclicScales(const std::vector<std::string_view>& labels,
                                      int statementCount) {
    const int s = static_cast<int>(labels.size());
    // Testing s first keeps the remainder from dividing by zero when there are no labels.
    if (s < 1 || statementCount < 1 || statementCount % s != 0)
        throw std::invalid_argument(std::to_string(statementCount) + " statements do not make " +
                                    std::to_string(s) + " scales of equal size");
    std::vector<RatingScale> scales;
    for (int row = 1; row <= s; ++row)
        scales.push_back(
            {labels[static_cast<size_t>(row - 1)], CyclicKey(s, statementCount / s, row)});
    return scales;
}

int RatingQuestionnaire::pageOf(int statement) const {
    for (int k = 1; k <= pageCount(); ++k) {
        const RatingPage& p = page(k);
        if (statement >= p.first && statement < p.first + p.count)
            return k;
    }
    return 0;
}

RatingSheet::RatingSheet(const RatingQuestionnaire& questionnaire)
    : questionnaire_(&questionnaire), ratings_(static_cast<size_t>(questionnaire.statementCount)) {}

bool RatingSheet::SetRating(int statement, int option) {
    if (resultShown_ || option < 0 || option > 5)
        return false;
    // The range test keeps the unchecked index below inside ratings_; option 0 is stored as an
    // answer, distinct from unanswered.
    if (statement < 1 || statement > questionnaire_->statementCount)
        return false;
    if (pageOf(statement) != currentPage_)
        return false;
    ratings_[static_cast<size_t>(statement - 1)] = option;
    return true;
}

int RatingSheet::CountUnrated(int page) const {
    const RatingPage& p = questionnaire_->page(page);
    int unrated = 0;
    // The page's range must lie within 1 to statementCount, since the index is unchecked here.
    for (int n = p.first; n < p.first + p.count; ++n)
        unrated += ratings_[static_cast<size_t>(n - 1)].has_value() ? 0 : 1;
    return unrated;
}

int RatingSheet::FirstUnrated(int page) const {
    const RatingPage& p = questionnaire_->page(page);
    for (int n = p.first; n < p.first + p.count; ++n) {
        if (!ratings_[static_cast<size_t>(n - 1)])
            return n;
    }
    return 0;
}

int RatingSheet::NextOnPage(int statement) const {
    const int page = pageOf(statement);
    if (page == 0)
        return 0;
    const RatingPage& p = questionnaire_->page(page);
    return statement + 1 < p.first + p.count ? statement + 1 : 0;
}

LeaveOutcome RatingSheet::LeavePage() {
    if (resultShown_ || CountUnrated(currentPage_) > 0)
        return LeaveOutcome::Refused;
    if (currentPage_ < questionnaire_->pageCount()) {
        ++currentPage_;
        return LeaveOutcome::NextPage;
    }
    // currentPage_ stays on the last page; from here on the flag makes SetRating and LeavePage
    // refuse.
    resultShown_ = true;
    return LeaveOutcome::ResultShown;
}

int RatingSheet::ScaleScore(int row) const {
    // A bad row throws std::out_of_range through at(). An unrated statement counts as 0, so a
    // score can be read before the sheet is complete.
    const ScaleKey& key = questionnaire_->scales.at(static_cast<size_t>(row - 1)).key;
    int score = 0;
    for (int n : key.added)
        score += ratings_.at(static_cast<size_t>(n - 1)).value_or(0);
    for (int n : key.subtracted)
        score -= ratings_.at(static_cast<size_t>(n - 1)).value_or(0);
    return score;
}

std::string ScoreText(int score) {
    return std::to_string(score);
}
