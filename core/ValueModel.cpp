/*
 * Keeps the questionnaire's fixed tables and applies the rules that move the fifteen tallies. A
 * press on a pair goes through PairSequence::Press and a pick from a list through
 * FreeChoice::Pick; both change the ValueRunState passed in and return an outcome that tells the
 * caller what to show next. The two classes share only the pick counter: Press sets it to 0 at
 * pair 10, and Pick ends a step by comparing it with the step's closing count. Neither checks the
 * other's progress, so the caller has to alternate panels and steps in the right order.
 */
#include "core/ValueModel.h"

#include <numeric>

namespace {

// The position is the value's number less one: "Здоровье" is at index 7 and so is value 8. Moving
// an entry relabels results without moving their tallies, and a dropped entry would still compile,
// leaving the last label empty.
constexpr std::array<std::string_view, kValueCount> kLabels = {
    "Автомобиль",
    "Коттедж с бассейном",
    "Отдых на заграничных курортах",
    "Друзья-артисты",
    "Друзья-иностранцы",
    "Друзья-учёные",
    "Друзья-рабочие",
    "Здоровье",
    "Красота",
    "Посиделки в компании с выпивкой",
    "Творческая работа",
    "Вас безумно любят",
    "Вы сами влюблены",
    "Вера в Бога",
    "Опасные приключения",
};

// Captions are tied to their values here, never by their text: one value has several captions.
constexpr std::array<ValuePair, kPairCount> kPairs = {{
    {1, 1, {"Автомобиль (дорогой, шикарный)", 1}, {"Здоровье", 8}},
    {2,
     1,
     {"Друзья-иностранцы (международные знакомства)", 5},
     {"Друзья-рабочие (простые люди)", 7}},
    {3, 1, {"Красота (обаяние, модная одежда)", 9}, {"Творческая работа", 11}},
    {4,
     1,
     {"Коттедж с бассейном (высшего класса!)", 2},
     {"Друзья-учёные (грамотные, эрудированные люди)", 6}},
    {5, 1, {"Автомобиль", 1}, {"Красота", 9}},
    {6,
     1,
     {"Отдых на лучших заграничных курортах", 3},
     {"Посиделки в компании с выпивкой (и никаких забот!)", 10}},
    {7,
     1,
     {"Друзья-артисты (музыканты, литераторы, \"богема\")", 4},
     {"Опасные приключения (жизнь полная азарта)", 15}},
    {8, 1, {"Красота", 9}, {"Вас безумно любят (готовы жизнь за Вас отдать)", 12}},
    {9, 1, {"Вера в Бога (духовность)", 14}, {"Опасные приключения ", 15}},
    {10, 1, {"Коттедж с бассейном", 2}, {"Друзья-артисты (музыканты, литераторы, \"богема\")", 4}},

    {11, 2, {"Друзья-иностранцы", 5}, {"Вы сами влюблены", 13}},
    {12, 2, {"Друзья-рабочие", 7}, {"Опасные приключения", 15}},
    {13, 2, {"Отдых на лучших заграничных курортах ", 3}, {"Вас страстно любят", 12}},
    {14, 2, {"Здоровье", 8}, {"Творческая работа", 11}},
    {15, 2, {"Посиделки в компании с выпивкой", 10}, {"Вы сами влюблены", 13}},
    {16, 2, {"Автомобиль", 1}, {"Творческая работа", 11}},
    {17, 2, {"Коттедж с бассейном", 2}, {"Здоровье", 8}},
    {18, 2, {"Вас безумно любят", 12}, {"Вы сами влюблены", 13}},
    {19, 2, {"Отдых на лучших заграничных курортах", 3}, {"Вера в Бога (духовность)", 14}},
    {20,
     2,
     {"Друзья-артисты (музыканты, литераторы, \"богема\")", 4},
     {"Друзья-рабочие (простые люди)", 7}},

    {21, 3, {"Друзья-иностранцы", 5}, {"Друзья-учёные", 6}},
    {22, 3, {"Коттедж с бассейном", 2}, {"Посиделки в компании с выпивкой", 10}},
    {23,
     3,
     {"Друзья артисты (музыканты, литераторы, \"богема\")", 4},
     {"Вера в бога (очищение души)", 14}},
    {24, 3, {"Коттедж с бассейном", 2}, {"Творческая работа", 11}},
    {25, 3, {"Отдых на лучших заграничных курортах", 3}, {"Вы сами влюблены", 13}},
    {26, 3, {"Друзья-рабочие", 7}, {"Вера в Бога", 14}},
    {27, 3, {"Автомобиль", 1}, {"Друзья-учёные", 6}},
    {28, 3, {"Друзья-иностранцы", 5}, {"Красота", 9}},
    {29, 3, {"Здоровье", 8}, {"Посиделки в компании с выпивкой", 10}},
    {30, 3, {"Вас страстно любят", 12}, {"Вера в Бога", 14}},

    {31, 4, {"Вы сами влюблены", 13}, {"Опасные приключения", 15}},
    {32, 4, {"Автомобиль", 1}, {"Друзья-рабочие", 7}},
    {33, 4, {"Друзья-артисты", 4}, {"Красота", 9}},
    {34, 4, {"Друзья-иностранцы", 5}, {"Посиделки в компании с выпивкой", 10}},
    {35, 4, {"Друзья-учёные", 6}, {"Вера в Бога", 14}},
    {36, 4, {"Здоровье", 8}, {"Вас страстно любят", 12}},
    {37, 4, {"Отдых на лучших заграничных курортах", 3}, {"Опасные приключения", 15}},
    {38, 4, {"Друзья-учёные", 6}, {"Друзья-рабочие", 7}},
    {39, 4, {"Творческая работа", 11}, {"Вы сами влюблены", 13}},
    {40, 4, {"Коттедж с бассейном", 2}, {"Вас безумно любят", 12}},

    {41, 5, {"Друзья-артисты", 4}, {"Вы сами влюблены", 13}},
    {42, 5, {"Отдых на лучших заграничных курортах", 3}, {"Друзья-учёные", 6}},
    {43, 5, {"Друзья-иностранцы", 5}, {"Творческая работа", 11}},
    {44,
     5,
     {"Посиделки в компании с выпивкой", 10},
     {"Опасные приключения (возможность испытать себя)", 15}},
    {45, 5, {"Здоровье (долголетие)", 8}, {"Красота (все восхищаются Вами)", 9}},
}};

// The pop-up's lists write «богема» in guillemets.
constexpr PickEntry kStep1[] = {
    {"Автомобиль (дорогой, шикарный)", 1},
    {"Коттедж с бассейном ", 2},
    {"Отдых на лучших заграничных курортах ", 3},
    {"Друзья-артисты (музыканты, литераторы, «богема»)", 4},
    {"Друзья-иностранцы (международные знакомства)", 5},
    {"Друзья-учёные (грамотные, эрудированные люди)", 6},
    {"Друзья-рабочие (простые люди)", 7},
    {"Здоровье", 8},
    {"Красота", 9},
    {"Посиделки в компании с выпивкой (и никаких забот!)", 10},
    {"Творческая работа", 11},
    {"Вас безумно любят (готовы жизнь за Вас отдать)", 12},
    {"Вера в Бога (духовность)", 14},
    {"Опасные приключения", 15},
};

// Values 6 and 9 are absent and 13 stands between 5 and 7, so a position can't be turned into a
// value by arithmetic: position 5 is value 13 and position 8 is value 10. Pick reads the value
// from the entry for this reason.
constexpr PickEntry kStep2[] = {
    {"Автомобиль (дорогой, шикарный)", 1},
    {"Коттедж с бассейном ", 2},
    {"Отдых на лучших заграничных курортах ", 3},
    {"Друзья-артисты (музыканты, литераторы, «богема»)", 4},
    {"Друзья-иностранцы (международные знакомства)", 5},
    {"Вы сами влюблены", 13},
    {"Друзья-рабочие (простые люди)", 7},
    {"Здоровье", 8},
    {"Посиделки в компании с выпивкой (и никаких забот!)", 10},
    {"Творческая работа", 11},
    {"Вас безумно любят (готовы жизнь за Вас отдать)", 12},
    {"Вера в Бога (духовность)", 14},
    {"Опасные приключения", 15},
};

// Step 3 shows the first fourteen entries, step 4 all fifteen.
constexpr PickEntry kSteps3And4[] = {
    {"Автомобиль", 1},
    {"Коттедж с бассейном ", 2},
    {"Отдых на лучших заграничных курортах ", 3},
    {"Друзья-артисты (музыканты, литераторы, «богема»)", 4},
    {"Друзья-иностранцы", 5},
    {"Друзья-учёные", 6},
    {"Друзья-рабочие", 7},
    {"Здоровье", 8},
    {"Красота", 9},
    {"Посиделки в компании с выпивкой", 10},
    {"Творческая работа", 11},
    {"Вас страстно любят", 12},
    {"Вы сами влюблены", 13},
    {"Вера в Бога (очищение души)", 14},
    {"Опасные приключения", 15},
};

// The last panel's first buttons from top to bottom, then its second buttons.
constexpr PickEntry kStep5[] = {
    {"Друзья-артисты", 4},
    {"Отдых на лучших заграничных курортах", 3},
    {"Друзья-иностранцы", 5},
    {"Посиделки в компании с выпивкой", 10},
    {"Здоровье (долголетие)", 8},
    {"Вы сами влюблены", 13},
    {"Друзья-учёные", 6},
    {"Творческая работа", 11},
    {"Опасные приключения (возможность испытать себя)", 15},
    {"Красота (все восхищаются Вами)", 9},
};

// Columns are number, afterPair, amount, memo and list. Rows must stay in step order because
// Step() finds them by position. The lists are spans over the static arrays above and copy
// nothing; step 3 sees positions 0 to 13, which leaves out value 15.
const std::array<FreeChoiceStep, kStepCount> kSteps = {{
    {1, 10, 1, 1, kStep1},
    {2, 20, 1, 1, kStep2},
    {3, 30, 2, 2, std::span<const PickEntry>(kSteps3And4).first(14)},
    {4, 40, 2, 2, kSteps3And4},
    {5, 45, 3, 3, kStep5},
}};

// The pair whose answer sets the pick counter to 0: the last of the first panel.
constexpr int kPickCounterResetPair = kPairsPerPanel;

} // namespace

