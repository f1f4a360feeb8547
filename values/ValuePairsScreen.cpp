#include "values/ValuePairsScreen.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "output/ScreenCapture.h"
#include "output/Snapshot.h"
#include "ui/Announce.h"
#include "ui/Content.h"
#include "ui/Forms.h"
#include "ui/Pictures.h"
#include "ui/ResultGrid.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui_ValuePairsResult.h"
#include "ui_ValuePairsScreen.h"
#include "values/FreeChoicePopup.h"

namespace {

const QRect kPanelPlace(8, 356, 1060, 417);
const QRect kLastPanelPlace(264, 353, 529, 419); // half as wide, centred in the same area
constexpr QSize kPairButtonSize(209, 65);
constexpr int kFirstButtonLeft = 11;
constexpr int kSecondButtonLeft = 307;
constexpr int kRightHalfShift = 532; // 543 and 839 in the right half
constexpr int kFirstRowTop = 16;
constexpr int kRowPitch = 80;

// Five rows a half: a panel shows its first five pairs in the left half, top to bottom, then the
// other five in the right half; the last panel has the one column.
constexpr int kRowsPerHalf = 5;

QRect PairButtonPlace(const ValuePair& pair, Side side) {
    const int onPanel = (pair.number - 1) % kPairsPerPanel;
    const int left = (side == Side::First ? kFirstButtonLeft : kSecondButtonLeft) +
                     (onPanel >= kRowsPerHalf ? kRightHalfShift : 0);
    return QRect(QPoint(left, kFirstRowTop + kRowPitch * (onPanel % kRowsPerHalf)),
                 kPairButtonSize);
}

// The buttons whose captions are in 16-pixel bold; every other caption is 19-pixel regular.
constexpr int kBoldCaptions[] = {3, 8, 12, 13, 15, 16, 17, 19, 20, 39, 45, 88};

bool BoldCaption(int button) {
    return std::find(std::begin(kBoldCaptions), std::end(kBoldCaptions), button) !=
           std::end(kBoldCaptions);
}

} // namespace

