// The ten screens of a run, each made once and never rebuilt while one participant takes the
// questionnaires. The main screen is made with the set; the nine others are made after the main
// screen's first frame is on the screen, in their fixed order, one at a time whenever the program
// is idle, so that a key or a click is answered in between. A screen reached before its turn (its
// "Начать" pressed at once, say) is made there and then; the others keep their order.
// «Новый участник» discards the nine with all they hold and has them made again the same way.
#pragma once

#include <QTimer>
#include <array>
#include <memory>

#include "app/Participant.h"
#include "values/ValueModel.h"

class Screen;
class ScreenSet;
struct Questionnaire;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;

// One screen of the set: reaching it makes it, if it has not been made yet.
template <class Form> class ScreenSlot {
public:
    // A copy would not see the screen made through the set: take the screen instead.
    ScreenSlot(const ScreenSlot&) = delete;
    ScreenSlot& operator=(const ScreenSlot&) = delete;

    Form* get() const;
    Form* operator->() const { return get(); }
    operator Form*() const { return get(); } // NOLINT(google-explicit-constructor)
    // Whether the screen exists yet; asking does not make it.
    bool made() const { return form_ != nullptr; }

private:
    friend class ScreenSet;
    ScreenSlot(ScreenSet& set, int order) : set_(set), order_(order) {}

    ScreenSet& set_;
    int order_; // its place in the order of making
    Form* form_ = nullptr;
};

class ScreenSet {
public:
    ScreenSet();
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    TForm1* form1;
    // In the order they are made.
    ScreenSlot<TForm2> form2{*this, 0};
    ScreenSlot<TForm3> form3{*this, 1};
    ScreenSlot<TForm4> form4{*this, 2};
    ScreenSlot<TForm5> form5{*this, 3};
    ScreenSlot<TForm6> form6{*this, 4};
    ScreenSlot<TForm7> form7{*this, 5};
    ScreenSlot<TForm9> form9{*this, 6};
    ScreenSlot<TForm10> form10{*this, 7};
    ScreenSlot<TForm8> form8{*this, 8};

    // Whether all ten screens exist.
    bool complete() const;
    // Makes every screen not made yet, in order, at once.
    void makeAll();

    // Serves the next participant: every screen but the main one is discarded with all it holds,
    // and the state they share too; they are made again as at start-up, and the main screen is
    // brought back to its state at start-up. Refused (false) while a screen is open.
    bool NewParticipant(Participant next);
    const Participant& participant() const { return participant_; }
    const ValueRunState& values() const { return values_; }

private:
    template <class Form> friend class ScreenSlot;
    static constexpr int kLater = 9; // the screens made after the main screen

    // Makes the screen of that place in the order, wired to those it works with.
    void make(int order);
    // One idle moment's work: the next screen not made yet, or once all are made, the next one
    // not drawn yet.
    void makeNext();
    Screen* questionnaireScreen(const Questionnaire& row);
    // The screen of a questionnaire if it exists yet; null otherwise.
    Screen* madeQuestionnaireScreen(const Questionnaire& row) const;

    std::array<Screen*, kLater> later_{}; // by place in the order, once made
    int making_ = -1;                     // the place of the screen being made
    int drawn_ = 0;                       // how many, in order, have been drawn once unseen
    // The participant, and the tallies and the pick counter of "Как поживаешь?", which outlive
    // the screens' openings.
    Participant participant_;
    ValueRunState values_;
    std::unique_ptr<TForm1> main_;
    // Declared after the main screen, so that it stops before the screens go.
    QTimer idle_;
};

template <class Form> Form* ScreenSlot<Form>::get() const {
    if (!form_)
        set_.make(order_);
    return form_;
}
