// TForm1, the main screen: the questionnaires to start, the reference screen, and the exit.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <array>
#include <functional>
#include <vector>

#include "app/Questionnaires.h"

class QAction;
class QCommandLinkButton;
class QPushButton;
class Screen;

// The main screen's client area below the menu bar, laid over the shared background.
class MainScreenArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();

    // The screens the entries and the help button open; set once they all exist.
    struct Targets {
        // Questionnaire screens in any order: each is the entry of the questionnaire it shows.
        std::vector<Screen*> questionnaires;
        Screen* reference = nullptr;
        std::function<void()> resetValueTallies; // run by an entry that resets the tallies
    };
    void setTargets(Targets targets);

    // Opens the questionnaire of one entry (from 0, top to bottom): hide, reset where the entry
    // says so, show modally.
    void OpenEntry(int entry);

    void BitBtn1Click();
    void N5Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // On a screen too small for the window, the client area scrolls below the menu bar.
    void fitToScreen();

    Targets targets_;
    std::array<Screen*, kQuestionnaires.size()> entryScreens_{}; // by entry, top to bottom
    bool centred_ = false;
    QSize fittedFrame_; // the frame counted when the window was last fitted
    bool iconSet_ = false;
};
