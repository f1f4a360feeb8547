#include "deeds/Gauge.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>

namespace {

constexpr QSize kGaugeSize{73, 25};

// Screen readers see the bar as a progress bar with its value, as they would a QProgressBar.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return gauge()->value(); }
    void setCurrentValue(const QVariant&) override {} // the bar only shows a result
    QVariant maximumValue() const override { return gauge()->maximum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const Gauge* gauge() const { return static_cast<const Gauge*>(widget()); }
};

QAccessibleInterface* GaugeFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Gauge") && object && object->isWidgetType())
        return new GaugeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Gauge::Gauge(QWidget* parent, const QString& name, QPoint at, const QString& label, int maximum)
    : QWidget(parent), label_(label), maximum_(std::max(1, maximum)) {
    static const bool factoryInstalled = (QAccessible::installFactory(&GaugeFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(name);
    setGeometry(QRect(at, kGaugeSize));
    updateAccessibleName();
}

void Gauge::setValue(int value) {
    value = std::clamp(value, 0, maximum_);
    if (value == value_)
        return;
    value_ = value;
    updateAccessibleName();
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
    update();
}

void Gauge::setColor(QColor color) {
    color_ = color;
    update();
}

void Gauge::updateAccessibleName() {
    setAccessibleName(
        QStringLiteral("%1: %2 из %3").arg(label_.trimmed()).arg(value_).arg(maximum_));
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, palette().color(QPalette::Button));
    const int filled = inner.width() * value_ / maximum_;
    painter.fillRect(QRect(inner.topLeft(), QSize(filled, inner.height())), color_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
