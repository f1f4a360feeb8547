/*
 * Tests the rating model: how statements are keyed to scales, how pages are filled in and left,
 * and how scores come out. CyclicKey deals the statements out to the scales in blocks, alternately
 * added and subtracted, and CyclicScales does this for a whole questionnaire. A RatingSheet takes
 * ratings from 0 to 5 for its current page only, and LeavePage moves on once that page is
 * complete. ScaleScore then sums a row's added ratings and takes off the subtracted ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/RatingModel.h"

namespace {

// Rates every statement of the current page with the same option and leaves it.
LeaveOutcome RateAndLeave(RatingSheet& sheet, int option) {
    // Pages are numbered from 1 but stored from 0. The page is looked up before LeavePage, which
    // moves the sheet on.
    const RatingPage& page =
        sheet.questionnaire().pages.at(static_cast<size_t>(sheet.currentPage() - 1));
    for (int n = page.first; n < page.first + page.count; ++n)
        EXPECT_TRUE(sheet.SetRating(n, option));
    // With the whole page rated, this gives NextPage, or ResultShown on the last page.
    return sheet.LeavePage();
}

} // namespace

TEST(CyclicKey, SpheresOfWorkMatchesTheKeyTable) {
    const auto& scales = SpheresOfWork().scales;
    ASSERT_EQ(scales.size(), 20u);
    for (int row = 1; row <= 20; ++row) {
        // With 20 scales a row returns every 20 statements with its sign turned: row 1 adds 1, 41
        // and 81 and subtracts 21, 61 and 101.
        const ScaleKey& key = scales[static_cast<size_t>(row - 1)].key;
        EXPECT_EQ(key.added, (std::vector<int>{row, row + 40, row + 80})) << row;
        EXPECT_EQ(key.subtracted, (std::vector<int>{row + 20, row + 60, row + 100})) << row;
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
        for (const RatingScale& s : q->scales) {
            // Three added and three subtracted statements, rated 0 to 5, keep every score between
            // -15 and 15.
            EXPECT_EQ(s.key.added.size(), 3u) << s.label;
            EXPECT_EQ(s.key.subtracted.size(), 3u) << s.label;
        }
        // One place more than there are statements, so that statement numbers serve as indexes;
        // place 0 stays unused. A key beyond the last statement makes at() throw.
        std::vector<int> uses(static_cast<size_t>(n) + 1, 0);
        for (const RatingScale& s : q->scales) {
            for (int a : s.key.added)
                ++uses.at(static_cast<size_t>(a));
            for (int b : s.key.subtracted)
                ++uses.at(static_cast<size_t>(b));
        }
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(uses[static_cast<size_t>(i)], 1) << "statement " << i;
        // Each page must begin where the one before it ended, with no gap or overlap. Pages of 10,
        // 11, 11 and 10 begin at 1, 11, 22 and 33, and next ends at 43, one past the last
        // statement.
        int next = 1;
        for (const RatingPage& p : q->pages) {
            EXPECT_EQ(p.first, next);
            next += p.count;
        }
        EXPECT_EQ(next, n + 1);
        EXPECT_EQ(q->pages.back().caption, "Результат");
    }
}

// The rule over shapes other than the four questionnaires': any number of scales and of statements
// per scale, blocks of S statements alternately added and subtracted.
TEST(CyclicKey, KeysEveryShapeTheRuleAllows) {
    // The number of scales, the statements per scale and the row asked for, then the key expected
    // of them.
    struct Shape {
        int scales;
        int perScale;
        int row;
        std::vector<int> added;
        std::vector<int> subtracted;
    };
    // For 7 scales, row 1 meets statements 1, 8, 15, 22, 29 and 36, added and subtracted in turn.
    // An odd number per scale leaves one more added than subtracted, and a single statement per
    // scale leaves nothing to subtract.
    const Shape shapes[] = {
        {2, 3, 1, {1, 5}, {3}},
        {2, 3, 2, {2, 6}, {4}},
        {5, 6, 5, {5, 15, 25}, {10, 20, 30}},
        {7, 6, 1, {1, 15, 29}, {8, 22, 36}},
        {3, 2, 3, {3}, {6}},
        {1, 4, 1, {1, 3}, {2, 4}},
        {4, 1, 2, {2}, {}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.scales << " x " << s.perScale << ", row " << s.row);
        const ScaleKey key = CyclicKey(s.scales, s.perScale, s.row);
        EXPECT_EQ(key.added, s.added);
        EXPECT_EQ(key.subtracted, s.subtracted);
    }
    // Whole questionnaires of each shape: every statement in exactly one scale, with the sign of
    // its block.
    for (const auto& [scales, statements] : {std::pair{2, 6}, {3, 6}, {1, 5}, {6, 6}, {20, 120}}) {
        SCOPED_TRACE(testing::Message() << statements << " statements, " << scales << " scales");
        // The labels may all be alike, since only the keys are checked here.
        const std::vector<std::string_view> labels(static_cast<size_t>(scales), "scale");
        const std::vector<RatingScale> keyed = CyclicScales(labels, statements);
        ASSERT_EQ(keyed.size(), static_cast<size_t>(scales));
        // Gathers +1 for each time a statement is added and -1 for each time it is subtracted. One
        // left out stays at 0, and one keyed twice ends at 2, 0 or -2, so neither can pass for a
        // single use.
        std::vector<int> sign(static_cast<size_t>(statements) + 1, 0);
        for (size_t row = 0; row < keyed.size(); ++row) {
            for (int n : keyed[row].key.added) {
                // Statement 45 of 120 with 20 scales: 44 % 20 is 4, the index of row 5.
                EXPECT_EQ((n - 1) % scales, static_cast<int>(row)) << n;
                sign.at(static_cast<size_t>(n)) += 1;
            }
            for (int n : keyed[row].key.subtracted) {
                EXPECT_EQ((n - 1) % scales, static_cast<int>(row)) << n;
                sign.at(static_cast<size_t>(n)) -= 1;
            }
        }
        // The block decides the sign: for statement 45, 44 / 20 is 2, an even block, so it is
        // added, while statement 25 lies in block 1 and is subtracted.
        for (int n = 1; n <= statements; ++n)
            EXPECT_EQ(sign[static_cast<size_t>(n)], ((n - 1) / scales) % 2 == 0 ? 1 : -1) << n;
    }
}

TEST(CyclicKey, RefusesShapesTheRuleCannotKey) {
    const std::vector<std::string_view> two{"first", "second"};
    EXPECT_THROW(CyclicScales(two, 7), std::invalid_argument);  // blocks of unequal size
    EXPECT_THROW(CyclicScales(two, 1), std::invalid_argument);  // fewer statements than scales
    EXPECT_THROW(CyclicScales(two, 0), std::invalid_argument);  // no statement
    EXPECT_THROW(CyclicScales(two, -6), std::invalid_argument); // no statement
    EXPECT_THROW(CyclicScales({}, 6), std::invalid_argument);   // no scale
    // In turn: a row below 1, a row above the number of scales, no scales, no statements per
    // scale, and a negative number of scales.
    for (const auto& [scales, perScale, row] :
         {std::tuple{2, 3, 0}, {2, 3, 3}, {0, 3, 1}, {2, 0, 1}, {-1, 3, 1}})
        EXPECT_THROW(CyclicKey(scales, perScale, row), std::invalid_argument)
            << scales << " x " << perScale << ", row " << row;
}

// A questionnaire of two scales of three statements on one page, scored by the general key.
TEST(ScaleScore, TwoScalesOfThreeStatements) {
    RatingQuestionnaire q;
    // Set before the scales, which are keyed from it. The first scale adds 1 and 5 and subtracts
    // 3; the second adds 2 and 6 and subtracts 4.
    q.statementCount = 6;
    q.pages = {{1, 6, "Результат"}};
    q.scales = CyclicScales({"first", "second"}, q.statementCount);
    const struct {
        std::vector<int> options; // statements 1 to 6
        int first;
        int second;
    } cases[] = {
        {{5, 5, 5, 5, 5, 5}, 5, 5},  // 5 + 5 - 5 each
        {{5, 0, 0, 0, 5, 0}, 10, 0}, // both added statements of the first
        {{0, 0, 0, 4, 0, 0}, 0, -4}, // the subtracted statement of the second
        {{1, 2, 3, 4, 5, 0}, 3, -2}, // 1 + 5 - 3 and 2 + 0 - 4
    };
    for (const auto& c : cases) {
        RatingSheet sheet(q);
        for (int n = 1; n <= 6; ++n)
            ASSERT_TRUE(sheet.SetRating(n, c.options[static_cast<size_t>(n - 1)]));
        // The only page is also the last, so leaving it leads straight to the result.
        ASSERT_EQ(sheet.LeavePage(), LeaveOutcome::ResultShown);
        EXPECT_EQ(sheet.ScaleScore(1), c.first);
        EXPECT_EQ(sheet.ScaleScore(2), c.second);
    }
}

// Pages of unequal length: where the next statement of a page is, and its first one unrated.
TEST(Pages, NextOnPageAndFirstUnrated) {
    RatingSheet sheet(IndependenceAtWork()); // pages of 10, 11, 11 and 10
    // Each statement with the one expected after it. 0 means there is none: the last statement of
    // a page does not lead on to the next page, and numbers outside 1 to 42 belong to no page.
    const std::pair<int, int> next[] = {{1, 2},  {9, 10},  {10, 0},  {11, 12}, {20, 21}, {21, 0},
                                        {32, 0}, {33, 34}, {41, 42}, {42, 0},  {0, 0},   {43, 0}};
    for (const auto& [statement, after] : next)
        EXPECT_EQ(sheet.NextOnPage(statement), after) << statement;
    // Pages 1 and 2 hold 21 statements, so 22 opens page 3; a number past the last statement gives
    // page 0.
    EXPECT_EQ(sheet.questionnaire().pageOf(22), 3);
    EXPECT_EQ(sheet.questionnaire().pageOf(43), 0);

    EXPECT_EQ(sheet.FirstUnrated(1), 1);
    // Leaves a gap at 3, which must be found although 4 after it is rated.
    for (int n : {1, 2, 4})
        ASSERT_TRUE(sheet.SetRating(n, 0));
    EXPECT_EQ(sheet.FirstUnrated(1), 3);
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(sheet.SetRating(n, 1));
    EXPECT_EQ(sheet.FirstUnrated(1), 0);
    // A later page can be asked about while the sheet is still on page 1.
    EXPECT_EQ(sheet.FirstUnrated(2), 11);
}

// One way of filling in the whole questionnaire, with the score expected in one row. The rule is a
// plain function pointer, so the lambdas given for it cannot capture anything.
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
             // Row 20 adds these three, 15 in all, and subtracts the three rated 1 below, which
             // leaves 12.
             if (n == 20 || n == 60 || n == 100)
                 return 5;
             return (n == 40 || n == 80 || n == 120) ? 1 : 0;
         },
         20, 12},
        {"one added statement on page 9", [](int n) { return n == 101 ? 4 : 0; }, 1, -4},
    };
    for (const ScoreCase& c : cases) {
        RatingSheet sheet(SpheresOfWork());
        // The pages must be filled in and left in order, because the sheet refuses ratings for any
        // page but the current one.
        for (int page = 1; page <= 10; ++page) {
            const RatingPage& p = SpheresOfWork().pages[static_cast<size_t>(page - 1)];
            for (int n = p.first; n < p.first + p.count; ++n)
                ASSERT_TRUE(sheet.SetRating(n, c.option(n)));
            ASSERT_EQ(sheet.LeavePage(),
                      page < 10 ? LeaveOutcome::NextPage : LeaveOutcome::ResultShown);
        }
        EXPECT_EQ(sheet.ScaleScore(c.row), c.expected) << c.name;
        // The text is the plain decimal number: a minus sign when negative, no plus sign when
        // positive.
        EXPECT_EQ(ScoreText(sheet.ScaleScore(c.row)), std::to_string(c.expected)) << c.name;
    }
}

TEST(CountUnrated, CountsOnlyTheGivenPage) {
    RatingSheet sheet(SpheresOfWork());
    EXPECT_EQ(sheet.CountUnrated(1), 12);
    EXPECT_TRUE(sheet.SetRating(1, 0)); // "0" is an answer like any other
    EXPECT_TRUE(sheet.SetRating(12, 5));
    // Two of the twelve are rated, the one with 0 included; page 2 keeps its full count.
    EXPECT_EQ(sheet.CountUnrated(1), 10);
    EXPECT_EQ(sheet.CountUnrated(2), 12);
}

TEST(LeavePage, OutcomesAndRefusals) {
    RatingSheet sheet(MeansOfWork());
    // An incomplete page is refused, every time, and nothing changes.
    for (int n = 1; n <= 9; ++n)
        sheet.SetRating(n, 2);
    // Pressing again must not get past the incomplete page or lose the ratings already given.
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(sheet.LeavePage(), LeaveOutcome::Refused);
        EXPECT_EQ(sheet.currentPage(), 1);
        EXPECT_EQ(sheet.rating(9), 2);
    }
    // Completes the page with a 0, which is a rating and not a missing answer.
    sheet.SetRating(10, 0);
    EXPECT_EQ(sheet.LeavePage(), LeaveOutcome::NextPage);
    EXPECT_EQ(sheet.currentPage(), 2);
    // A left page can no longer be changed, nor can a later one before its turn.
    EXPECT_FALSE(sheet.SetRating(1, 5));
    EXPECT_EQ(sheet.rating(1), 2);
    // Statement 21 is on page 3 while page 2 is current.
    EXPECT_FALSE(sheet.SetRating(21, 5));
    // Statement 11 is on the current page, so here it is the option alone, just outside 0 to 5,
    // that is refused.
    EXPECT_FALSE(sheet.SetRating(11, 6));
    EXPECT_FALSE(sheet.SetRating(11, -1));
    EXPECT_EQ(RateAndLeave(sheet, 1), LeaveOutcome::NextPage);
    EXPECT_EQ(RateAndLeave(sheet, 1), LeaveOutcome::ResultShown);
    EXPECT_TRUE(sheet.resultShown());
    // The result is final.
    EXPECT_EQ(sheet.LeavePage(), LeaveOutcome::Refused);
    // Statement 25 is on the last page, which closes as well once the result is shown.
    EXPECT_FALSE(sheet.SetRating(25, 3));
}

TEST(SetRating, LastChoiceCountsOnce) {
    RatingSheet sheet(MeansOfWork());
    // Each rating replaces the one before it, even a 0 in between, so only the final 4 remains.
    for (int option : {5, 0, 3, 1, 4})
        ASSERT_TRUE(sheet.SetRating(1, option));
    for (int n = 2; n <= 10; ++n)
        sheet.SetRating(n, 0);
    EXPECT_EQ(sheet.rating(1), 4);
    EXPECT_EQ(sheet.CountUnrated(1), 0);
    // Row 1 adds statement 1 and subtracts statement 6, rated 0. Its other statements lie on later
    // pages and are still unrated, so they add nothing.
    EXPECT_EQ(sheet.ScaleScore(1), 4);
}

// Rows of the short questionnaires' key tables, as printed for their readers.
TEST(CyclicKey, ShortQuestionnairesKeyTables) {
    struct Row {
        // A function rather than the questionnaire itself; the loop calls it for each row.
        const RatingQuestionnaire& (*questionnaire)();
        int row;
        std::vector<int> added;
        std::vector<int> subtracted;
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
        // Labels are compared character by character, the two spaces after «служащие,» included,
        // so changing the spacing in the data fails the test.
        EXPECT_EQ(scale.label, r.label);
    }
    EXPECT_EQ(MeansOfWork().headerCell,
              "Внутренние и внешние средства труда(с помощью чего осуществляется труд)");
    // An earlier page is captioned differently from the last one, which reads «Результат».
    EXPECT_EQ(IndependenceAtWork().pages.front().caption, "Далее");
}
