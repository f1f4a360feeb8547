#include <gtest/gtest.h>

#include "core/RatingModel.h"

namespace {

// Rates every statement of the current page with the same option and leaves it.
LeaveOutcome RateAndLeave(RatingSheet& sheet, int option) {
    const RatingPage& page =
        sheet.questionnaire().pages.at(static_cast<size_t>(sheet.currentPage() - 1));
    for (int n = page.first; n < page.first + page.count; ++n)
        EXPECT_TRUE(sheet.SetRating(n, option));
    return sheet.LeavePage();
}

} // namespace

TEST(CyclicKey, SpheresOfWorkMatchesTheKeyTable) {
    const auto& scales = SpheresOfWork().scales;
    ASSERT_EQ(scales.size(), 20u);
    for (int row = 1; row <= 20; ++row) {
        const ScaleKey& key = scales[static_cast<size_t>(row - 1)].key;
        EXPECT_EQ(key.added, (std::array<int, 3>{row, row + 40, row + 80})) << row;
        EXPECT_EQ(key.subtracted, (std::array<int, 3>{row + 20, row + 60, row + 100})) << row;
    }
    EXPECT_EQ(scales[0].label, "Живая природа (растения, микроорганизмы, животные)");
    EXPECT_EQ(scales[19].label, "Тунеядство");
}

// Every statement of each questionnaire counts for exactly one scale, and pages cover 1..N.
TEST(CyclicKey, EveryQuestionnaireKeysEachStatementOnce) {
    for (const RatingQuestionnaire* q :
         {&SpheresOfWork(), &MeansOfWork(), &LevelsOfEducation(), &IndependenceAtWork()}) {
        SCOPED_TRACE(q->heading);
        const int n = q->statementCount;
        ASSERT_EQ(n, 6 * static_cast<int>(q->scales.size()));
        std::vector<int> uses(static_cast<size_t>(n) + 1, 0);
        for (const RatingScale& s : q->scales) {
            for (int a : s.key.added)
                ++uses.at(static_cast<size_t>(a));
            for (int b : s.key.subtracted)
                ++uses.at(static_cast<size_t>(b));
        }
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(uses[static_cast<size_t>(i)], 1) << "statement " << i;
        int next = 1;
        for (const RatingPage& p : q->pages) {
            EXPECT_EQ(p.first, next);
            next += p.count;
        }
        EXPECT_EQ(next, n + 1);
        EXPECT_EQ(q->pages.back().caption, "Результат");
        EXPECT_EQ(q->layout.pages.size(), q->pages.size());
    }
}

struct ScoreCase {
    const char* name;
    int (*option)(int statement); // rating of each statement
    int row;
    int expected;
};

TEST(ScaleScore, SpheresOfWorkFixtures) {
    const ScoreCase cases[] = {
        {"all 0", [](int) { return 0; }, 7, 0},
        {"all 5", [](int) { return 5; }, 1, 0},
        {"all 3", [](int) { return 3; }, 20, 0},
        {"added 5, subtracted 0", [](int n) { return ((n - 1) / 20) % 2 == 0 ? 5 : 0; }, 13, 15},
        {"added 0, subtracted 5", [](int n) { return ((n - 1) / 20) % 2 == 0 ? 0 : 5; }, 2, -15},
        {"worked example: row 20",
         [](int n) {
             if (n == 20 || n == 60 || n == 100)
                 return 5;
             return (n == 40 || n == 80 || n == 120) ? 1 : 0;
         },
         20, 12},
        {"one added statement on page 9", [](int n) { return n == 101 ? 4 : 0; }, 1, -4},
    };
    for (const ScoreCase& c : cases) {
        RatingSheet sheet(SpheresOfWork());
        for (int page = 1; page <= 10; ++page) {
            const RatingPage& p = SpheresOfWork().pages[static_cast<size_t>(page - 1)];
            for (int n = p.first; n < p.first + p.count; ++n)
                ASSERT_TRUE(sheet.SetRating(n, c.option(n)));
            ASSERT_EQ(sheet.LeavePage(),
                      page < 10 ? LeaveOutcome::NextPage : LeaveOutcome::ResultShown);
        }
        EXPECT_EQ(sheet.ScaleScore(c.row), c.expected) << c.name;
        EXPECT_EQ(ScoreText(sheet.ScaleScore(c.row)), std::to_string(c.expected)) << c.name;
    }
}

