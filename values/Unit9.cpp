/*
 * Runs a choice made in steps inside one pop-up. The constructor builds the lists and buttons of
 * all steps at once, stacked in the same two places, and shows those of step 1. ShowFreeChoice
 * opens the current step, and a button press goes through PickButtonClick to choice_.Pick, which
 * decides whether the pick counts and whether it ends the step. EndStep then puts the next step's
 * controls in place before closing, while Result closes the last one. As long as stepOpen_ is set,
 * reject does nothing.
 */
#include "values/Unit9.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Content.h"
#include "app/Pictures.h"
#include "app/Text.h"
#include "app/Widgets.h"
#include "values/Unit2.h"

namespace {

const QRect kMemoPlace(45, 8, 620, 82);
constexpr int kLabelTop = 144;
constexpr int kListTop = 184;
constexpr int kListWidth = 314;
constexpr int kButtonTop = 440;
constexpr QSize kButtonSize(113, 33);

// Left edges of one side's controls. The tops are shared, so both sides line up; the left list
// ends at 16 + 314 = 330, clear of the right one at 368.
struct SidePlace {
    int label;
    int list;
    int button;
};
constexpr SidePlace kLeft{144, 16, 109};
constexpr SidePlace kRight{504, 368, 472};

const SidePlace& PlaceOf(PickSide side) {
    return side == PickSide::Left ? kLeft : kRight;
}

QString AmountText(const FreeChoiceStep& step, PickSide side) {
    return Text(step.amountText(side));
}

// Controls count from 1, the arrays from 0: control 10 lies in slot 9. Control 0 would wrap round
// to a huge index.
std::size_t Slot(int control) {
    return static_cast<std::size_t>(control - 1);
}

} // namespace

TForm9::TForm9(QWidget* parent, TForm2* pairs, ValueRunState& run)
    : Screen(parent, "TForm9", QStringLiteral("По своему выбору"), QSize(706, 575), nullptr),
      run_(run), pairs_(pairs) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setBackground(&BackgroundPicture(), QPoint(-784, -184));

    for (int memo = 1; memo <= 3; ++memo) {
        QPlainTextEdit* box = MakeMemo(client(), QStringLiteral("Memo%1").arg(memo), kMemoPlace,
                                       ContentText(QStringLiteral("values/memo%1.txt").arg(memo)));
        // One memo can serve several steps, so the step's memo number decides, not the step
        // number.
        box->setVisible(memo == Step(1).memo);
        memos_[static_cast<std::size_t>(memo - 1)] = box;
    }

    Label1 = MakeLabel(client(), QStringLiteral("Label1"), AmountText(Step(1), PickSide::Left),
                       QPoint(kLeft.label, kLabelTop), FontSpec{19, false, false});
    Label2 = MakeLabel(client(), QStringLiteral("Label2"), AmountText(Step(1), PickSide::Right),
                       QPoint(kRight.label, kLabelTop), FontSpec{19, false, false});

    // Lists before buttons, so that Tab runs from top to bottom.
    for (const FreeChoiceStep& step : FreeChoiceSteps()) {
        for (PickSide side : {PickSide::Left, PickSide::Right}) {
            const int number = step.control(side);
            auto* box = new QComboBox(client());
            box->setObjectName(QStringLiteral("ComboBox%1").arg(number));
            box->setEditable(false);
            box->setFont(TypeFace(15, true));
            for (const PickEntry& entry : step.list)
                box->addItem(Text(entry.text));
            box->setCurrentIndex(0);
            box->setMaxVisibleItems(box->count());
            // The hint depends on the font, so it is read after setFont.
            box->setGeometry(PlaceOf(side).list, kListTop, kListWidth, box->sizeHint().height());
            box->setAccessibleName((side == PickSide::Left ? QStringLiteral("Получит ")
                                                           : QStringLiteral("Потеряет ")) +
                                   AmountText(step, side));
            box->setVisible(step.number == 1);
            // The list carries the number of its own button for eventFilter to read back.
            box->setProperty("pickButton", number);
            box->installEventFilter(this);
            lists_[Slot(number)] = box;
        }
        for (PickSide side : {PickSide::Left, PickSide::Right}) {
            const int number = step.control(side);
            QPushButton* b = MakeButton(
                client(), QStringLiteral("BitBtn%1").arg(number), QStringLiteral("Выбрать"),
                QRect(QPoint(PlaceOf(side).button, kButtonTop), kButtonSize),
                FontSpec{13, true, false});
            b->setAccessibleName(QStringLiteral("Выбрать: ") +
                                 (side == PickSide::Left ? QStringLiteral("получит ")
                                                         : QStringLiteral("потеряет ")) +
                                 AmountText(step, side));
            b->setVisible(step.number == 1);
            connect(b, &QPushButton::clicked, this, [this, number] { PickButtonClick(number); });
            buttons_[Slot(number)] = b;
        }
    }
}

