/*
 * Shows one deed as a raised card and turns mouse, keyboard and screen reader input into the
 * clicked signal. A left press arms the card if the filter agrees, and the release emits only if
 * the card is still armed and the pointer is over it. Keys and the accessible press action go
 * through click(), which passes by both the filter and the armed state.
 */
#include "deeds/DeedCard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "ui/Fonts.h"

namespace {

constexpr int kBevel = 5;
constexpr int kLineTops[2] = {19, 72};
constexpr FontSpec kLineFont{16, true, false};

// Screen readers see the card as a button they can press.
class DeedCardAccessible : public QAccessibleWidget {
public:
    explicit DeedCardAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // A screen reader may still hold a card that has been hidden since, so the press is
            // dropped unless the card can be used now.
            if (widget()->isVisible() && widget()->isEnabled())
                static_cast<DeedCard*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Qt offers every class name to the installed factories; a null result lets it go on to the
// others. The string must match the class name exactly.
QAccessibleInterface* DeedCardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("DeedCard") && object && object->isWidgetType())
        return new DeedCardAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

DeedCard::DeedCard(QWidget* parent, const QString& name, QRect place, const QString& line1,
                   const QString& line2)
    : QFrame(parent) {
    // The static makes the first card install the factory once for all cards.
    static const bool factoryInstalled = (QAccessible::installFactory(&DeedCardFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(name);
    // Has to precede addLine, which centres the labels by the card's width.
    setGeometry(place);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(kBevel);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    addLine(name + QStringLiteral("Line1"), line1, kLineTops[0]);
    addLine(name + QStringLiteral("Line2"), line2, kLineTops[1]);
    setAccessibleName(line1.trimmed() + QLatin1Char(' ') + line2.trimmed());
}

QLabel* DeedCard::addLine(const QString& name, const QString& text, int top) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(TypeFace(kLineFont));
    label->setTextFormat(Qt::PlainText);
    // The words are part of the card's face: a click on them is a click on the card.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Needs the font set above, and the move below needs the resulting width: a label 133 wide on
    // a card of 233 starts at x = 50.
    label->adjustSize();
    label->move((width() - label->width()) / 2, top);
    return label;
}

void DeedCard::click() {
    emit clicked(0);
}

void DeedCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // The filter is asked once per left press, as it may change state when asked; DeedsScreen's
    // forgets the last choice. Without a filter every left press arms the card.
    armed_ = !pressFilter_ || pressFilter_(event->timestamp());
    event->accept();
}

void DeedCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    const bool finished = armed_ && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, because a listener may hide this card in response.
    armed_ = false;
    event->accept();
    if (finished)
        emit clicked(event->timestamp());
}

void DeedCard::mouseDoubleClickEvent(QMouseEvent* event) {
    // The release that follows a double click then finds the card unarmed and emits nothing.
    armed_ = false;
    event->accept();
}

void DeedCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // A held key repeats; only its first press is a choice.
        if (!event->isAutoRepeat())
            click();
        // Repeats are accepted too, so that a held key doesn't travel on to the parent.
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void DeedCard::hideEvent(QHideEvent* event) {
    // A press begun before the card was hidden must not finish as a click when it is shown again.
    armed_ = false;
    QFrame::hideEvent(event);
}

void DeedCard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Keeps the focus frame 2 pixels inside the bevel: 7 off each edge, so a 233 by 107 card gets
    // a frame of 219 by 93.
    option.rect = rect().adjusted(kBevel + 2, kBevel + 2, -kBevel - 2, -kBevel - 2);
    option.backgroundColor = palette().color(QPalette::Button);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
