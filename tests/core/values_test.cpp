/*
 * Checks the tables of a paired-choice questionnaire and plays whole runs of it without screens. A
 * press in PairSequence moves the tallies in the shared ValueRunState and reports when a pop-up
 * step is due; FreeChoice then takes one left and one right pick for that step, changing the same
 * state. Fifteen tallies start at 10, so their sum is 150 whenever no step is half done, and the
 * run helper checks this after each move. Pairs must be pressed in order and picks must name the
 * current step, otherwise they are refused. The remaining tests fix the tables, the refusals, the
 * pick counter and the result rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/ValueModel.h"

namespace {

using Tallies = std::array<std::int32_t, kValueCount>;

// One run of the questionnaire without screens: the shared state, the pairs and the pop-up.
struct Playthrough {
    // Both models below receive this state by argument on each call, so a test can read or reset
    // it between moves without touching their progress.
    ValueRunState state;
    PairSequence pairs;
    FreeChoice choice;

    // List positions of a step's left and right pick; both first entries unless told.
    std::function<std::pair<int, int>(int step)> positions = [](int) { return std::pair{0, 0}; };
    // Changes only which side is picked first; the positions still belong to left and right.
    bool rightFirst = false;

    // 150 after every press and every pick pair; in between, off by the step's amount.
    void Check(const char* what, int n, int off = 0) const {
        EXPECT_EQ(state.tallies.Sum(), 150 + off) << what << " " << n;
    }

    // The left pick adds the step's amount and the right one takes it away, so the sum is off
    // between the two: in step 3, by +2 after a left first pick or by -2 after a right one. The
    // second pick must bring it back to 150 and end the step. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void PickStep(int step) {
        const auto [left, right] = positions(step);
        const PickSide firstSide = rightFirst ? PickSide::Right : PickSide::Left;
        const PickSide secondSide = rightFirst ? PickSide::Left : PickSide::Right;
        const PickOutcome first =
            choice.Pick(step, firstSide, firstSide == PickSide::Left ? left : right, state);
        ASSERT_TRUE(first.accepted) << step;
        EXPECT_FALSE(first.stepEnded) << step;
        const int amount = Step(step).amount;
        Check("first pick of step", step, firstSide == PickSide::Left ? amount : -amount);
        const PickOutcome second =
            choice.Pick(step, secondSide, secondSide == PickSide::Left ? left : right, state);
        ASSERT_TRUE(second.accepted) << step;
        EXPECT_TRUE(second.stepEnded) << step;
        EXPECT_EQ(second.lastStep, step == kStepCount);
        Check("second pick of step", step);
    }

    // Answers pairs up to `last` on one side, doing each pop-up step as it comes.
    void Answer(int last, Side side) {
        // Counting from what is already answered lets a test call this again to go further:
        // Answer(9) and then Answer(10) presses just pair 10. Because due steps are done here as
        // well, a test that needs an open step stops one pair earlier and presses the last pair
        // itself.
        while (pairs.answered() < last) {
            const PressOutcome outcome = pairs.Press(pairs.enabledPair(), side, state);
            ASSERT_TRUE(outcome.accepted);
            Check("after pair", outcome.pair);
            if (outcome.showsFreeChoice)
                PickStep(choice.currentStep());
        }
    }
};

} // namespace

TEST(ValueTables, PairSequenceFollowsItsLayoutAndBalance) {
    EXPECT_EQ(ValueLabel(1), "Автомобиль");
    EXPECT_EQ(ValueLabel(3), "Отдых на заграничных курортах");
    EXPECT_EQ(ValueLabel(12), "Вас безумно любят");
    EXPECT_EQ(ValueLabel(15), "Опасные приключения");

    std::map<int, int> occurrences;
    // Holds each pair as smaller and larger value, so the same two values in swapped order count
    // as a repeat.
    std::set<std::pair<int, int>> seen;
    std::vector<int> withBohemia;
    std::vector<int> withTrailingBlank;
    for (int k = 1; k <= kPairCount; ++k) {
        const ValuePair& p = ValuePairSequence()[static_cast<size_t>(k - 1)];
        SCOPED_TRACE(k);
        EXPECT_EQ(p.number, k);
        // Pair(k) has to return the table's own entry, not an equal copy; k counts from 1 and the
        // table from 0.
        EXPECT_EQ(&Pair(k), &p);
        // With ten pairs to a panel, pair 10 gives 9 / 10 + 1 = 1, pair 11 gives 2, and pair 45
        // falls on panel 5.
        EXPECT_EQ(p.panel, (k - 1) / kPairsPerPanel + 1);
        EXPECT_NE(p.first.value, p.second.value);
        EXPECT_TRUE(seen.insert(std::minmax(p.first.value, p.second.value)).second)
            << "two pairs hold the same two values";
        for (const PairButton* b : {&p.first, &p.second}) {
            EXPECT_GE(b->value, 1);
            EXPECT_LE(b->value, kValueCount);
            ++occurrences[b->value];
            if (b->caption.find("богема") != std::string_view::npos) {
                withBohemia.push_back(k);
                // Button captions keep straight quotes around the word, while the pop-up lists are
                // checked further down to have none.
                EXPECT_NE(b->caption.find("\"богема\")"), std::string_view::npos);
            }
            // Buttons are numbered through the whole sequence, 2k - 1 for the first of pair k and
            // 2k for the second. So 18 is the second button of pair 9 and 25 the first of pair 13.
            if (b->caption.ends_with(' '))
                withTrailingBlank.push_back(2 * k - (b == &p.first ? 1 : 0));
            // This wording differs from the label of value 12, "Вас безумно любят", but must still
            // count for it.
            if (b->caption == "Вас страстно любят") {
                EXPECT_EQ(b->value, 12);
            }
        }
    }
    // 5 + 7 + 13 * 6 = 90, the two buttons of 45 pairs. The uneven counts belong to the table, so
    // values 1 and 13 cannot move as far through presses as each other.
    for (int v = 1; v <= kValueCount; ++v)
        EXPECT_EQ(occurrences[v], v == 1 ? 5 : v == 13 ? 7 : 6) << "value " << v;
    EXPECT_EQ(withBohemia, (std::vector<int>{7, 10, 20, 23}));
    EXPECT_EQ(withTrailingBlank, (std::vector<int>{18, 25}));
    EXPECT_EQ(Pair(23).first.caption, "Друзья артисты (музыканты, литераторы, \"богема\")");
    EXPECT_EQ(Pair(23).second.caption, "Вера в бога (очищение души)");
    EXPECT_EQ(Pair(9).second.caption, "Опасные приключения ");
}

// Each position goes through its own step's table, never taken as a value number.
TEST(FreeChoiceSteps, PositionsTranslateThroughEachStepsOwnTable) {
    struct Case {
        int afterPair;
        int amount;
        int memo;
        std::vector<int> values; // by position
    };
    // Lists skip values that their panel does not show, so position and value drift apart: in step
    // 2 position 5 is value 13, not 6, because 6 and 9 are absent. Step 5 is not in value order at
    // all.
    const Case cases[kStepCount] = {
        {10, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}},
        {20, 1, 1, {1, 2, 3, 4, 5, 13, 7, 8, 10, 11, 12, 14, 15}},
        {30, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {40, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {45, 3, 3, {4, 3, 5, 10, 8, 13, 6, 11, 15, 9}},
    };
    for (int s = 1; s <= kStepCount; ++s) {
        SCOPED_TRACE(s);
        const Case& c = cases[s - 1];
        const FreeChoiceStep& step = Step(s);
        EXPECT_EQ(step.number, s);
        EXPECT_EQ(step.afterPair, c.afterPair);
        EXPECT_EQ(step.amount, c.amount);
        EXPECT_EQ(step.memo, c.memo);
        // Two picks a step, counted from the first step: 2 after step 1, 10 after step 5.
        EXPECT_EQ(step.closingCount(), 2 * s);
        EXPECT_EQ(step.amountText(PickSide::Left), std::string("+") += std::to_string(c.amount));
        EXPECT_EQ(step.amountText(PickSide::Right), std::string("-") += std::to_string(c.amount));
        ASSERT_EQ(step.list.size(), c.values.size());

        // The list holds exactly the values of the panel just finished.
        std::set<int> panelValues;
        // Collected from the pairs themselves, so a change to a panel that is not carried into its
        // list fails here.
        for (const ValuePair& p : ValuePairSequence())
            if (p.panel == s)
                panelValues.insert({p.first.value, p.second.value});
        std::set<int> listValues;
        for (const PickEntry& e : step.list) {
            listValues.insert(e.value);
            EXPECT_EQ(e.text.find('"'), std::string_view::npos) << e.text;
        }
        EXPECT_EQ(listValues, panelValues);

        for (size_t position = 0; position < c.values.size(); ++position) {
            EXPECT_EQ(step.list[position].value, c.values[position]) << "position " << position;
            // Through the model: bring a run to step s and pick this position on the left.
            Playthrough run;
            // Each position needs a fresh run, since a pick changes the state and uses up its
            // side. Answer stops one pair short and the press is made directly; had Answer made
            // it, the step would already be over.
            run.Answer(c.afterPair - 1, Side::First);
            run.pairs.Press(c.afterPair, Side::First, run.state);
            const Tallies before = run.state.tallies.all();
            const PickOutcome outcome =
                run.choice.Pick(s, PickSide::Left, static_cast<int>(position), run.state);
            ASSERT_TRUE(outcome.accepted);
            EXPECT_EQ(outcome.value, c.values[position]);
            Tallies expected = before;
            // Only the picked value may change. In step 5 position 0 is value 4, so element 3 of
            // the array grows by 3 and the other fourteen stay.
            expected[static_cast<size_t>(c.values[position] - 1)] += c.amount;
            EXPECT_EQ(run.state.tallies.all(), expected) << "position " << position;
        }
    }
    EXPECT_EQ(Step(1).list[3].text, "Друзья-артисты (музыканты, литераторы, «богема»)");
    EXPECT_EQ(Step(2).list[5].text, "Вы сами влюблены");
    EXPECT_EQ(Step(3).list[1].text, "Коттедж с бассейном ");
    EXPECT_EQ(Step(4).list[14].text, "Опасные приключения");
    // Step 5 lists the last panel's first buttons from top to bottom, then its second buttons.
    for (int row = 1; row <= kPairCount - (kPanelCount - 1) * kPairsPerPanel; ++row) {
        const ValuePair& p = Pair(40 + row);
        EXPECT_EQ(Step(5).list[static_cast<size_t>(row - 1)].text, p.first.caption);
        EXPECT_EQ(Step(5).list[static_cast<size_t>(row + 4)].text, p.second.caption);
    }
}

TEST(ValueRun, PressingOneSideOfEveryPairWithFirstEntriesEverywhere) {
    struct Case {
        Side side;
        Tallies expected;
    };
    // Picking the first entry on both sides adds and takes the same amount from one value, so only
    // the presses remain. Swapping the side mirrors each tally around 10: value 1 ends at 15 or 5,
    // value 15 at 4 or 16, and the two rows add up to 20 for each value.
    const Case cases[] = {
        {Side::First, {15, 16, 16, 14, 16, 8, 8, 12, 8, 8, 6, 8, 5, 6, 4}},
        {Side::Second, {5, 4, 4, 6, 4, 12, 12, 8, 12, 12, 14, 12, 15, 14, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side == Side::First ? "first buttons" : "second buttons");
        Playthrough run;
        run.Answer(kPairCount, c.side);
        EXPECT_EQ(run.state.tallies.all(), c.expected);
        EXPECT_TRUE(run.pairs.finished());
        EXPECT_TRUE(run.choice.finished());
        // Five steps with two picks each.
        EXPECT_EQ(run.state.picks.value(), 10);

        // Rows come in value order, not sorted by score, so row r - 1 belongs to value r.
        const auto rows = ValueResultRows(run.state.tallies);
        for (int r = 1; r <= kValueCount; ++r) {
            EXPECT_EQ(rows[static_cast<size_t>(r - 1)].label,
                      ValueLabels()[static_cast<size_t>(r - 1)]);
            EXPECT_EQ(rows[static_cast<size_t>(r - 1)].score,
                      std::to_string(c.expected[static_cast<size_t>(r - 1)]));
        }
    }
}

TEST(ValueRun, PickOrderDoesNotChangeTheTallies) {
    // Different, non-first entries on the two sides of every step.
    const auto positions = [](int step) { return std::pair{step + 1, step + 4}; };
    Playthrough leftFirst;
    leftFirst.positions = positions;
    leftFirst.Answer(kPairCount, Side::First);
    Playthrough rightFirst;
    rightFirst.positions = positions;
    rightFirst.rightFirst = true;
    rightFirst.Answer(kPairCount, Side::First);
    EXPECT_EQ(leftFirst.state.tallies.all(), rightFirst.state.tallies.all());
    // The positions were used: the first entries everywhere end elsewhere.
    Playthrough firstEntries;
    // Without this comparison the test would also pass if the positions were ignored and both runs
    // used the first entries.
    firstEntries.Answer(kPairCount, Side::First);
    EXPECT_NE(leftFirst.state.tallies.all(), firstEntries.state.tallies.all());
}

TEST(ValueRun, EachSideOfAStepIsAcceptedOnce) {
    Playthrough run;
    run.Answer(kPairsPerPanel - 1, Side::First);
    // Pressed directly so that step 1 stays open with neither side taken.
    ASSERT_TRUE(run.pairs.Press(kPairsPerPanel, Side::First, run.state).showsFreeChoice);
    const Tallies before = run.state.tallies.all();

    EXPECT_FALSE(run.choice.Pick(2, PickSide::Left, 0, run.state).accepted) << "not its turn";
    // Step 1 has 14 entries, so 13 is the last valid position.
    EXPECT_FALSE(run.choice.Pick(1, PickSide::Left, 14, run.state).accepted) << "outside the list";
    EXPECT_FALSE(run.choice.Pick(1, PickSide::Left, -1, run.state).accepted);
    // A refused pick must not be counted, or the counter would no longer tell how many sides have
    // been filled.
    EXPECT_EQ(run.state.picks.value(), 0);

    const PickOutcome right = run.choice.Pick(1, PickSide::Right, 7, run.state);
    EXPECT_TRUE(right.accepted);
    EXPECT_FALSE(right.stepEnded);
    EXPECT_TRUE(run.choice.taken(PickSide::Right));
    EXPECT_FALSE(run.choice.Pick(1, PickSide::Right, 0, run.state).accepted) << "taken";
    EXPECT_EQ(run.state.picks.value(), 1);

    // Position 7 is value 8 on both sides, so this pick gives back what the right one took.
    const PickOutcome left = run.choice.Pick(1, PickSide::Left, 7, run.state);
    EXPECT_TRUE(left.accepted);
    EXPECT_TRUE(left.stepEnded);
    EXPECT_EQ(run.choice.currentStep(), 2);
    // The taken marks belong to the current step and are cleared when the next one begins.
    EXPECT_FALSE(run.choice.taken(PickSide::Left));
    EXPECT_FALSE(run.choice.Pick(1, PickSide::Left, 0, run.state).accepted) << "step over";
    // The same value on both sides gains and loses the same amount.
    EXPECT_EQ(run.state.tallies.all(), before);
}

TEST(ValueRun, LastStepMovesByThree) {
    Playthrough run;
    // In step 5 position 4 is value 8 and position 9 is value 9; the earlier steps use first
    // entries, which cancel out.
    run.positions = [](int step) { return step == 5 ? std::pair{4, 9} : std::pair{0, 0}; };
    run.Answer(kPairCount - 1, Side::First);
    ASSERT_TRUE(run.pairs.Press(kPairCount, Side::First, run.state).showsFreeChoice);
    const Tallies before = run.state.tallies.all();
    run.PickStep(5);
    // The tallies are indexed by value number from 1, but the array from all() starts at 0, so
    // tallies[8] and before[7] are the same value.
    EXPECT_EQ(run.state.tallies[8], before[7] + 3) << "Здоровье";
    EXPECT_EQ(run.state.tallies[9], before[8] - 3) << "Красота";
}

TEST(ValueRun, VasStrastnoLyubyatMovesValue12) {
    Playthrough run;
    run.Answer(12, Side::First);
    std::int32_t before = run.state.tallies[12];
    // Checking the caption first ties the press to this wording; if the table were rearranged, the
    // test would stop here and not count some other button.
    ASSERT_EQ(Pair(13).second.caption, "Вас страстно любят");
    ASSERT_TRUE(run.pairs.Press(13, Side::Second, run.state).accepted);
    EXPECT_EQ(run.state.tallies[12], before + 1);

    run.Answer(29, Side::First);
    before = run.state.tallies[12];
    ASSERT_EQ(Pair(30).first.caption, "Вас страстно любят");
    // Pair 30 ends the third panel, so this direct press also opens step 3, which the pick at the
    // end of the test needs.
    ASSERT_TRUE(run.pairs.Press(30, Side::First, run.state).accepted);
    EXPECT_EQ(run.state.tallies[12], before + 1);

    // Step 3's list writes it the same way.
    const auto& list = Step(3).list;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [](const PickEntry& e) { return e.text == "Вас страстно любят"; });
    ASSERT_NE(at, list.end());
    before = run.state.tallies[12];
    // The position comes from the search, because Pick expects a place in the list and not a value
    // number. Step 3 moves by 2, hence the different gain.
    ASSERT_TRUE(run.choice.Pick(3, PickSide::Left, static_cast<int>(at - list.begin()), run.state)
                    .accepted);
    EXPECT_EQ(run.state.tallies[12], before + 2);
}

// No pop-up pick is made in this test, and the pair after a panel's end is accepted all the same:
// the sequence itself does not wait for the free choice.
TEST(PairSequence, OnlyTheEnabledPairReactsAndPanelsHandOver) {
    ValueRunState state;
    PairSequence pairs;
    EXPECT_EQ(pairs.enabledPair(), 1);
    EXPECT_EQ(pairs.visiblePanel(), 1);
    EXPECT_FALSE(pairs.Press(2, Side::First, state).accepted);
    EXPECT_FALSE(pairs.Press(0, Side::First, state).accepted);
    EXPECT_EQ(state.tallies.all(), ValueTallies{}.all());
    EXPECT_EQ(pairs.answered(), 0);

    for (int k = 1; k <= kPairCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(pairs.Press(k + 1, Side::Second, state).accepted);
        const PressOutcome outcome = pairs.Press(k, Side::Second, state);
        ASSERT_TRUE(outcome.accepted);
        EXPECT_FALSE(pairs.Press(k, Side::Second, state).accepted) << "answered already";
        EXPECT_EQ(pairs.answered(), k);
        // Pair 20 reports panel 2 finished and panel 3 next. Pair 45 ends the run without a
        // hand-over, so both panel numbers are 0, yet it still calls for a free choice and panel 5
        // stays visible.
        const bool handOver = k % 10 == 0;
        EXPECT_EQ(outcome.finishedPanel, handOver ? k / 10 : 0);
        EXPECT_EQ(outcome.nextPanel, handOver ? k / 10 + 1 : 0);
        EXPECT_EQ(outcome.showsFreeChoice, handOver || k == kPairCount);
        EXPECT_EQ(pairs.visiblePanel(), k == kPairCount ? 5 : k / 10 + 1);
    }
    // Zero means that no pair is left to press.
    EXPECT_EQ(pairs.enabledPair(), 0);
    EXPECT_FALSE(pairs.Press(kPairCount, Side::First, state).accepted);
}

TEST(PairSequence, OnlyPair10ZeroesThePickCounter) {
    Playthrough run;
    // A count left over from before shows when the zeroing happens: 7 survives pair 9, pair 10
    // clears it and step 1 brings it to 2, and pair 20 lets it grow to 4.
    for (int i = 0; i < 7; ++i)
        run.state.picks.Increment();
    run.Answer(9, Side::First);
    EXPECT_EQ(run.state.picks.value(), 7);
    run.Answer(10, Side::First); // and step 1's two picks
    EXPECT_EQ(run.state.picks.value(), 2);
    run.Answer(20, Side::First);
    EXPECT_EQ(run.state.picks.value(), 4);
}

TEST(ValueRun, ReopeningResetsTalliesButNotTheSequence) {
    Playthrough run;
    run.positions = [](int) { return std::pair{3, 8}; };
    run.Answer(12, Side::Second);
    ASSERT_NE(run.state.tallies.all(), ValueTallies{}.all());

    // Only the tallies go back to 10. The answered pairs, the current step and the pick count
    // carry on, as they must to agree with one another.
    run.state.tallies.Reset(); // the main menu opens the screen again
    EXPECT_EQ(run.state.tallies.all(), ValueTallies{}.all());
    EXPECT_EQ(run.state.tallies[1], 10);
    EXPECT_EQ(run.pairs.answered(), 12);
    EXPECT_EQ(run.pairs.enabledPair(), 13);
    EXPECT_EQ(run.pairs.visiblePanel(), 2);
    EXPECT_EQ(run.state.picks.value(), 2);
    EXPECT_EQ(run.choice.currentStep(), 2);

    // The choices since the opening count from 10, and the steps stay in line with the panels.
    run.Answer(kPairCount, Side::Second);
    EXPECT_TRUE(run.choice.finished());
    // Two picks came before the reset and eight after it.
    EXPECT_EQ(run.state.picks.value(), 10);
}

TEST(ValueResult, ScoresArePlainIntegers) {
    // Tallies start at 10 and may fall below zero: 10 - 13 = -3, 10 - 10 = 0, 10 + 23 = 33. Value
    // 12 is left alone and shows the starting 10.
    ValueTallies tallies;
    tallies.Add(15, -13);
    tallies.Add(1, -10);
    tallies.Add(2, 23);
    const auto rows = ValueResultRows(tallies);
    EXPECT_EQ(rows[14].label, "Опасные приключения");
    EXPECT_EQ(rows[14].score, "-3");
    EXPECT_EQ(rows[0].score, "0");
    EXPECT_EQ(rows[1].score, "33");
    EXPECT_EQ(rows[11].label, "Вас безумно любят");
    EXPECT_EQ(rows[11].score, "10");
}
