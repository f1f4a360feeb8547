#include "core/RatingModel.h"

#include <stdexcept>

ScaleKey CyclicKey(int scaleCount, int row) {
    const int s = scaleCount;
    return ScaleKey{{row, row + 2 * s, row + 4 * s}, {row + s, row + 3 * s, row + 5 * s}};
}

std::vector<RatingScale> CyclicScales(const std::vector<std::string_view>& labels) {
    std::vector<RatingScale> scales;
    const int s = static_cast<int>(labels.size());
    for (int row = 1; row <= s; ++row)
        scales.push_back({labels[static_cast<size_t>(row - 1)], CyclicKey(s, row)});
    return scales;
}

RatingSheet::RatingSheet(const RatingQuestionnaire& questionnaire)
    : questionnaire_(&questionnaire), ratings_(static_cast<size_t>(questionnaire.statementCount)) {}

int RatingSheet::pageOf(int statement) const {
    const auto& pages = questionnaire_->pages;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (statement >= pages[i].first && statement < pages[i].first + pages[i].count)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool RatingSheet::SetRating(int statement, int option) {
    if (resultShown_ || option < 0 || option > 5)
        return false;
    if (statement < 1 || statement > questionnaire_->statementCount)
        return false;
    if (pageOf(statement) != currentPage_)
        return false;
    ratings_[static_cast<size_t>(statement - 1)] = option;
    return true;
}

int RatingSheet::CountUnrated(int page) const {
    const RatingPage& p = questionnaire_->pages.at(static_cast<size_t>(page - 1));
    int unrated = 0;
    for (int n = p.first; n < p.first + p.count; ++n)
        unrated += ratings_[static_cast<size_t>(n - 1)].has_value() ? 0 : 1;
    return unrated;
}

LeaveOutcome RatingSheet::LeavePage() {
    if (resultShown_ || CountUnrated(currentPage_) > 0)
        return LeaveOutcome::Refused;
    if (currentPage_ < static_cast<int>(questionnaire_->pages.size())) {
        ++currentPage_;
        return LeaveOutcome::NextPage;
    }
    resultShown_ = true;
    return LeaveOutcome::ResultShown;
}

int RatingSheet::ScaleScore(int row) const {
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