// Returns the array slot itself by reference, so that EndStep and Result can null it after
// removing the list.
QComboBox*& TForm9::list(int step, PickSide side) {
    return lists_[Slot(Step(step).control(side))];
}

QPushButton*& TForm9::button(int step, PickSide side) {
    return buttons_[Slot(Step(step).control(side))];
}

void TForm9::ShowFreeChoice() {
    if (choice_.finished())
        return;
    // Set before the modal loop starts, so that no early Escape gets past reject.
    stepOpen_ = true;
    // Centred over the pairs screen, which is itself centred on the screen, as far as the
    // screen allows.
    if (pairs_ && pairs_->isVisible()) {
        fitToScreen();
        const QRect over = pairs_->frameGeometry();
        // Half the difference in size goes on either side: a pop-up 706 wide over a frame 1076
        // wide starts 185 to the right of the frame's edge.
        PlaceWithin(this, QPoint(over.x() + (over.width() - width()) / 2,
                                 over.y() + (over.height() - height()) / 2));
    } else {
        centreOnScreen();
    }
    if (QComboBox* first = list(choice_.currentStep(), PickSide::Left))
        first->setFocus();
    runModal();
}

void TForm9::PickButtonClick(int button) {
    // Step n owns buttons 2n - 1 on the left and 2n on the right: 7 gives 8 / 2 = 4, left, and 8
    // gives 9 / 2 = 4, right.
    const int step = (button + 1) / 2;
    const PickSide side = button % 2 == 1 ? PickSide::Left : PickSide::Right;
    QComboBox* box = lists_[Slot(button)];
    // The slot is null once its step has ended.
    if (!box)
        return;
    const PickOutcome outcome = choice_.Pick(step, side, box->currentIndex(), run_);
    // A refused pick changes nothing here: the button stays enabled and the step open.
    if (!outcome.accepted)
        return;
    buttons_[Slot(button)]->setEnabled(false);
    if (!outcome.stepEnded) {
        // On to the side still open.
        list(step, side == PickSide::Left ? PickSide::Right : PickSide::Left)->setFocus();
        return;
    }
    if (outcome.lastStep)
        Result();
    else
        EndStep(step);
}

// Must not be called for the last step, since it reads step + 1; PickButtonClick sends that one to
// Result.
void TForm9::EndStep(int step) {
    for (PickSide side : {PickSide::Left, PickSide::Right}) {
        // One of these buttons is still delivering the click that led here.
        RemoveForGood(list(step, side));
        list(step, side) = nullptr;
        RemoveForGood(button(step, side));
        button(step, side) = nullptr;
    }
    const FreeChoiceStep& finished = Step(step);
    const FreeChoiceStep& next = Step(step + 1);
    // Steps in a row with the same memo keep it on show. The local memo is a reference, so nulling
    // it clears the slot in memos_.
    if (next.memo != finished.memo) {
        QPlainTextEdit*& memo = memos_[static_cast<std::size_t>(finished.memo - 1)];
        RemoveForGood(memo);
        memo = nullptr;
    }
    for (PickSide side : {PickSide::Left, PickSide::Right}) {
        button(step + 1, side)->show();
        list(step + 1, side)->show();
    }
    memos_[static_cast<std::size_t>(next.memo - 1)]->show();
    Label1->setText(AmountText(next, PickSide::Left));
    // setText leaves the label's size alone, and a longer amount could be cut off.
    Label1->adjustSize();
    Label2->setText(AmountText(next, PickSide::Right));
    Label2->adjustSize();
    CloseAfterStep();
}

void TForm9::Result() {
    for (PickSide side : {PickSide::Left, PickSide::Right}) {
        RemoveForGood(list(kStepCount, side));
        list(kStepCount, side) = nullptr;
        RemoveForGood(button(kStepCount, side));
        button(kStepCount, side) = nullptr;
    }
    if (pairs_)
        pairs_->ShowResult(ValueResultRows(run_.tallies));
    CloseAfterStep();
}

void TForm9::CloseAfterStep() {
    // From here on reject closes the pop-up again.
    stepOpen_ = false;
    done(QDialog::Accepted);
}

// QDialog brings both Escape and a close request here. Ignoring them leaves the dialog visible, so
// an open step ends only through its picks.
void TForm9::reject() {
    if (!stepOpen_)
        Screen::reject();
}

bool TForm9::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a list presses that list's own "Выбрать", not whichever button was last default.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An object without the property yields 0, which no control has, and its keys pass on
        // untouched.
        const int number = watched->property("pickButton").toInt();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && number > 0) {
            QPushButton* own = buttons_[Slot(number)];
            if (own && own->isEnabled())
                own->click();
            // Swallowed even if the button is disabled or gone; otherwise the dialog could hand
            // Enter to its default button and pick for another side.
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}