// The constructor relies on this to give the array its first contents. The pick counter is
// separate and stays as it is.
void ValueTallies::Reset() {
    tallies_.fill(kStartTally);
}

// A new run gives 15 * 10 = 150. Each accepted press and each completed step adds as much as it
// takes, so the sum returns to 150; between the two picks of step 3 it is 152 or 148.
std::int32_t ValueTallies::Sum() const {
    return std::accumulate(tallies_.begin(), tallies_.end(), std::int32_t{0});
}

const std::array<std::string_view, kValueCount>& ValueLabels() {
    return kLabels;
}

// Value 0 becomes a huge index after the cast, so at() throws for it just as it does for 16.
std::string_view ValueLabel(int value) {
    return kLabels.at(static_cast<std::size_t>(value - 1));
}

const std::array<ValuePair, kPairCount>& ValuePairSequence() {
    return kPairs;
}

// Finds the row by position and never looks at its number field, so row n - 1 of the table must
// hold pair n.
const ValuePair& Pair(int number) {
    return kPairs.at(static_cast<std::size_t>(number - 1));
}

// The finished case comes first because enabledPair() is then 0, and Pair(0) would throw.
int PairSequence::visiblePanel() const {
    return finished() ? kPanelCount : Pair(enabledPair()).panel;
}

