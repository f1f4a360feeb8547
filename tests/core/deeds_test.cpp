/*
 * Tests the choice between a now deed and a later deed, from the fixed sequence of pairs to the
 * colours of the result bars. A DeedSheet shows one pair at a time; Choose adds one to the chosen
 * deed's tally and moves on, or refuses and changes nothing. Tests that need a finished sheet get
 * it from Walk, which answers the pairs in order by a rule given for each pair number.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>

#include "core/DeedModel.h"

namespace {

enum class Pick { Left, Right };

// Walks the whole sequence, choosing by the pick of each pair (1-based).
template <class PickOf> DeedSheet Walk(PickOf pickOf) {
    DeedSheet sheet;
    for (int n = 1; n <= kDeedPairCount; ++n) {
        // Dereferenced unchecked: before the last choice there is still a pair on show, and only a
        // finished sheet returns an empty optional.
        const DeedPair pair = *sheet.PairOnShow();
        const ChoiceOutcome outcome = sheet.Choose(pickOf(n) == Pick::Left ? pair.now : pair.later);
        // Only the last choice may report Finished; any earlier one must announce another pair.
        EXPECT_EQ(outcome, n < kDeedPairCount ? ChoiceOutcome::NextPair : ChoiceOutcome::Finished);
    }
    return sheet;
}

} // namespace

TEST(DeedTable, NowDeedsThenLaterDeeds) {
    for (int k = 1; k <= kDeedsPerSide; ++k) {
        EXPECT_EQ(DeedAt(NowDeed(k)).side, DeedSide::Now);
        EXPECT_EQ(DeedAt(NowDeed(k)).code, "N" + std::to_string(k));
        // DeedOf must agree with NowDeed and LaterDeed, so that a side and a 1-based place lead to
        // the same deed by either way.
        EXPECT_EQ(DeedOf(DeedSide::Now, k), NowDeed(k));
        EXPECT_EQ(DeedAt(LaterDeed(k)).side, DeedSide::Later);
        EXPECT_EQ(DeedAt(LaterDeed(k)).code, "L" + std::to_string(k));
        EXPECT_EQ(DeedOf(DeedSide::Later, k), LaterDeed(k));
    }
}

TEST(DeedPairSequence, OffersEveryDeedThreeTimesNeverTwiceInARow) {
    const auto& pairs = DeedPairSequence();
    std::array<int, kDeedCount> offers{};
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(DeedAt(pairs[i].now).side, DeedSide::Now);
        EXPECT_EQ(DeedAt(pairs[i].later).side, DeedSide::Later);
        // Deeds are numbered from 0 across both sides, so the number serves directly as the index.
        ++offers[static_cast<size_t>(pairs[i].now)];
        ++offers[static_cast<size_t>(pairs[i].later)];
        // Neither deed of a pair may stand in the pair before it, on either side.
        if (i > 0) {
            for (int deed : {pairs[i].now, pairs[i].later}) {
                EXPECT_NE(deed, pairs[i - 1].now);
                EXPECT_NE(deed, pairs[i - 1].later);
            }
        }
    }
    for (int deed = 0; deed < kDeedCount; ++deed)
        EXPECT_EQ(offers[static_cast<size_t>(deed)], kOffersPerDeed) << DeedAt(deed).code;
    // The irregular places of the later side.
    EXPECT_EQ(pairs[10].later, LaterDeed(2));
    // Indexes are one below the pair numbers: these are pairs 11 and 20, which with pair 2 make up
    // the three offers of L2.
    EXPECT_EQ(pairs[19].later, LaterDeed(2));
    EXPECT_EQ(pairs[22].later, LaterDeed(10));
    EXPECT_EQ(pairs[27].later, LaterDeed(10));
    EXPECT_EQ(pairs[29], (DeedPair{NowDeed(10), LaterDeed(7)}));
}

TEST(DeedSheet, OneSideAllTheWayFillsThatSideOnly) {
    struct Case {
        Pick pick;
        int now;
        int later;
    };
    for (const Case c : {Case{Pick::Left, 3, 0}, Case{Pick::Right, 0, 3}}) {
        // Each deed is offered three times, so one side chosen throughout gives 3 to all its deeds
        // and 0 to the other side's.
        const DeedSheet sheet = Walk([&](int) { return c.pick; });
        EXPECT_TRUE(sheet.finished());
        EXPECT_EQ(sheet.ChoiceCount(), kDeedPairCount);
        for (int k = 1; k <= kDeedsPerSide; ++k) {
            EXPECT_EQ(sheet.tally(NowDeed(k)), c.now) << k;
            EXPECT_EQ(sheet.tally(LaterDeed(k)), c.later) << k;
        }
    }
}

// Whatever is chosen, the pairs come in their fixed order and the tallies stay in range.
TEST(DeedSheet, RandomRunsFollowTheSequenceAndSumToThirty) {
    // Fixed seeds, so a failing run can be repeated as it was.
    for (unsigned seed : {1u, 7u, 42u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        DeedSheet sheet;
        for (int c = 0; c < kDeedPairCount; ++c) {
            ASSERT_EQ(sheet.ChoiceCount(), c);
            const DeedPair pair = *sheet.PairOnShow();
            // The pair on show depends only on how many choices were made, not on which deeds were
            // chosen.
            ASSERT_EQ(pair, DeedPairSequence()[static_cast<size_t>(c)]);
            sheet.Choose(random() % 2 ? pair.now : pair.later);
        }
        EXPECT_FALSE(sheet.PairOnShow().has_value());
        const DeedTallies& t = sheet.tallies();
        EXPECT_EQ(std::accumulate(t.begin(), t.end(), 0), kDeedPairCount);
        for (int tally : t) {
            EXPECT_GE(tally, 0);
            EXPECT_LE(tally, kOffersPerDeed);
        }
    }
}

TEST(DeedSheet, CountsChoicesNotOffers) {
    // N3 is offered in pairs 3, 13 and 23; L10 is its partner in pair 23.
    const DeedSheet sheet = Walk([](int n) { return n == 23 ? Pick::Right : Pick::Left; });
    // N3 wins pairs 3 and 13 but loses pair 23, so 2 of its 3 offers count.
    EXPECT_EQ(sheet.tally(NowDeed(3)), 2);
    EXPECT_EQ(sheet.tally(LaterDeed(10)), 1);
}

TEST(DeedSheet, RefusesADeedNotOnShow) {
    DeedSheet sheet;
    sheet.Choose(NowDeed(1)); // pair 2: N2 and L2
    const DeedTallies before = sheet.tallies();
    // One deed of the pair already answered, others that are not in pair 2, and the two numbers
    // just outside the valid range.
    for (int deed : {NowDeed(1), LaterDeed(1), NowDeed(3), LaterDeed(10), -1, kDeedCount}) {
        EXPECT_EQ(sheet.Choose(deed), ChoiceOutcome::Refused) << deed;
        EXPECT_EQ(sheet.ChoiceCount(), 1);
        EXPECT_EQ(sheet.tallies(), before);
    }
    DeedSheet done = Walk([](int) { return Pick::Left; });
    // N10 and L7 are the last pair, and even they are refused once the sheet is finished.
    EXPECT_EQ(done.Choose(NowDeed(10)), ChoiceOutcome::Refused);
    EXPECT_EQ(done.Choose(LaterDeed(7)), ChoiceOutcome::Refused);
    EXPECT_EQ(done.ChoiceCount(), kDeedPairCount);
    EXPECT_EQ(done.tally(NowDeed(10)), 3);
}

TEST(RealisedDeeds, NowOnceLaterEveryTime) {
    struct Case {
        int deed;
        int tally;
        bool realised;
        DeedBarColour colour;
    };
    // A now deed is realised from its first choice and its bar is green even at 0. A later deed
    // needs all 3 of its offers: at 2 it is still unrealised and yellow, at 3 realised and green.
    const Case cases[] = {
        {NowDeed(1), 0, false, DeedBarColour::Green},
        {NowDeed(1), 1, true, DeedBarColour::Green},
        {NowDeed(10), 3, true, DeedBarColour::Green},
        {LaterDeed(1), 0, false, DeedBarColour::Yellow},
        {LaterDeed(5), 1, false, DeedBarColour::Yellow},
        {LaterDeed(5), 2, false, DeedBarColour::Yellow},
        {LaterDeed(10), 3, true, DeedBarColour::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DeedAt(c.deed).code) + " " + std::to_string(c.tally));
        EXPECT_EQ(IsRealised(c.deed, c.tally), c.realised);
        EXPECT_EQ(ResultBarColour(c.deed, c.tally), c.colour);
    }
}
