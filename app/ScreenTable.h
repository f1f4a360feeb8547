// The half of the table of questionnaires that belongs to the screens (core/Questionnaires.h holds
// the other): each questionnaire's screen and the place of its entry on the main screen, and the
// screens the questionnaires share, in the order the program makes them. A new questionnaire is a
// row in each half; the screen set, the main menu and the screen tests all read them.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "core/Questionnaires.h"
#include "menu/MainMenu.h"

class FreeChoicePopup;
class QWidget;
class RefusalNotice;
class Screen;
class ValuePairsScreen;
struct ValueRunState;

// What the screens that are no questionnaire's own are for.
enum class SharedScreen { None, Reference, FreeChoice, Refusal };

// What a screen is made with: the main screen it belongs to and comes back to, the state of
// "Как поживаешь?" that outlives its openings, and the screens it works with, each made when it
// is first reached.
struct ScreenMaking {
    QWidget* mainScreen = nullptr;
    ValueRunState* values = nullptr;
    std::function<RefusalNotice*()> refusal;
    std::function<FreeChoicePopup*()> freeChoice;
    std::function<ValuePairsScreen*()> valuePairs;
};

struct ScreenRow {
    const Questionnaire* questionnaire; // the row of the core half; null for a shared screen
    SharedScreen shared;
    MenuPlace menu; // a questionnaire's entry on the main screen
    // Makes the screen, not yet shown, wired to the screens it works with.
    Screen* (*make)(const ScreenMaking& with);
};

// Every screen but the main one, in the order the program makes them.
std::span<const ScreenRow> ScreenRows();
// The place in ScreenRows() of a questionnaire's screen, or of a shared screen.
std::size_t ScreenRowOf(const Questionnaire& questionnaire);
std::size_t ScreenRowOf(SharedScreen shared);
// The places of the main menu's entries, in the order of the questionnaires' table.
MenuPlaces MainMenuPlaces();