PressOutcome PairSequence::Press(int pair, Side side, ValueRunState& run) {
    PressOutcome outcome;
    // This also turns down a repeated press: once pair 7 is answered the enabled pair is 8, so a
    // second press on 7 moves no tally.
    if (pair != enabledPair())
        return outcome;
    const ValuePair& p = Pair(pair);
    const PairButton& winner = p.button(side);
    const PairButton& loser = p.button(Other(side));
    // Pressing the first button of pair 1 in a new run takes value 1 from 10 to 11 and value 8
    // from 10 to 9.
    run.tallies.Add(winner.value, 1);
    run.tallies.Add(loser.value, -1);
    // Must come before the finished() test below, which is true for pair 45 only once that answer
    // is counted.
    ++answered_;

    outcome.accepted = true;
    outcome.pair = pair;
    // The run state can still hold the count of an earlier run. Left at 10, it would go on to 11
    // and 12 and never equal the 2 that closes step 1.
    if (pair == kPickCounterResetPair)
        run.picks.Reset();
    // True for pairs 10, 20, 30 and 40. The short last panel ends at 45, which leaves a remainder
    // of 5, so no finished panel is reported there and nextPanel never passes 5.
    if (pair % kPairsPerPanel == 0) {
        outcome.finishedPanel = p.panel;
        outcome.nextPanel = p.panel + 1;
    }
    // The second condition covers pair 45, which is followed by step 5 although finishedPanel is
    // still 0.
    outcome.showsFreeChoice = outcome.finishedPanel != 0 || finished();
    return outcome;
}

