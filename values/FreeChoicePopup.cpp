#include "values/FreeChoicePopup.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>

#include "ui/Announce.h"
#include "ui/Content.h"
#include "ui/Forms.h"
#include "ui/Pictures.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui_FreeChoicePopup.h"

namespace {

std::size_t SideIndex(PickSide side) {
    return side == PickSide::Left ? 0 : 1;
}

QString AmountText(const FreeChoiceStep& step, PickSide side) {
    return Text(step.amountText(side));
}

std::size_t Slot(int control) {
    return static_cast<std::size_t>(control - 1);
}

// "+1" and "−1", with a true minus sign for the ear; the labels on the screen keep their hyphen.
QString SpokenAmount(const FreeChoiceStep& step, PickSide side) {
    return (side == PickSide::Left ? QStringLiteral("+") : QStringLiteral("\u2212")) +
           QString::number(step.amount);
}

QString SideName(const FreeChoiceStep& step, PickSide side) {
    return (side == PickSide::Left ? QStringLiteral("Получит ") : QStringLiteral("Потеряет ")) +
           SpokenAmount(step, side);
}

// On Linux Qt names a drop-down list by its current entry, so that the name set on it never
// reaches the reader. This one keeps its name and gives the entry as its value and text.
class PickListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PickListAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return entry();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->popupShown();
        s.collapsed = !s.expanded;
        s.readOnly = true;
        return s;
    }
    // The open list is its one child, as with Qt's own drop-down lists.
    int childCount() const override { return list()->popupShown() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index != 0 || !list()->popupShown())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list()->view());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && list()->popupShown() && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            static_cast<PickList*>(widget())->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text is the current entry, read only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        return entry().mid(start, end < 0 ? -1 : end - start);
    }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    const PickList* list() const { return static_cast<const PickList*>(widget()); }
    QString entry() const { return list()->currentText().trimmed(); }
};

QAccessibleInterface* PickListFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("PickList") && object && object->isWidgetType())
        return new PickListAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void PickList::showPopup() {
    popupShown_ = true;
    QComboBox::showPopup();
}

void PickList::hidePopup() {
    popupShown_ = false;
    QComboBox::hidePopup();
}

QString PickList::shownEntry(bool* whole) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style writes the entry one pixel inside the field on either side.
    const int width =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
            .width() -
        2;
    const QString entry = currentText();
    QTextLayout layout(entry, font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    QStringList lines;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == kEntryLines - 1) {
            // The last line there is room for takes the rest, cut where it must be.
            const QString rest = entry.mid(line.textStart()).trimmed();
            const QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, width);
            fits = fits && shown == rest;
            lines << shown;
            break;
        }
        fits = fits && line.naturalTextWidth() <= width;
        lines << entry.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (whole)
        *whole = fits;
    return lines.join(QLatin1Char('\n'));
}

bool PickList::event(QEvent* event) {
    // An entry the closed list cannot show whole shows whole in a tooltip.
    if (event->type() == QEvent::ToolTip) {
        bool whole = true;
        shownEntry(&whole);
        if (!whole) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               currentText().trimmed(), this);
            return true;
        }
    }
    return QComboBox::event(event);
}

void PickList::paintEvent(QPaintEvent*) {
    // As the drop-down list paints itself, with the entry laid out on the list's lines.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownEntry();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PickList::keyPressEvent(QKeyEvent* event) {
    // The arrows change the entry of a closed list without a word of their own.
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before && !popupShown_)
        Announce(this, currentText().trimmed());
}

FreeChoicePopup::FreeChoicePopup(QWidget* parent, QWidget* over, ValueRunState& run)
    : Screen(parent, "TForm9", QString(), QSize(), nullptr), run_(run), over_(over) {
    Ui::FreeChoicePopup form;
    form.setupUi(client());
    // The form shows the first step's instruction, lists and buttons where every step has its
    // own: they stand in for those made below, and go at once, leaving their places.
    const QRect memoPlace = form.Memo1->geometry();
    // By side: left, right.
    const std::array<QRect, 2> listPlace{form.ComboBox1->geometry(), form.ComboBox2->geometry()};
    const std::array<QRect, 2> buttonPlace{form.BitBtn1->geometry(), form.BitBtn2->geometry()};
    for (QWidget* standIn : std::initializer_list<QWidget*>{
             form.Memo1, form.ComboBox1, form.ComboBox2, form.BitBtn1, form.BitBtn2})
        delete standIn;
    UseTypeFace(client());
    adoptForm();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setBackground(DrawBackground, QPoint(-784, -184));

    for (int memo = 1; memo <= 3; ++memo) {
        QPlainTextEdit* box =
            MakeMemo(client(), QStringLiteral("Memo%1").arg(memo), memoPlace,
                     ContentText(QStringLiteral("values/memo%1.txt").arg(memo)), kInstructionName);
        // The third memo ends in an empty line, which lies below the box: a scroll bar for it
        // would only cover the text.
        if (box->toPlainText().endsWith(QLatin1Char('\n')))
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVisible(memo == Step(1).memo);
        memos_[static_cast<std::size_t>(memo - 1)] = box;
    }

    // The amounts of the step on show, under the texts and over the lists.
    Label1 = form.Label1;
    Label1->setText(AmountText(Step(1), PickSide::Left));
    Label2 = form.Label2;
    Label2->setText(AmountText(Step(1), PickSide::Right));
    MoveBehindCodeControls({Label1, Label2});

    // Lists before buttons, so that Tab runs from top to bottom.
    for (const FreeChoiceStep& step : FreeChoiceSteps()) {
        for (PickSide side : {PickSide::Left, PickSide::Right}) {
            const int number = PickControlNumber(step.number, side);
            static const bool factoryInstalled =
                (QAccessible::installFactory(&PickListFactory), true);
            Q_UNUSED(factoryInstalled);
            auto* box = new PickList(client());
            box->setObjectName(QStringLiteral("ComboBox%1").arg(number));
            box->setEditable(false);
            box->setFont(TypeFace(15, true));
            // The list's height does not depend on its entries: measured before they are in, no
            // entry has to be measured while the screen is built. It holds every line of text
            // an entry may need.
            const int height = box->sizeHint().height() +
                               (PickList::kEntryLines - 1) * box->fontMetrics().lineSpacing();
            for (const PickEntry& entry : step.list)
                box->addItem(Text(entry.text));
            box->setCurrentIndex(0);
            box->setMaxVisibleItems(box->count());
            const QRect list = listPlace[SideIndex(side)];
            box->setGeometry(list.x(), list.y(), list.width(), height);
            box->setAccessibleName(SideName(step, side));
            box->setVisible(step.number == 1);
            box->setProperty("pickButton", number);
            box->installEventFilter(this);
            lists_[Slot(number)] = box;
        }
        for (PickSide side : {PickSide::Left, PickSide::Right}) {
            const int number = PickControlNumber(step.number, side);
            QPushButton* b = MakeButton(client(), QStringLiteral("BitBtn%1").arg(number),
                                        QStringLiteral("Выбрать"), buttonPlace[SideIndex(side)],
                                        FontSpec{13, true, false});
            b->setAccessibleName(QStringLiteral("Выбрать: ") + SideName(step, side).toLower());
            b->setVisible(step.number == 1);
            connect(b, &QPushButton::clicked, this, [this, number] { PickButtonClick(number); });
            buttons_[Slot(number)] = b;
        }
    }
    DescribeStep(1);
}

