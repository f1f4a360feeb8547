// TForm9, "По своему выбору": the free-choice pop-up of "Как поживаешь?", shown after pairs 10,
// 20, 30, 40 and 45. It closes itself only at the end of a step.
#pragma once

#include <array>

#include "app/Screen.h"
#include "values/ValueModel.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm2;

class TForm9 : public Screen {
    Q_OBJECT
public:
    TForm9(QWidget* parent, TForm2* pairs, ValueRunState& run);
    const FreeChoice& freeChoice() const { return choice_; }

    // Presents the current step modally, over the pairs screen, and returns once it has ended.
    void ShowFreeChoice();

    // The ten "Выбрать" buttons share one handler, driven by the button number (1 to 10).
    void PickButtonClick(int button);

    // Ends the last step: the pairs screen becomes the result table and the pop-up closes.
    void Result();

    // Nothing dismisses the pop-up while a step is open: Escape, Alt+F4 and the close box all
    // come here through QDialog.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndStep(int step);
    void CloseAfterStep();
    QComboBox*& list(int step, PickSide side);
    QPushButton*& button(int step, PickSide side);

    ValueRunState& run_;
    TForm2* pairs_;
    FreeChoice choice_;
    bool stepOpen_ = false;

    std::array<QPlainTextEdit*, 3> memos_{}; // Memo1 to Memo3, null once removed for good
    QLabel* Label1;
    QLabel* Label2;
    std::array<QComboBox*, 2 * kStepCount> lists_{};     // ComboBox1 to ComboBox10
    std::array<QPushButton*, 2 * kStepCount> buttons_{}; // BitBtn1 to BitBtn10
};
