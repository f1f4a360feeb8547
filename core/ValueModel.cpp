#include "core/ValueModel.h"

#include <numeric>
#include <stdexcept>

namespace {

constexpr bool B = true;  // 16-pixel bold caption
constexpr bool R = false; // 19-pixel regular caption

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

constexpr Half L = Half::Left;
constexpr Half Rt = Half::Right;

// Captions are tied to their values here, never by their text: one value has several captions.
constexpr std::array<ValuePair, kPairCount> kPairs = {{
    {1, 1, L, 1, {1, "Автомобиль (дорогой, шикарный)", 1, R}, {2, "Здоровье", 8, R}},
    {2,
     1,
     L,
     2,
     {3, "Друзья-иностранцы (международные знакомства)", 5, B},
     {4, "Друзья-рабочие (простые люди)", 7, R}},
    {3, 1, L, 3, {5, "Красота (обаяние, модная одежда)", 9, R}, {6, "Творческая работа", 11, R}},
    {4,
     1,
     L,
     4,
     {7, "Коттедж с бассейном (высшего класса!)", 2, R},
     {8, "Друзья-учёные (грамотные, эрудированные люди)", 6, B}},
    {5, 1, L, 5, {9, "Автомобиль", 1, R}, {10, "Красота", 9, R}},
    {6,
     1,
     Rt,
     1,
     {11, "Отдых на лучших заграничных курортах", 3, R},
     {12, "Посиделки в компании с выпивкой (и никаких забот!)", 10, B}},
    {7,
     1,
     Rt,
     2,
     {13, "Друзья-артисты (музыканты, литераторы, \"богема\")", 4, B},
     {14, "Опасные приключения (жизнь полная азарта)", 15, R}},
    {8,
     1,
     Rt,
     3,
     {15, "Красота", 9, B},
     {16, "Вас безумно любят (готовы жизнь за Вас отдать)", 12, B}},
    {9, 1, Rt, 4, {17, "Вера в Бога (духовность)", 14, B}, {18, "Опасные приключения ", 15, R}},
    {10,
     1,
     Rt,
     5,
     {19, "Коттедж с бассейном", 2, B},
     {20, "Друзья-артисты (музыканты, литераторы, \"богема\")", 4, B}},

    {11, 2, L, 1, {21, "Друзья-иностранцы", 5, R}, {22, "Вы сами влюблены", 13, R}},
    {12, 2, L, 2, {23, "Друзья-рабочие", 7, R}, {24, "Опасные приключения", 15, R}},
    {13,
     2,
     L,
     3,
     {25, "Отдых на лучших заграничных курортах ", 3, R},
     {26, "Вас страстно любят", 12, R}},
    {14, 2, L, 4, {27, "Здоровье", 8, R}, {28, "Творческая работа", 11, R}},
    {15, 2, L, 5, {29, "Посиделки в компании с выпивкой", 10, R}, {30, "Вы сами влюблены", 13, R}},
    {16, 2, Rt, 1, {31, "Автомобиль", 1, R}, {32, "Творческая работа", 11, R}},
    {17, 2, Rt, 2, {33, "Коттедж с бассейном", 2, R}, {34, "Здоровье", 8, R}},
    {18, 2, Rt, 3, {35, "Вас безумно любят", 12, R}, {36, "Вы сами влюблены", 13, R}},
    {19,
     2,
     Rt,
     4,
     {37, "Отдых на лучших заграничных курортах", 3, R},
     {38, "Вера в Бога (духовность)", 14, R}},
    {20,
     2,
     Rt,
     5,
     {39, "Друзья-артисты (музыканты, литераторы, \"богема\")", 4, B},
     {40, "Друзья-рабочие (простые люди)", 7, R}},

    {21, 3, L, 1, {41, "Друзья-иностранцы", 5, R}, {42, "Друзья-учёные", 6, R}},
    {22,
     3,
     L,
     2,
     {43, "Коттедж с бассейном", 2, R},
     {44, "Посиделки в компании с выпивкой", 10, R}},
    {23,
     3,
     L,
     3,
     {45, "Друзья артисты (музыканты, литераторы, \"богема\")", 4, B},
     {46, "Вера в бога (очищение души)", 14, R}},
    {24, 3, L, 4, {47, "Коттедж с бассейном", 2, R}, {48, "Творческая работа", 11, R}},
    {25,
     3,
     L,
     5,
     {49, "Отдых на лучших заграничных курортах", 3, R},
     {50, "Вы сами влюблены", 13, R}},
    {26, 3, Rt, 1, {51, "Друзья-рабочие", 7, R}, {52, "Вера в Бога", 14, R}},
    {27, 3, Rt, 2, {53, "Автомобиль", 1, R}, {54, "Друзья-учёные", 6, R}},
    {28, 3, Rt, 3, {55, "Друзья-иностранцы", 5, R}, {56, "Красота", 9, R}},
    {29, 3, Rt, 4, {57, "Здоровье", 8, R}, {58, "Посиделки в компании с выпивкой", 10, R}},
    {30, 3, Rt, 5, {59, "Вас страстно любят", 12, R}, {60, "Вера в Бога", 14, R}},

    {31, 4, L, 1, {61, "Вы сами влюблены", 13, R}, {62, "Опасные приключения", 15, R}},
    {32, 4, L, 2, {63, "Автомобиль", 1, R}, {64, "Друзья-рабочие", 7, R}},
    {33, 4, L, 3, {65, "Друзья-артисты", 4, R}, {66, "Красота", 9, R}},
    {34, 4, L, 4, {67, "Друзья-иностранцы", 5, R}, {68, "Посиделки в компании с выпивкой", 10, R}},
    {35, 4, L, 5, {69, "Друзья-учёные", 6, R}, {70, "Вера в Бога", 14, R}},
    {36, 4, Rt, 1, {71, "Здоровье", 8, R}, {72, "Вас страстно любят", 12, R}},
    {37,
     4,
     Rt,
     2,
     {73, "Отдых на лучших заграничных курортах", 3, R},
     {74, "Опасные приключения", 15, R}},
    {38, 4, Rt, 3, {75, "Друзья-учёные", 6, R}, {76, "Друзья-рабочие", 7, R}},
    {39, 4, Rt, 4, {77, "Творческая работа", 11, R}, {78, "Вы сами влюблены", 13, R}},
    {40, 4, Rt, 5, {79, "Коттедж с бассейном", 2, R}, {80, "Вас безумно любят", 12, R}},

    {41, 5, L, 1, {81, "Друзья-артисты", 4, R}, {82, "Вы сами влюблены", 13, R}},
    {42, 5, L, 2, {83, "Отдых на лучших заграничных курортах", 3, R}, {84, "Друзья-учёные", 6, R}},
    {43, 5, L, 3, {85, "Друзья-иностранцы", 5, R}, {86, "Творческая работа", 11, R}},
    {44,
     5,
     L,
     4,
     {87, "Посиделки в компании с выпивкой", 10, R},
     {88, "Опасные приключения (возможность испытать себя)", 15, B}},
    {45,
     5,
     L,
     5,
     {89, "Здоровье (долголетие)", 8, R},
     {90, "Красота (все восхищаются Вами)", 9, R}},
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

// Panel5's first buttons from top to bottom, then its second buttons.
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

void ValueTallies::Reset() {
    tallies_.fill(kStartTally);
}

std::int32_t ValueTallies::Sum() const {
    return std::accumulate(tallies_.begin(), tallies_.end(), std::int32_t{0});
}

const std::array<std::string_view, kValueCount>& ValueLabels() {
    return kLabels;
}

std::string_view ValueLabel(int value) {
    return kLabels.at(static_cast<std::size_t>(value - 1));
}

const std::array<ValuePair, kPairCount>& ValuePairSequence() {
    return kPairs;
}

const ValuePair& Pair(int number) {
    return kPairs.at(static_cast<std::size_t>(number - 1));
}

ButtonPlace PlaceOfButton(int button) {
    if (button < 1 || button > 2 * kPairCount)
        throw std::out_of_range("pair button out of range");
    return {(button + 1) / 2, button % 2 == 1 ? Side::First : Side::Second};
}

int PairSequence::visiblePanel() const {
    return finished() ? kPanelCount : Pair(enabledPair()).panel;
}

PressOutcome PairSequence::Press(int pair, Side side, ValueRunState& run) {
    PressOutcome outcome;
    if (pair != enabledPair())
        return outcome;
    const ValuePair& p = Pair(pair);
    const PairButton& winner = p.button(side);
    const PairButton& loser = p.button(Other(side));
    run.tallies.Add(winner.value, 1);
    run.tallies.Add(loser.value, -1);
    ++answered_;

    outcome.accepted = true;
    outcome.pair = pair;
    if (pair == kPickCounterResetPair)
        run.picks.Reset();
    if (pair % kPairsPerPanel == 0) {
        outcome.finishedPanel = p.panel;
        outcome.nextPanel = p.panel + 1;
    }
    outcome.showsFreeChoice = outcome.finishedPanel != 0 || finished();
    return outcome;
}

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
    if (finished() || step != step_ || taken(side))
        return outcome;
    const FreeChoiceStep& s = Step(step);
    if (position < 0 || position >= static_cast<int>(s.list.size()))
        return outcome;

    taken_[side == PickSide::Left ? 0 : 1] = true;
    const std::int32_t count = run.picks.Increment();
    outcome.accepted = true;
    outcome.value = s.list[static_cast<std::size_t>(position)].value;
    run.tallies.Add(outcome.value, side == PickSide::Left ? s.amount : -s.amount);

    // Each side is taken once, so the counter meets the closing count on the step's second
    // pick, whichever side comes first.
    if (count == s.closingCount()) {
        outcome.stepEnded = true;
        outcome.lastStep = step == kStepCount;
        ++step_;
        taken_ = {};
    }
    return outcome;
}

std::array<ResultRow, kValueCount> ValueResultRows(const ValueTallies& tallies) {
    std::array<ResultRow, kValueCount> rows;
    for (int value = 1; value <= kValueCount; ++value)
        rows[static_cast<std::size_t>(value - 1)] = {ValueLabel(value),
                                                     std::to_string(tallies[value])};
    return rows;
}