ValuePairsScreen::ValuePairsScreen(QWidget* mainScreen, ValueRunState& run)
    : QuestionnaireScreen(mainScreen, kHowAreYou, QString(), QSize(), mainScreen), run_(run) {
    Ui::ValuePairsScreen form;
    form.setupUi(client());
    // The result view has a form of its own. Its own controls stay, hidden until the result; its
    // heading, table and return button stand in for the pairs view's heading and return button
    // and the table made below, and go at once, leaving their places.
    Ui::ValuePairsResult result;
    SetUpAnotherView(result, client());
    resultView_ = {result.Label1->pos(), result.Label1->text(), result.Button1->pos()};
    const QRect gridPlace = result.StringGrid1->geometry();
    delete result.Label1;
    delete result.StringGrid1;
    delete result.Button1;
    Memo2 = result.Memo2;
    saveButton_ = result.BitBtn91;
    UseTypeFace(client());
    adoptForm();
    setBackground(DrawBackground, QPoint(-440, -64));
    Label1 = form.Label1;
    Memo1 = form.Memo1;
    Memo1->setPlainText(ContentText(QStringLiteral("values/instruction.txt")));
    Memo2->setPlainText(ContentText(QStringLiteral("values/interpretation.txt")));
    Memo2->hide(); // until the result
    ProgressBar1 = form.ProgressBar1;
    ProgressBar1->setRange(0, kPairCount);
    CountInWords(ProgressBar1, kPairCount);
    setSaveButton(saveButton_);
    saveButton_->setIcon(QIcon(SaveGlyph()));
    saveButton_->hide(); // until the result
    connect(saveButton_, &QPushButton::clicked, this, &ValuePairsScreen::BitBtn91Click);
    returnButton_ = form.Button1;
    connect(returnButton_, &QPushButton::clicked, this, &ValuePairsScreen::Button1Click);

    StringGrid1 = new ResultGrid(client(), QStringLiteral("StringGrid1"),
                                 ResultGridLayout{gridPlace, kValueCount + 1, 300, 147, 30, -1});
    StringGrid1->setAccessibleName(QStringLiteral("Результат"));
    // The corner cell stays empty on screen; a screen reader names its column.
    StringGrid1->item(0, 0)->setData(Qt::AccessibleTextRole, QStringLiteral("Ценность"));

    for (int panel = 1; panel <= kPanelCount; ++panel) {
        const bool last = panel == kPanelCount;
        QFrame* frame = MakePanel(client(), QStringLiteral("Panel%1").arg(panel),
                                  last ? kLastPanelPlace : kPanelPlace, 2, false);
        frame->hide();
        if (!last) {
            auto* divider = new QFrame(frame);
            divider->setObjectName(QStringLiteral("Bevel%1").arg(panel));
            divider->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            divider->setGeometry(kPanelPlace.width() / 2 - 1, 8, 3, kPanelPlace.height() - 16);
        }
        panels_[static_cast<std::size_t>(panel - 1)] = frame;
    }

    for (const ValuePair& pair : ValuePairSequence()) {
        QFrame* panel = panels_[static_cast<std::size_t>(pair.panel - 1)];
        for (Side side : {Side::First, Side::Second}) {
            const PairButton& b = pair.button(side);
            const PairButton& other = pair.button(Other(side));
            const int number = PairButtonNumber(pair.number, side);
            auto* button = new WrapButton(Text(b.caption), panel);
            button->setObjectName(QStringLiteral("BitBtn%1").arg(number));
            button->setGeometry(PairButtonPlace(pair, side));
            button->setFont(BoldCaption(number) ? TypeFace(16, true) : TypeFace(19));
            button->setAccessibleName(Text(b.caption).trimmed());
            button->setAccessibleDescription(QStringLiteral("Пара %1 из %2: или «%3»")
                                                 .arg(pair.number)
                                                 .arg(kPairCount)
                                                 .arg(Text(other.caption).trimmed()));
            button->setEnabled(false);
            connect(button, &QPushButton::clicked, this,
                    [this, number] { PairButtonClick(number); });
            pairButtons_[static_cast<std::size_t>(number - 1)] = button;
            if (side == Side::First) {
                // "ИЛИ" stands centred between the two buttons of its pair.
                const QRect first = PairButtonPlace(pair, Side::First);
                const QRect second = PairButtonPlace(pair, Side::Second);
                QLabel* word =
                    MakeLabel(panel, QStringLiteral("Label%1").arg(pair.number + 1),
                              QStringLiteral("ИЛИ"), QPoint(), FontSpec{19, true, false});
                word->move((first.left() + first.width() + second.left() - word->width()) / 2,
                           first.top() + (first.height() - word->height()) / 2);
            }
        }
    }

    // The result grid, the panels and their pairs come between the instruction and the
    // interpretation.
    MoveBehindCodeControls({Memo2, ProgressBar1, saveButton_, returnButton_});

    ShowSequenceState();
}

void ValuePairsScreen::ShowSequenceState() {
    const int visible = sequence_.visiblePanel();
    // From the last panel down, so that the next panel shows before the finished one goes.
    for (int panel = kPanelCount; panel >= 1; --panel) {
        QFrame*& frame = panels_[static_cast<std::size_t>(panel - 1)];
        if (!frame)
            continue;
        if (panel < visible) {
            RemoveForGood(frame);
            frame = nullptr;
        } else {
            frame->setVisible(panel == visible);
        }
    }
    const int enabled = sequence_.enabledPair();
    for (int button = 1; button <= 2 * kPairCount; ++button) {
        if (QPushButton* b = pairButtons_[static_cast<std::size_t>(button - 1)])
            b->setEnabled(PlaceOfButton(button).pair == enabled);
    }
    SetProgress(ProgressBar1, sequence_.answered());
}

