// DeedsScreen, "Опросник-шутка «Сейчас и потом»": thirty pairs of deeds offered one pair at a time,
// then the realised deeds of both sides on the same screen.
#pragma once

#include <array>
#include <optional>

#include "core/DeedModel.h"
#include "output/QuestionnaireScreen.h"

// The card of deed Nk is Panel<2k - 1>, that of Lk Panel<2k>: the number in its object name.
inline int CardNumber(int deed) {
    return 2 * (deed % kDeedsPerSide + 1) - (DeedAt(deed).side == DeedSide::Now ? 1 : 0);
}

class DeedCard;
class Gauge;
class GaugePanel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class DeedsScreen : public QuestionnaireScreen {
    Q_OBJECT
public:
    explicit DeedsScreen(QWidget* mainScreen);

    const DeedSheet& sheet() const { return sheet_; }
    Outcome outcome() const override;

    // The one handler of the twenty cards, driven by the deed of the card clicked; timestamp is
    // that of the releasing mouse event, 0 from the keyboard.
    void PanelClick(int deed, quint64 timestamp);
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void ShowPair();
    void Result();
    bool AdmitsPress(DeedSide slot, quint64 timestamp);

    DeedSheet sheet_;
    std::array<DeedCard*, kDeedCount> cards_{};
    std::array<Gauge*, kDeedCount> gauges_{};
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label17;
    QLabel* Label68;
    QLabel* Label69;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QProgressBar* ProgressBar1;
    GaugePanel* Panel21;
    GaugePanel* Panel22;
    QPushButton* returnButton_; // BitBtn1
    QPushButton* saveButton_;   // BitBtn2
    // Hidden until the result, which shows them: its panels, headings, questions and save button.
    std::array<QWidget*, 6> resultControls_{};
    // What the result view, as its form has it, changes of the pairs view: the size of the
    // window's client area, the heading's place and text, the return button's place.
    struct ResultView {
        QSize size;
        QPoint heading;
        QString title;
        QPoint returnButton;
    };
    ResultView resultView_;

    // The mouse choice just made, so that the second click of a double click, which lands on the
    // next pair's card in the same slot, is not taken for a choice of its own.
    struct LastClick {
        DeedSide slot;
        quint64 timestamp;
    };
    std::optional<LastClick> lastClick_;
};
