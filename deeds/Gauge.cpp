/*
 * Paints result bars and presents them to a screen reader as the items of a list. The setters of
 * Gauge store the state that paintEvent draws and spokenText words; they ask for a repaint or send
 * an accessibility event according to which of the two the change touches. Both constructors
 * install the factory through which Qt obtains the accessible objects, and these keep no copy of
 * the state but read the widget at each query.
 */
#include "deeds/Gauge.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace {

constexpr QSize kGaugeSize{73, 25};

// A screen reader reads the bar as one item of its panel's list, "<deed>: 2 из 3, реализовано",
// rather than as a progress bar in percent; its value stays available to those that ask for it.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ListItem) {}

    // The cast picks the value interface's own subobject: with two bases its address differs from
    // that of the whole object, and a void pointer cannot correct this later.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return gauge()->spokenText();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return gauge()->value(); }
    void setCurrentValue(const QVariant&) override {} // the bar only shows a result
    QVariant maximumValue() const override { return gauge()->maximum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const Gauge* gauge() const { return static_cast<const Gauge*>(widget()); }
};

class GaugePanelAccessible : public QAccessibleWidget {
public:
    explicit GaugePanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    // An object that is no widget casts to null, which the list never holds, so it gives -1 just
    // as a label on the panel does.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // Collected anew at each call, so bars added later count; the three methods above share this
    // one order, which keeps index and child in agreement.
    QList<QWidget*> children() const {
        QList<QWidget*> list;
        for (Gauge* gauge : static_cast<const GaugePanel*>(widget())->gauges())
            list.append(gauge);
        return list;
    }
};

// The static casts in the accessible classes rest on these name checks; null leaves any other
// class to Qt's remaining factories.
QAccessibleInterface* GaugeFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("Gauge"))
        return new GaugeAccessible(widget);
    if (className == QLatin1String("GaugePanel"))
        return new GaugePanelAccessible(widget);
    return nullptr;
}

void InstallGaugeFactory() {
    // A static local is initialised once, so the factory is installed a single time however many
    // bars and panels are made.
    static const bool installed = (QAccessible::installFactory(&GaugeFactory), true);
    Q_UNUSED(installed);
}

} // namespace

// The maximum is at least 1, because paintEvent divides by it.
Gauge::Gauge(QWidget* parent, const QString& name, QPoint at, const QString& label, int maximum)
    : QWidget(parent), label_(label.trimmed()), maximum_(std::max(1, maximum)) {
    InstallGaugeFactory();
    setObjectName(name);
    setGeometry(QRect(at, kGaugeSize));
    // Reached by Tab, so that the result can be read bar by bar; a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
}

QString Gauge::spokenText() const {
    QString text = QStringLiteral("%1: %2 из %3").arg(label_).arg(value_).arg(maximum_);
    if (!meaning_.isEmpty())
        text += QStringLiteral(", ") + meaning_;
    return text;
}

void Gauge::setValue(int value) {
    // Clamping keeps the fill inside the bar: with a maximum of 3, 5 becomes 3 and -1 becomes 0.
    value = std::clamp(value, 0, maximum_);
    if (value == value_)
        return;
    value_ = value;
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
    // The spoken name contains the value, so it changes too.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    update();
}

void Gauge::setColor(QColor color) {
    color_ = color;
    update();
}

// No repaint here, as the meaning is only spoken, never drawn.
void Gauge::setMeaning(const QString& meaning) {
    if (meaning == meaning_)
        return;
    meaning_ = meaning;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

void Gauge::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNextChild();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusPreviousChild();
        return;
    default:
        // Other keys go to the base class, which leaves them for the parent to handle.
        QWidget::keyPressEvent(event);
    }
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, palette().color(QPalette::Button));
    // Multiplied before dividing, or the integer quotient would be 0 for any value below the
    // maximum. The bar is 73 wide, 71 inside the border: 2 of 3 fills 71 * 2 / 3 = 47 pixels.
    const int filled = inner.width() * value_ / maximum_;
    painter.fillRect(QRect(inner.topLeft(), QSize(filled, inner.height())), color_);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = inner.adjusted(1, 1, -1, -1);
        option.backgroundColor = color_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

GaugePanel::GaugePanel(QWidget* parent) : QFrame(parent) {
    InstallGaugeFactory();
}

QList<Gauge*> GaugePanel::gauges() const {
    return findChildren<Gauge*>(Qt::FindDirectChildrenOnly);
}
