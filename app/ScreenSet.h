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

#include "core/Participant.h"
#include "core/ValueModel.h"

class Screen;
class ScreenSet;
struct Questionnaire;
class MainMenu;
class ValuePairsScreen;
class DeedsScreen;
class ReferenceScreen;
class FreeChoicePopup;
class RatingScreen;
class RefusalNotice;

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

    MainMenu* form1;
    // In the order they are made.
    ScreenSlot<ValuePairsScreen> form2{*this, 0};
    ScreenSlot<RatingScreen> form3{*this, 1};
    ScreenSlot<RatingScreen> form4{*this, 2};
    ScreenSlot<DeedsScreen> form5{*this, 3};
    ScreenSlot<RatingScreen> form6{*this, 4};
    ScreenSlot<ReferenceScreen> form7{*this, 5};
    ScreenSlot<FreeChoicePopup> form9{*this, 6};
    ScreenSlot<RefusalNotice> form10{*this, 7};
    ScreenSlot<RatingScreen> form8{*this, 8};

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
    std::unique_ptr<MainMenu> main_;
    // Declared after the main screen, so that it stops before the screens go.
    QTimer idle_;
};

template <class Form> Form* ScreenSlot<Form>::get() const {
    if (!form_)
        set_.make(order_);
    return form_;
}