// The sign comes from the side alone, so the amount has to be stored as a positive number: step 5
// gives "+3" and "-3".
std::string FreeChoiceStep::amountText(PickSide side) const {
    std::string text(1, side == PickSide::Left ? '+' : '-');
    text += std::to_string(amount);
    return text;
}

const std::array<FreeChoiceStep, kStepCount>& FreeChoiceSteps() {
    return kSteps;
}

const FreeChoiceStep& Step(int number) {
    return kSteps.at(static_cast<std::size_t>(number - 1));
}

PickOutcome FreeChoice::Pick(int step, PickSide side, int position, ValueRunState& run) {
    PickOutcome outcome;
    // After the last step step_ is 6, so a call with step 6 would match it; testing finished()
    // first keeps Step(6) from throwing.
    if (finished() || step != step_ || taken(side))
        return outcome;
    const FreeChoiceStep& s = Step(step);
    // The last check before anything changes: a refused pick leaves the side free and the counter
    // and tallies as they were. The position is tested while signed, since a negative one would
    // turn into a large index.
    if (position < 0 || position >= static_cast<int>(s.list.size()))
        return outcome;

    taken_[side == PickSide::Left ? 0 : 1] = true;
    const std::int32_t count = run.picks.Increment();
    outcome.accepted = true;
    outcome.value = s.list[static_cast<std::size_t>(position)].value;
    // Position 0 on the left in step 5 adds 3 to value 4. Both sides may name the same value, and
    // the two moves then cancel out.
    run.tallies.Add(outcome.value, side == PickSide::Left ? s.amount : -s.amount);

    // Each side is taken once, so the counter meets the closing count on the step's second
    // pick, whichever side comes first.
    if (count == s.closingCount()) {
        // Step 3 opens with the counter at 4, its first pick makes 5 and its second 6, which is 2
        // * 3. This holds only if the count was 0 when step 1 began.
        outcome.stepEnded = true;
        outcome.lastStep = step == kStepCount;
        ++step_;
        // Without this both sides would still count as taken and the next step would refuse every
        // pick.
        taken_ = {};
    }
    return outcome;
}

// The labels are views into the static table, so the rows stay valid after the tallies are gone;
// the scores are strings of their own.
std::array<ResultRow, kValueCount> ValueResultRows(const ValueTallies& tallies) {
    std::array<ResultRow, kValueCount> rows;
    for (int value = 1; value <= kValueCount; ++value)
        rows[static_cast<std::size_t>(value - 1)] = {ValueLabel(value),
                                                     std::to_string(tallies[value])};
    return rows;
}
