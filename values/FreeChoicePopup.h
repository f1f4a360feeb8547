// FreeChoicePopup, "По своему выбору": the free-choice pop-up of "Как поживаешь?", shown after
// pairs 10, 20, 30, 40 and 45. It closes itself only at the end of a step.
#pragma once

#include <QComboBox>
#include <array>

#include "core/ValueModel.h"
#include "ui/Screen.h"
#include "values/ControlNumbers.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A drop-down list of the pop-up. A screen reader hears it by its side ("Получит +1") with the
// chosen entry as its value, and hears the entry change when the arrows change it. Closed, it
// shows its entry whole: wrapped onto a second line where one is too short.
class PickList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
    bool popupShown() const { return popupShown_; }

    // The lines of text a closed list has room for.
    static constexpr int kEntryLines = 2;

    // The current entry as the closed list shows it, its lines joined by line breaks; `whole`
    // tells whether all of it is there, or it ends in "…" because even two lines cannot hold it.
    QString shownEntry(bool* whole = nullptr) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool popupShown_ = false;
};

class FreeChoicePopup : public Screen {
    Q_OBJECT
public:
    // `over` is the screen the pop-up stands over, which says the last choice of a step once it
    // is back; `run` holds the tallies and the pick counter the steps change.
    FreeChoicePopup(QWidget* parent, QWidget* over, ValueRunState& run);
    const FreeChoice& freeChoice() const { return choice_; }

    // Presents the current step modally, over the pairs screen, and returns once it has ended.
    void ShowFreeChoice();

    // The ten "Выбрать" buttons share one handler, driven by the button number (1 to 10).
    void PickButtonClick(int button);

    // Ends the last step: lastStepEnded goes out, and the pop-up closes.
    void Result();

    // Nothing dismisses the pop-up while a step is open: Escape, Alt+F4 and the close box all
    // come here through QDialog.
    void reject() override;

signals:
    // The tallies are final: the screen below shows the result, while the pop-up is still up.
    void lastStepEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndStep(int step);
    void CloseAfterStep();
    QComboBox*& list(int step, PickSide side);
    // The instruction of the step on show, which a screen reader reads as the pop-up opens.
    void DescribeStep(int step);
    QPushButton*& button(int step, PickSide side);

    ValueRunState& run_;
    QWidget* over_;
    FreeChoice choice_;
    bool stepOpen_ = false;

    std::array<QPlainTextEdit*, 3> memos_{}; // Memo1 to Memo3, null once removed for good
    QLabel* Label1;
    QLabel* Label2;
    std::array<QComboBox*, 2 * kStepCount> lists_{};     // ComboBox1 to ComboBox10
    std::array<QPushButton*, 2 * kStepCount> buttons_{}; // BitBtn1 to BitBtn10
};
