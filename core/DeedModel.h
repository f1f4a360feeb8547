// "Опросник-шутка «Сейчас и потом»": the twenty deeds, the fixed sequence of thirty pairs, the
// tallies of the choices and the rule by which a chosen deed counts as realised.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class DeedSide { Now, Later };

// Deeds are numbered 0 to 19: N1 to N10, then L1 to L10. That is the order of the tallies and of
// the result's bars.
inline constexpr int kDeedCount = 20;
inline constexpr int kDeedsPerSide = 10;
inline constexpr int kDeedPairCount = 30;
// Every deed is offered this many times, so no tally can go above it.
inline constexpr int kOffersPerDeed = 3;

struct Deed {
    std::string_view code; // "N1" ... "L10"
    DeedSide side;
    std::string_view line1; // the two caption lines of its card
    std::string_view line2;
    std::string_view label;  // its label in the result
    std::string_view label2; // the second line of that label, empty for a one-line label
};

const std::array<Deed, kDeedCount>& Deeds();
inline const Deed& DeedAt(int deed) {
    return Deeds().at(static_cast<size_t>(deed));
}

// The deed Nk or Lk, k from 1 to 10.
constexpr int NowDeed(int k) {
    return k - 1;
}
constexpr int LaterDeed(int k) {
    return kDeedsPerSide + k - 1;
}
constexpr int DeedOf(DeedSide side, int k) {
    return side == DeedSide::Now ? NowDeed(k) : LaterDeed(k);
}

struct DeedPair {
    int now;   // the deed on the left card
    int later; // the deed on the right card
    int deed(DeedSide side) const { return side == DeedSide::Now ? now : later; }
    bool operator==(const DeedPair&) const = default;
};

// The thirty pairs in the order they are offered, the same for every user.
const std::array<DeedPair, kDeedPairCount>& DeedPairSequence();

// How many times each deed has been chosen.
using DeedTallies = std::array<int, kDeedCount>;

enum class ChoiceOutcome { Refused, NextPair, Finished };

// The live state of the questionnaire, kept for the whole run of the program: it moves only
// forward, and nothing in it is ever reset.
class DeedSheet {
public:
    // Counts a deed of the pair on show and moves on to the next pair; the thirtieth choice
    // finishes the questionnaire. A deed that is not on show is refused and changes nothing.
    ChoiceOutcome Choose(int deed);

    // While ChoiceCount is c, pair c + 1 is on show.
    int ChoiceCount() const { return choiceCount_; }
    const DeedTallies& tallies() const { return tallies_; }
    int tally(int deed) const { return tallies_.at(static_cast<size_t>(deed)); }
    bool finished() const { return choiceCount_ == kDeedPairCount; }
    // The pair on show, none once the questionnaire is finished.
    std::optional<DeedPair> PairOnShow() const;

private:
    DeedTallies tallies_{};
    int choiceCount_ = 0;
};

enum class DeedBarColour { Green, Yellow };

// A now deed is realised when chosen at least once, a later deed only when chosen every time it
// was offered.
bool IsRealised(int deed, int tally);
// The result bar stays green for every now deed and for a realised later deed; a later deed that
// falls short shows yellow, empty or not.
DeedBarColour ResultBarColour(int deed, int tally);
