// Random runs over the paired-choice models: valid and refused moves mixed, visits broken off and
// resumed, with the invariants checked after every step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <random>
#include <string>

#include "core/DeedModel.h"
#include "core/ValueModel.h"

namespace {

// Runs per test; each starts with new models but draws on the same generator.
constexpr int kRuns = 10000;

// A new seed every time; TEST_SEED replays a failed one.
unsigned Seed() {
    const char* fixed = std::getenv("TEST_SEED");
    // std::stoul throws when TEST_SEED does not begin with a number, which fails the test instead
    // of running with some other seed.
    return fixed ? static_cast<unsigned>(std::stoul(fixed)) : std::random_device{}();
}

// Gives 0 to below - 1; below must be positive, since the remainder by 0 is undefined.
int Roll(std::mt19937& random, int below) {
    return static_cast<int>(random() % static_cast<unsigned>(below));
}

// Runs one free-choice step to its end as the pop-up allows it: picks in random order, with
// refused attempts (other steps, a side taken already, positions outside the list) mixed in.
void RunStep(FreeChoice& choice, ValueRunState& run, std::mt19937& random) {
    const int step = choice.currentStep();
    const FreeChoiceStep& s = Step(step);
    const int entries = static_cast<int>(s.list.size());
    bool ended = false;
    while (!ended) {
        // A copy, not a reference, so it still holds the old tallies after the pick.
        const auto before = run.tallies.all();
        const int picksBefore = run.picks.value();
        const PickSide side = Roll(random, 2) ? PickSide::Left : PickSide::Right;
        const int kind = Roll(random, 10);
        // Another valid step number: step 2 gives 3, and the last step wraps round to 1.
        const int otherStep = 1 + (step % kStepCount);
        // Kind 0 aims up to two places past the last entry, where the first position outside the
        // list is entries itself.
        const int position = kind == 0 ? entries + Roll(random, 3) : Roll(random, entries);
        const int pickedStep = kind == 1 ? otherStep : step;
        // Worked out before the pick, because an accepted pick marks its side as taken and would
        // change the answer.
        const bool valid = kind != 0 && pickedStep == step && !choice.taken(side);
        const PickOutcome outcome = choice.Pick(pickedStep, side, position, run);
        ASSERT_EQ(outcome.accepted, valid);
        if (!valid) {
            ASSERT_EQ(run.tallies.all(), before); // a refused pick changes nothing
            ASSERT_EQ(run.picks.value(), picksBefore);
            continue;
        }
        ASSERT_EQ(run.picks.value(), picksBefore + 1);
        const int v = s.list[static_cast<size_t>(position)].value;
        ASSERT_EQ(outcome.value, v);
        // Left adds the step's amount to the value picked and Right takes the same amount away, so
        // a completed step leaves the sum of the tallies as it was. Values count from 1, the
        // copied array from 0.
        ASSERT_EQ(run.tallies[v] - before[static_cast<size_t>(v - 1)],
                  side == PickSide::Left ? s.amount : -s.amount);
        ended = outcome.stepEnded;
        if (ended) {
            ASSERT_EQ(run.picks.value(), 2 * step); // every step ends exactly on 2, 4, 6, 8, 10
        }
    }
    ASSERT_EQ(choice.currentStep(), step + 1);
}

// Plays one whole questionnaire: pairs are pressed, and whenever a press opens a free choice,
// RunStep completes it before the next pair. The tallies and the pick counter in run are shared by
// both models.
void ValueRun(std::mt19937& random) {
    ValueRunState run;
    PairSequence pairs;
    FreeChoice choice;
    run.picks.Increment(); // whatever the counter held before pair 10, pair 10 sets it to 0
    while (!choice.finished()) {
        const int roll = Roll(random, 100);
        if (roll < 5) {
            // Only the tallies start afresh; the answered pairs, the free-choice step and the pick
            // counter carry on from where they were.
            run.tallies.Reset(); // the screen left and opened again from the main menu
            ASSERT_EQ(run.tallies.Sum(), 150);
            continue;
        }
        const int enabled = pairs.enabledPair();
        // One roll in ten tries any pair, which may happen to be the enabled one, so acceptance is
        // judged by the pair and not by the roll.
        const int pair = roll < 90 ? enabled : 1 + Roll(random, kPairCount);
        const Side side = Roll(random, 2) ? Side::First : Side::Second;
        const auto before = run.tallies.all();
        const int answered = pairs.answered();
        const PressOutcome outcome = pairs.Press(pair, side, run);
        // Pair 0 means that no pair is enabled, so it must not count as a match.
        ASSERT_EQ(outcome.accepted, pair == enabled && enabled != 0);
        if (!outcome.accepted) {
            ASSERT_EQ(run.tallies.all(), before);
            ASSERT_EQ(pairs.answered(), answered);
            continue;
        }
        ASSERT_EQ(pairs.answered(), answered + 1); // only forward, one pair at a time
        const ValuePair& p = Pair(pair);
        const int winner = p.button(side).value;
        const int loser = p.button(Other(side)).value;
        // The chosen value gains a point and its rival loses one, which keeps the sum at 150.
        ASSERT_EQ(run.tallies[winner], before[static_cast<size_t>(winner - 1)] + 1);
        ASSERT_EQ(run.tallies[loser], before[static_cast<size_t>(loser - 1)] - 1);
        ASSERT_EQ(run.tallies.Sum(), 150);
        if (pair == 10) {
            ASSERT_EQ(run.picks.value(), 0);
        }
        // A free choice follows each tenth pair and also the very last pair.
        ASSERT_EQ(outcome.showsFreeChoice, pair % 10 == 0 || pair == kPairCount);
        if (outcome.showsFreeChoice) {
            RunStep(choice, run, random);
            // A failed ASSERT leaves only the function it stands in, so without this check the run
            // would go on with a half-finished step.
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_EQ(run.tallies.Sum(), 150);
        }
    }
    ASSERT_TRUE(pairs.finished());
    ASSERT_EQ(run.picks.value(), 10);
    const auto rows = ValueResultRows(run.tallies);
    for (int v = 1; v <= kValueCount; ++v)
        ASSERT_EQ(rows[static_cast<size_t>(v - 1)].score, std::to_string(run.tallies[v]));
}

// Plays one sheet to its end, mixing in deeds that may not be on show.
void DeedRun(std::mt19937& random) {
    DeedSheet sheet;
    while (!sheet.finished()) {
        const DeedTallies before = sheet.tallies();
        const int count = sheet.ChoiceCount();
        const DeedPair onShow = *sheet.PairOnShow();
        ASSERT_EQ(onShow, DeedPairSequence()[static_cast<size_t>(count)]);
        const int roll = Roll(random, 10);
        // Rolls 0 to 3 take the now deed, 4 to 7 the later one, and 8 or 9 any deed, which can
        // still be one of the pair.
        const int deed = roll < 4 ? onShow.now : roll < 8 ? onShow.later : Roll(random, kDeedCount);
        const bool valid = deed == onShow.now || deed == onShow.later;
        const ChoiceOutcome outcome = sheet.Choose(deed);
        if (!valid) {
            ASSERT_EQ(outcome, ChoiceOutcome::Refused);
            ASSERT_EQ(sheet.tallies(), before);
            ASSERT_EQ(sheet.ChoiceCount(), count);
            continue;
        }
        ASSERT_EQ(outcome,
                  count + 1 == kDeedPairCount ? ChoiceOutcome::Finished : ChoiceOutcome::NextPair);
        ASSERT_EQ(sheet.ChoiceCount(), count + 1);
        ASSERT_EQ(sheet.tally(deed), before[static_cast<size_t>(deed)] + 1);
        const int sum = std::accumulate(sheet.tallies().begin(), sheet.tallies().end(), 0);
        ASSERT_EQ(sum, sheet.ChoiceCount()); // counters add up to the choices made
        for (int tally : sheet.tallies()) {
            ASSERT_GE(tally, 0);
            ASSERT_LE(tally, 3);
        }
    }
    ASSERT_FALSE(sheet.PairOnShow());
    // Deed 0 is a real deed, so it is refused here only because the sheet is finished.
    ASSERT_EQ(sheet.Choose(0), ChoiceOutcome::Refused);
}

} // namespace

TEST(RandomRuns, HowAreYou) {
    const unsigned seed = Seed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeded once for all the runs, so a failure in run 500 comes back only by replaying the runs
    // before it from the same seed.
    std::mt19937 random(seed);
    for (int run = 0; run < kRuns; ++run) {
        ValueRun(random);
        if (HasFatalFailure())
            FAIL() << "run " << run << " of seed " << seed;
    }
}

TEST(RandomRuns, NowAndLater) {
    const unsigned seed = Seed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int run = 0; run < kRuns; ++run) {
        DeedRun(random);
        if (HasFatalFailure())
            FAIL() << "run " << run << " of seed " << seed;
    }
}
