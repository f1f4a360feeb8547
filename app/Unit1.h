// TForm1, the main screen: six questionnaires to start, the reference screen, and the exit.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <functional>

class QAction;
class QCommandLinkButton;
class QPushButton;
class Screen;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();

    // The screens the six entries and the help button open; set once they all exist.
    struct Targets {
        std::array<Screen*, 6> entries{}; // in the order of the entries, top to bottom
        Screen* reference = nullptr;
        std::function<void()> resetValueTallies; // run by the "Как поживаешь?" entry
    };
    void setTargets(Targets targets);

    // Opens the questionnaire of one entry (0 to 5, top to bottom): hide, reset where the entry
    // says so, show modally.
    void OpenEntry(int entry);

    void BitBtn1Click();
    void N5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Targets targets_;
    bool centred_ = false;
};
