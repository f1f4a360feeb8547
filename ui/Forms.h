// What every screen does with its Qt Designer form (UnitN.ui beside UnitN.cpp, compiled by uic).
// A form names Tahoma in points, as Qt Designer shows it at 96 dots per inch; the program writes
// in its own type face (Fonts.h) by pixel size.
#pragma once

#include <QSize>
#include <QWidget>
#include <initializer_list>

// Gives the form and every control in it that has a font of its own the program's type face at
// the same size in pixels (points × 96 / 72), weight and underline. Call right after setupUi,
// before the controls built in code are added.
void UseTypeFace(QWidget* form);

// Moves the form's controls that a screen shows after the ones it makes in code (entries, cards,
// rows) behind those made so far, in this order: for the keyboard (Tab) and for a screen reader
// (the order of the children) the screen reads as if the form had made them there.
void MoveBehindCodeControls(std::initializer_list<QWidget*> formControls);

// Sets up `form`, another view of the screen, on the client area the screen's own form has just
// set up: its controls come after those of the first form, as if that form had made them, and the
// client area keeps the size and the size bounds the first form gave it. Returns the size of the
// client area in the view's form.
template <class Form> QSize SetUpAnotherView(Form& form, QWidget* client) {
    const QSize size = client->size();
    const QSize least = client->minimumSize();
    const QSize most = client->maximumSize();
    client->setMinimumSize(0, 0);
    client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form.setupUi(client);
    const QSize viewSize = client->size();
    client->setMinimumSize(least);
    client->setMaximumSize(most);
    client->resize(size);
    return viewSize;
}
