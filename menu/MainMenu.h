// MainMenu, the main screen: the questionnaires to start, the reference screen, and the exit.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <string_view>

#include "core/Outcome.h"
#include "core/Participant.h"
#include "core/Questionnaires.h"

class QAction;
class QCommandLinkButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Screen;

// The part of the background the main screen's client area shows.
QRect MainScreenBackgroundPart();

// The main screen's client area below the menu bar, laid over the shared background.
class MainScreenArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Where a questionnaire's entry stands on the main screen: its title and its "Начать" level at
// `top` of the client area, the description under the title, how far the button reaches down.
struct MenuPlace {
    int top = 0;
    std::string_view startButton; // the object name of its "Начать"
    int startButtonHeight = 0;
};
// The places of the entries, in the order of the table of questionnaires.
using MenuPlaces = std::array<MenuPlace, kQuestionnaires.size()>;

class MainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit MainMenu(const MenuPlaces& places);

    // The screens the entries and the help button open, each reached only when it opens (it may
    // be made then).
    struct Targets {
        // The screen of a questionnaire of the table; null where there is none.
        std::function<Screen*(const Questionnaire&)> questionnaire;
        std::function<Screen*()> reference;
        std::function<void()> resetValueTallies; // run by an entry that resets the tallies
        // How far the participant has come with a questionnaire; asking makes no screen.
        std::function<Outcome(const Questionnaire&)> outcome;
        const Participant* participant = nullptr; // whose answers the screens hold
        // Serves the next participant; false when it could not.
        std::function<bool(Participant)> newParticipant;
    };
    void setTargets(Targets targets);

    // Opens the questionnaire of one entry (from 0, top to bottom): hide, reset where the entry
    // says so, show modally. While a screen opened from here is open, entries and the help
    // button do nothing.
    void OpenEntry(int entry);

    void BitBtn1Click();
    // «Новый участник…»: asks for the next participant's label and serves them.
    void N2Click();
    // «Сводка результатов…»: the participant's summary, to print or to save.
    void N3Click();
    void N5Click();

    // As at start-up: the note as delivered, nothing said before, the participant's label, the
    // keyboard on the first "Начать".
    void ShowStartState();
    // Whether the participant has answered anything in any questionnaire.
    bool AnyAnswer() const;

signals:
    // Once, when the first frame of the window has been painted and handed to the window system.
    void firstFrameShown();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // On a screen too small for the window, the client area scrolls below the menu bar.
    void fitToScreen();
    void showParticipant();
    // Under each "Начать", and to a screen reader with it: not started, started or finished.
    void showProgress();

    Targets targets_;
    std::array<QCommandLinkButton*, kQuestionnaires.size()> startButtons_{};
    std::array<QLabel*, kQuestionnaires.size()> progressLabels_{};
    std::array<QString, kQuestionnaires.size()> descriptions_; // what each entry is for
    QLabel* participantLabel_;
    QPlainTextEdit* note_;
    // The screen opened from here, until it closes: a screen reader's press needs no visible,
    // unblocked button, and one may arrive while that screen is open.
    Screen* open_ = nullptr;
    bool centred_ = false;
    QSize fittedFrame_; // the frame counted when the window was last fitted
    bool painted_ = false;
};