void FreeChoicePopup::DescribeStep(int step) {
    if (QPlainTextEdit* memo = memos_[static_cast<std::size_t>(Step(step).memo - 1)])
        setAccessibleDescription(memo->toPlainText().simplified());
}

QComboBox*& FreeChoicePopup::list(int step, PickSide side) {
    return lists_[Slot(PickControlNumber(step, side))];
}

QPushButton*& FreeChoicePopup::button(int step, PickSide side) {
    return buttons_[Slot(PickControlNumber(step, side))];
}

void FreeChoicePopup::ShowFreeChoice() {
    if (choice_.finished())
        return;
    stepOpen_ = true;
    // Centred over the pairs screen, which is itself centred on the screen, as far as the
    // screen allows.
    if (over_ && over_->isVisible()) {
        fitToScreen();
        const QRect over = over_->frameGeometry();
        PlaceWithin(this, QPoint(over.x() + (over.width() - width()) / 2,
                                 over.y() + (over.height() - height()) / 2));
    } else {
        centreOnScreen();
    }
    if (QComboBox* first = list(choice_.currentStep(), PickSide::Left))
        first->setFocus();
    runModal();
}

void FreeChoicePopup::PickButtonClick(int button) {
    const auto [step, side] = PlaceOfPickControl(button);
    QComboBox* box = lists_[Slot(button)];
    if (!box)
        return;
    const PickOutcome outcome = choice_.Pick(step, side, box->currentIndex(), run_);
    if (!outcome.accepted)
        return;
    buttons_[Slot(button)]->setEnabled(false);
    const QString chosen =
        QStringLiteral("Выбрано: «%1», %2")
            .arg(box->currentText().trimmed(), SideName(Step(step), side).toLower());
    if (!outcome.stepEnded) {
        // On to the side still open; the choice is confirmed once the focus is there.
        QComboBox* other = list(step, Other(side));
        other->setFocus();
        Announce(other, chosen);
        return;
    }
    // The pop-up closes, which would cut the confirmation short: the pairs screen says it once it
    // is back.
    AnnounceOnceActive(over_ ? over_ : this, chosen);
    if (outcome.lastStep)
        Result();
    else
        EndStep(step);
}

void FreeChoicePopup::EndStep(int step) {
    for (PickSide side : {PickSide::Left, PickSide::Right}) {
        RemoveForGood(list(step, side));
        list(step, side) = nullptr;
        RemoveForGood(button(step, side));
        button(step, side) = nullptr;
    }
    const FreeChoiceStep& finished = Step(step);
    const FreeChoiceStep& next = Step(step + 1);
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
    DescribeStep(step + 1);
    Label1->setText(AmountText(next, PickSide::Left));
    Label1->adjustSize();
    Label2->setText(AmountText(next, PickSide::Right));
    Label2->adjustSize();
    CloseAfterStep();
}

void FreeChoicePopup::Result() {
    for (PickSide side : {PickSide::Left, PickSide::Right}) {
        RemoveForGood(list(kStepCount, side));
        list(kStepCount, side) = nullptr;
        RemoveForGood(button(kStepCount, side));
        button(kStepCount, side) = nullptr;
    }
    emit lastStepEnded();
    CloseAfterStep();
}

void FreeChoicePopup::CloseAfterStep() {
    stepOpen_ = false;
    done(QDialog::Accepted);
}

void FreeChoicePopup::reject() {
    if (!stepOpen_)
        Screen::reject();
}

bool FreeChoicePopup::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a list presses that list's own "Выбрать", not whichever button was last default.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int number = watched->property("pickButton").toInt();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && number > 0) {
            QPushButton* own = buttons_[Slot(number)];
            if (own && own->isEnabled())
                own->click();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}
