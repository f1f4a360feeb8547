// Random runs over the rating model: valid and refused moves mixed, visits broken off and
// resumed, with the invariants checked after every step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/RatingModel.h"

namespace {

constexpr int kRuns = 10000;

// The score of a row summed straight from the key's definition, not from ScaleKey.
int IndependentScore(const RatingSheet& sheet, int row) {
    const int s = static_cast<int>(sheet.questionnaire().scales.size());
    const int blocks = sheet.questionnaire().statementCount / s;
    int score = 0;
    for (int block = 0; block < blocks; ++block) {
        const int n = row + block * s;
        const int rating = sheet.rating(n).value_or(0);
        score += block % 2 == 0 ? rating : -rating;
    }
    return score;
}

void RandomRun(const RatingQuestionnaire& q, std::mt19937& random) {
    RatingSheet sheet(q);
    std::vector<Rating> mirror(static_cast<size_t>(q.statementCount));
    const int pages = static_cast<int>(q.pages.size());
    std::uniform_int_distribution<int> statement(1, q.statementCount);
    std::uniform_int_distribution<int> option(-1, 6);
    std::uniform_int_distribution<int> move(0, 99);
    int page = 1;
    while (!sheet.resultShown()) {
        const int roll = move(random);
        if (roll < 85) {
            // Mostly a statement of the current page, sometimes anywhere, sometimes a bad option.
            const RatingPage& p = q.pages[static_cast<size_t>(page - 1)];
            const int n =
                roll < 70 ? p.first + static_cast<int>(random() % static_cast<unsigned>(p.count))
                          : statement(random);
            const int o = roll < 80 ? static_cast<int>(random() % 6) : option(random);
            const bool onPage = n >= p.first && n < p.first + p.count;
            const bool valid = onPage && o >= 0 && o <= 5;
            ASSERT_EQ(sheet.SetRating(n, o), valid);
            if (valid)
                mirror[static_cast<size_t>(n - 1)] = o;
        } else if (roll < 97) {
            int unrated = 0;
            int first = 0;
            const RatingPage& p = q.pages[static_cast<size_t>(page - 1)];
            for (int n = p.first; n < p.first + p.count; ++n) {
                unrated += mirror[static_cast<size_t>(n - 1)] ? 0 : 1;
                if (!first && !mirror[static_cast<size_t>(n - 1)])
                    first = n;
            }
            ASSERT_EQ(sheet.CountUnrated(page), unrated);
            ASSERT_EQ(sheet.FirstUnrated(page), first);
            const LeaveOutcome outcome = sheet.LeavePage();
            if (unrated > 0) {
                ASSERT_EQ(outcome, LeaveOutcome::Refused);
            } else if (page < pages) {
                ASSERT_EQ(outcome, LeaveOutcome::NextPage);
                ++page;
            } else {
                ASSERT_EQ(outcome, LeaveOutcome::ResultShown);
            }
        }
        // The rest of the rolls stand for a visit broken off and resumed: the sheet lives on.
        ASSERT_EQ(sheet.currentPage(), page); // states only move forward, one page at a time
        for (int n = 1; n <= q.statementCount; n += 7)
            ASSERT_EQ(sheet.rating(n), mirror[static_cast<size_t>(n - 1)]);
    }
    for (int n = 1; n <= q.statementCount; ++n)
        ASSERT_EQ(sheet.rating(n), mirror[static_cast<size_t>(n - 1)]);
    for (int row = 1; row <= static_cast<int>(q.scales.size()); ++row) {
        const int score = sheet.ScaleScore(row);
        ASSERT_EQ(score, IndependentScore(sheet, row));
        ASSERT_GE(score, -15);
        ASSERT_LE(score, 15);
    }
    // The result is final: nothing moves any more.
    ASSERT_EQ(sheet.LeavePage(), LeaveOutcome::Refused);
    ASSERT_FALSE(sheet.SetRating(q.statementCount, 0));
}

class RatingRandomRuns : public ::testing::TestWithParam<const RatingQuestionnaire* (*)()> {};

TEST_P(RatingRandomRuns, InvariantsHoldInEveryRun) {
    const RatingQuestionnaire& q = *GetParam()();
    // A new seed every run; TEST_SEED replays a failed one.
    const char* fixed = std::getenv("TEST_SEED");
    const unsigned seed = fixed ? static_cast<unsigned>(std::stoul(fixed)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int run = 0; run < kRuns; ++run) {
        RandomRun(q, random);
        if (HasFatalFailure())
            FAIL() << "run " << run << " of seed " << seed;
    }
}

std::string QuestionnaireName(const ::testing::TestParamInfo<RatingRandomRuns::ParamType>& info) {
    static const char* const names[] = {"Spheres", "Means", "Education", "Independence"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(AllFour, RatingRandomRuns,
                         ::testing::Values(
                             +[] { return &SpheresOfWork(); }, +[] { return &MeansOfWork(); },
                             +[] { return &LevelsOfEducation(); },
                             +[] { return &IndependenceAtWork(); }),
                         QuestionnaireName);

} // namespace
