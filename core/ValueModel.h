// "Опросник-шутка «Как поживаешь?»": fifteen life values met in 45 fixed pairs, five free-choice
// steps between the panels of pairs, and the result table. Every rule and table, without widgets.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Values are numbered 1 to 15, pairs 1 to 45, panels 1 to 5, steps 1 to 5, as the screens number
// them.
inline constexpr int kValueCount = 15;
inline constexpr int kPairCount = 45;
inline constexpr int kPairsPerPanel = 10;
inline constexpr int kPanelCount = 5;
inline constexpr int kStepCount = 5;
inline constexpr std::int32_t kStartTally = 10;

// The fifteen tallies of a run: one array that lives outside both screens.
class ValueTallies {
public:
    ValueTallies() { Reset(); }
    // Every tally back to 10, as the main menu does each time it opens the questionnaire.
    void Reset();
    std::int32_t operator[](int value) const { return tallies_.at(Index(value)); }
    void Add(int value, std::int32_t amount) { tallies_.at(Index(value)) += amount; }
    std::int32_t Sum() const;
    const std::array<std::int32_t, kValueCount>& all() const { return tallies_; }

private:
    static std::size_t Index(int value) { return static_cast<std::size_t>(value - 1); }
    std::array<std::int32_t, kValueCount> tallies_;
};

// Counts the "Выбрать" presses across the steps of a run; set to 0 only when pair 10 is answered.
class PickCounter {
public:
    std::int32_t value() const { return count_; }
    void Reset() { count_ = 0; }
    std::int32_t Increment() { return ++count_; }

private:
    std::int32_t count_ = 0;
};

// The state that outlives both screens for the whole run of the program.
struct ValueRunState {
    ValueTallies tallies;
    PickCounter picks;
};

// The label of each value as the result table writes it.
const std::array<std::string_view, kValueCount>& ValueLabels();
std::string_view ValueLabel(int value);

enum class Side { First, Second };
constexpr Side Other(Side side) {
    return side == Side::First ? Side::Second : Side::First;
}

struct PairButton {
    std::string_view caption; // shown exactly, trailing blanks included
    int value;
};

struct ValuePair {
    int number;
    int panel; // ten pairs a panel, the last one five
    PairButton first;
    PairButton second;

    const PairButton& button(Side side) const { return side == Side::First ? first : second; }
};

// The 45 pairs in their fixed order.
const std::array<ValuePair, kPairCount>& ValuePairSequence();
const ValuePair& Pair(int number);

struct PressOutcome {
    bool accepted = false;
    int pair = 0;
    int finishedPanel = 0; // the panel handed over after this press, 0 when none
    int nextPanel = 0;
    bool showsFreeChoice = false; // the pop-up follows this press
};

// The progress through the pairs: n pairs answered, 0 to 45. Only pair n + 1 can be pressed.
class PairSequence {
public:
    int answered() const { return answered_; }
    bool finished() const { return answered_ == kPairCount; }
    // Pair n + 1, or 0 when every pair is answered.
    int enabledPair() const { return finished() ? 0 : answered_ + 1; }
    // The panel of pair n + 1, the last panel once every pair is answered.
    int visiblePanel() const;

    // Presses one button of a pair: the pressed value gains 1 and the other loses 1. Refused
    // for every pair but the enabled one. Answering pair 10 sets the pick counter to 0.
    PressOutcome Press(int pair, Side side, ValueRunState& run);

private:
    int answered_ = 0;
};

struct PickEntry {
    std::string_view text; // shown exactly, trailing blanks included
    int value;
};

enum class PickSide { Left, Right };
constexpr PickSide Other(PickSide side) {
    return side == PickSide::Left ? PickSide::Right : PickSide::Left;
}

struct FreeChoiceStep {
    int number;
    int afterPair;
    int amount;
    int memo;                        // which of the three instructions the step shows (1 to 3)
    std::span<const PickEntry> list; // the same entries in the left and the right list

    // The step ends when the pick counter equals this.
    int closingCount() const { return 2 * number; }
    // "+1" over the left list, "-1" over the right one.
    std::string amountText(PickSide side) const;
};

const std::array<FreeChoiceStep, kStepCount>& FreeChoiceSteps();
const FreeChoiceStep& Step(int number);

struct PickOutcome {
    bool accepted = false;
    int value = 0;          // the value moved
    bool stepEnded = false; // the pop-up closes after this pick
    bool lastStep = false;  // and the result follows
};

// The progress through the five steps: each side of the current step is accepted once.
class FreeChoice {
public:
    // 1 to 5, then 6 once the last step has ended.
    int currentStep() const { return step_; }
    bool finished() const { return step_ > kStepCount; }
    bool taken(PickSide side) const { return taken_[side == PickSide::Left ? 0 : 1]; }

    // Picks list position `position` on one side of step `step`: the pick counter gains 1 and
    // the chosen value gains (left) or loses (right) the step's amount. The step ends when the
    // counter equals its closing count. Refused for any step but the current one, for a side
    // already taken and for a position outside the list.
    PickOutcome Pick(int step, PickSide side, int position, ValueRunState& run);

private:
    int step_ = 1;
    std::array<bool, 2> taken_{};
};

inline constexpr std::string_view kScoreHeader = "Итоговый балл";

struct ResultRow {
    std::string_view label;
    std::string score; // a plain decimal integer: "-3", "0", "16"
};

// Rows 1 to 15 of the result table, in value order.
std::array<ResultRow, kValueCount> ValueResultRows(const ValueTallies& tallies);
