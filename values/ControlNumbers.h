// The numbers in the object names of the controls that come in twos: the pair buttons BitBtn1 to
// BitBtn90 of the pairs screen, the lists ComboBox1 to ComboBox10 and the "Выбрать" buttons
// BitBtn1 to BitBtn10 of the pop-up. The first side of pair or step n is 2n - 1, the second 2n.
#pragma once

#include <stdexcept>

#include "core/ValueModel.h"

namespace control_numbers {
constexpr int Number(int n, bool first) {
    return first ? 2 * n - 1 : 2 * n;
}
constexpr int Owner(int number) {
    return (number + 1) / 2;
}
constexpr bool First(int number) {
    return number % 2 == 1;
}
} // namespace control_numbers

constexpr int PairButtonNumber(int pair, Side side) {
    return control_numbers::Number(pair, side == Side::First);
}

// The pair and side of pair button `button` (1 to 90).
struct ButtonPlace {
    int pair;
    Side side;
};
constexpr ButtonPlace PlaceOfButton(int button) {
    if (button < 1 || button > 2 * kPairCount)
        throw std::out_of_range("pair button out of range");
    return {control_numbers::Owner(button),
            control_numbers::First(button) ? Side::First : Side::Second};
}

// The list and the "Выбрать" button of one side of a step share their number.
constexpr int PickControlNumber(int step, PickSide side) {
    return control_numbers::Number(step, side == PickSide::Left);
}

// The step and side of list or "Выбрать" button `control` (1 to 10).
struct PickPlace {
    int step;
    PickSide side;
};
constexpr PickPlace PlaceOfPickControl(int control) {
    if (control < 1 || control > 2 * kStepCount)
        throw std::out_of_range("pick control out of range");
    return {control_numbers::Owner(control),
            control_numbers::First(control) ? PickSide::Left : PickSide::Right};
}
