// ValuePairsScreen, "Опросник-шутка «Как поживаешь?»": 45 pairs of values on five panels, then the
// result.
#pragma once

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/ValueModel.h"
#include "output/QuestionnaireScreen.h"
#include "values/ControlNumbers.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ResultGrid;
class PreparedScreenRead;
class FreeChoicePopup;

class ValuePairsScreen : public QuestionnaireScreen {
    Q_OBJECT
public:
    // `run` holds the tallies and the pick counter, which outlive this screen's openings.
    ValuePairsScreen(QWidget* mainScreen, ValueRunState& run);
    ~ValuePairsScreen() override;
    // The pop-up shown after each panel of pairs, reached when it is first shown.
    void setFreeChoice(std::function<FreeChoicePopup*()> popup) { popup_ = std::move(popup); }
    void setFreeChoice(FreeChoicePopup* popup) {
        setFreeChoice([popup] { return popup; });
    }
    const PairSequence& sequence() const { return sequence_; }
    Outcome outcome() const override;

    // The 90 pair buttons share one handler, driven by the button number (1 to 90).
    void PairButtonClick(int button);
    void Button1Click();
    void BitBtn91Click();

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pop-up, which reports here when its last step has ended.
    FreeChoicePopup* freeChoice();
    // Once the pop-up's last step has ended: Panel5 goes and the screen shows the result.
    void ShowResult();
    // Panels, enabled pair and progress bar as the sequence stands.
    void ShowSequenceState();
    bool resultShown() const { return panels_.back() == nullptr; }
    // The read of the whole screen is prepared once the result view's frame is out, so that the
    // view appears as fast as it did without it.
    void PrepareSaveAfterFrame();

    ValueRunState& run_;
    PairSequence sequence_;
    // The rows the result view shows, once it does: the tallies go on changing after it.
    std::optional<std::array<ResultRow, kValueCount>> result_;
    std::function<FreeChoicePopup*()> popup_;
    // What the result view, as its form has it, changes of the pairs view: the heading's place
    // and text, the return button's place.
    struct ResultView {
        QPoint heading;
        QString title;
        QPoint returnButton;
    };
    ResultView resultView_;

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    ResultGrid* StringGrid1;
    std::array<QFrame*, kPanelCount> panels_{}; // null once removed for good
    std::array<QPointer<QPushButton>, 2 * kPairCount> pairButtons_;
    QPlainTextEdit* Memo2;
    QProgressBar* ProgressBar1;
    QPushButton* saveButton_;                        // BitBtn91
    QPushButton* returnButton_;                      // Button1
    std::unique_ptr<PreparedScreenRead> screenRead_; // while the result view is open
    bool preparing_ = false;                         // waiting for the view's frame
};