TEST(CountUnrated, CountsOnlyTheGivenPage) {
    RatingSheet sheet(SpheresOfWork());
    EXPECT_EQ(sheet.CountUnrated(1), 12);
    EXPECT_TRUE(sheet.SetRating(1, 0)); // "0" is an answer like any other
    EXPECT_TRUE(sheet.SetRating(12, 5));
    EXPECT_EQ(sheet.CountUnrated(1), 10);
    EXPECT_EQ(sheet.CountUnrated(2), 12);
}

TEST(LeavePage, OutcomesAndRefusals) {
    RatingSheet sheet(MeansOfWork());
    // An incomplete page is refused, every time, and nothing changes.
    for (int n = 1; n <= 9; ++n)
        sheet.SetRating(n, 2);
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(sheet.LeavePage(), LeaveOutcome::Refused);
        EXPECT_EQ(sheet.currentPage(), 1);
        EXPECT_EQ(sheet.rating(9), 2);
    }
    sheet.SetRating(10, 0);
    EXPECT_EQ(sheet.LeavePage(), LeaveOutcome::NextPage);
    EXPECT_EQ(sheet.currentPage(), 2);
    // A left page can no longer be changed, nor can a later one before its turn.
    EXPECT_FALSE(sheet.SetRating(1, 5));
    EXPECT_EQ(sheet.rating(1), 2);
    EXPECT_FALSE(sheet.SetRating(21, 5));
    EXPECT_FALSE(sheet.SetRating(11, 6));
    EXPECT_FALSE(sheet.SetRating(11, -1));
    EXPECT_EQ(RateAndLeave(sheet, 1), LeaveOutcome::NextPage);
    EXPECT_EQ(RateAndLeave(sheet, 1), LeaveOutcome::ResultShown);
    EXPECT_TRUE(sheet.resultShown());
    // The result is final.
    EXPECT_EQ(sheet.LeavePage(), LeaveOutcome::Refused);
    EXPECT_FALSE(sheet.SetRating(25, 3));
}

TEST(SetRating, LastChoiceCountsOnce) {
    RatingSheet sheet(MeansOfWork());
    for (int option : {5, 0, 3, 1, 4})
        ASSERT_TRUE(sheet.SetRating(1, option));
    for (int n = 2; n <= 10; ++n)
        sheet.SetRating(n, 0);
    EXPECT_EQ(sheet.rating(1), 4);
    EXPECT_EQ(sheet.CountUnrated(1), 0);
    EXPECT_EQ(sheet.ScaleScore(1), 4);
}

// Rows of the short questionnaires' key tables, as printed for their readers.
TEST(CyclicKey, ShortQuestionnairesKeyTables) {
    struct Row {
        const RatingQuestionnaire& (*questionnaire)();
        int row;
        std::array<int, 3> added;
        std::array<int, 3> subtracted;
        const char* label;
    };
    const Row rows[] = {
        {MeansOfWork, 1, {1, 11, 21}, {6, 16, 26}, "Ручные и простые средства труда"},
        {MeansOfWork, 5, {5, 15, 25}, {10, 20, 30}, "Организационно-лидерские средства труда"},
        {LevelsOfEducation,
         3,
         {3, 13, 23},
         {8, 18, 28},
         "Получение среднего профессионального образования (служащие,  специалисты среднего "
         "звена)"},
        {LevelsOfEducation, 5, {5, 15, 25}, {10, 20, 30}, "Получение учёной степени, звания"},
        {IndependenceAtWork,
         1,
         {1, 15, 29},
         {8, 22, 36},
         "Деструктивная конфликтность на работе (склочность, хамство)"},
        {IndependenceAtWork, 7, {7, 21, 35}, {14, 28, 42}, "Уникальный работник («гений»)"},
    };
    for (const Row& r : rows) {
        const RatingScale& scale = r.questionnaire().scales.at(static_cast<size_t>(r.row - 1));
        EXPECT_EQ(scale.key.added, r.added) << r.label;
        EXPECT_EQ(scale.key.subtracted, r.subtracted) << r.label;
        EXPECT_EQ(scale.label, r.label);
    }
    EXPECT_EQ(MeansOfWork().headerCell,
              "Внутренние и внешние средства труда(с помощью чего осуществляется труд)");
    EXPECT_EQ(IndependenceAtWork().pages.front().caption, "Далее");
}
