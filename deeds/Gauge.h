// A result bar: filled from the left in proportion to its value, with a thin border and no text.
#pragma once

#include <QColor>
#include <QWidget>

class Gauge : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kGreen{0, 128, 0};
    static inline const QColor kYellow{255, 255, 0};

    // label: what the bar measures, the start of the name a screen reader announces.
    Gauge(QWidget* parent, const QString& name, QPoint at, const QString& label, int maximum);

    int value() const { return value_; }
    int maximum() const { return maximum_; }
    QColor color() const { return color_; }
    void setValue(int value);
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleName();

    QString label_;
    int value_ = 0;
    int maximum_;
    QColor color_ = kGreen;
};
