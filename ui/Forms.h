// What every screen does with its Qt Designer form (UnitN.ui beside UnitN.cpp, compiled by uic).
// A form names Tahoma in points, as Qt Designer shows it at 96 dots per inch; the program writes
// in its own type face (Fonts.h) by pixel size.
#pragma once

#include <initializer_list>

class QWidget;

// Gives the form and every control in it that has a font of its own the program's type face at
// the same size in pixels (points × 96 / 72), weight and underline. Call right after setupUi,
// before the controls built in code are added.
void UseTypeFace(QWidget* form);

// Moves the form's controls that a screen shows after the ones it makes in code (entries, cards,
// rows) behind those made so far, in this order: for the keyboard (Tab) and for a screen reader
// (the order of the children) the screen reads as if the form had made them there.
void MoveBehindCodeControls(std::initializer_list<QWidget*> formControls);