void ValuePairsScreen::PairButtonClick(int button) {
    const ButtonPlace place = PlaceOfButton(button);
    const PressOutcome outcome = sequence_.Press(place.pair, place.side, run_);
    if (!outcome.accepted)
        return;
    // A finished panel is gone from the screen before the pop-up shows.
    ShowSequenceState();
    if (outcome.showsFreeChoice) {
        if (FreeChoicePopup* popup = freeChoice())
            popup->ShowFreeChoice();
    }
    if (const int next = sequence_.enabledPair()) {
        if (QPushButton* first =
                pairButtons_[static_cast<std::size_t>(PairButtonNumber(next, Side::First) - 1)])
            first->setFocus();
    }
}

FreeChoicePopup* ValuePairsScreen::freeChoice() {
    FreeChoicePopup* popup = popup_ ? popup_() : nullptr;
    if (popup)
        connect(popup, &FreeChoicePopup::lastStepEnded, this, &ValuePairsScreen::ShowResult,
                Qt::UniqueConnection);
    return popup;
}

void ValuePairsScreen::ShowResult() {
    result_ = ValueResultRows(run_.tallies);
    const std::array<ResultRow, kValueCount>& rows = *result_;
    QFrame*& last = panels_.back();
    RemoveForGood(last);
    last = nullptr;

    for (int row = 1; row <= kValueCount; ++row)
        StringGrid1->setCell(row, 0, Text(rows[static_cast<std::size_t>(row - 1)].label));
    StringGrid1->show();
    StringGrid1->setCell(0, 1, Text(kScoreHeader));
    for (int row = 1; row <= kValueCount; ++row)
        StringGrid1->setCell(row, 1, Text(rows[static_cast<std::size_t>(row - 1)].score));

    Label1->setText(resultView_.title);
    Label1->adjustSize();
    Label1->move(resultView_.heading);
    returnButton_->move(resultView_.returnButton);
    Memo1->hide();
    saveButton_->show();
    ProgressBar1->hide();
    Memo2->show();
    saveButton_->setFocus();
    AnnounceResult(saveButton_, Label1->text());
    PrepareSaveAfterFrame();
}

ValuePairsScreen::~ValuePairsScreen() = default;

void ValuePairsScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    if (resultShown())
        PrepareSaveAfterFrame();
}

void ValuePairsScreen::FormClose() {
    // The shared memory goes back with the result view.
    screenRead_.reset();
    preparing_ = false;
    client()->removeEventFilter(this);
    Screen::FormClose();
}

void ValuePairsScreen::PrepareSaveAfterFrame() {
    if (screenRead_ || preparing_)
        return;
    // The result view changes the whole client area, which is painted in the view's first frame.
    preparing_ = true;
    client()->installEventFilter(this);
}

bool ValuePairsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (preparing_ && watched == client() && event->type() == QEvent::Paint) {
        preparing_ = false;
        client()->removeEventFilter(this);
        // A zero timer queued in the paint runs once its frame has been flushed.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && resultShown() && !screenRead_)
                screenRead_ = std::make_unique<PreparedScreenRead>(this);
        });
    }
    return Screen::eventFilter(watched, event);
}

Outcome ValuePairsScreen::outcome() const {
    Outcome outcome;
    if (result_) {
        outcome.progress = Progress::Finished;
        // The corner cell is empty on the screen; a screen reader hears it as this.
        outcome.header = "Ценность";
        for (const ResultRow& row : *result_)
            outcome.scores.push_back({std::string(row.label), std::stoi(row.score)});
    } else if (sequence_.answered() > 0) {
        outcome.progress = Progress::Started;
    }
    return outcome;
}

void ValuePairsScreen::BitBtn91Click() {
    saveResultAndClose();
}

void ValuePairsScreen::Button1Click() {
    reject();
}
