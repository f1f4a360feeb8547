// The screens of a run, each made once and never rebuilt while one participant takes the
// questionnaires. The main screen is made with the set; the others, the rows of app/ScreenTable.h,
// are made after the main screen's first frame is on the screen, in the table's order, one at a
// time whenever the program is idle, so that a key or a click is answered in between. A screen
// reached before its turn (its "Начать" pressed at once, say) is made there and then; the others
// keep their order. «Новый участник» discards them with all they hold and has them made again the
// same way.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/Participant.h"
#include "core/ValueModel.h"

class FreeChoicePopup;
class MainMenu;
class ReferenceScreen;
class RefusalNotice;
class Screen;
struct Questionnaire;

class ScreenSet {
public:
    ScreenSet();
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    MainMenu* mainMenu() const { return main_.get(); }

    // The screen of a row of ScreenRows(), made there and then if it has not been made yet.
    Screen* screenAt(std::size_t row);
    // The screen of that row if it exists yet; asking does not make it.
    Screen* madeAt(std::size_t row) const;
    // The same for the screen of a questionnaire of the table.
    Screen* screenOf(const Questionnaire& questionnaire);
    Screen* madeScreenOf(const Questionnaire& questionnaire) const;
    // A questionnaire's screen as the class that shows it, for what only that class offers.
    template <class Form> Form* screenAs(const Questionnaire& questionnaire) {
        return qobject_cast<Form*>(screenOf(questionnaire));
    }
    // The screens the questionnaires share.
    ReferenceScreen* reference();
    FreeChoicePopup* freeChoice();
    RefusalNotice* refusal();

    // Whether every screen of the table exists.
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
    // Makes the screen of that place in the order, wired to those it works with.
    void make(std::size_t order);
    // One idle moment's work: the next screen not made yet, or once all are made, the next one
    // not drawn yet.
    void makeNext();

    std::vector<Screen*> later_; // by place in the order, once made
    std::ptrdiff_t making_ = -1; // the place of the screen being made
    std::size_t drawn_ = 0;      // how many, in order, have been drawn once unseen
    // The participant, and the tallies and the pick counter of "Как поживаешь?", which outlive
    // the screens' openings.
    Participant participant_;
    ValueRunState values_;
    std::unique_ptr<MainMenu> main_;
    // Declared after the main screen, so that it stops before the screens go.
    QTimer idle_;
};
