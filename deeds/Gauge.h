// A result bar: filled from the left in proportion to its value, with a thin border and no text.
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QWidget>

class Gauge : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kGreen{0, 128, 0};
    static inline const QColor kYellow{255, 255, 0};

    // label: what the bar measures, the start of what a screen reader says of it.
    Gauge(QWidget* parent, const QString& name, QPoint at, const QString& label, int maximum);

    int value() const { return value_; }
    int maximum() const { return maximum_; }
    QColor color() const { return color_; }
    void setValue(int value);
    void setColor(QColor color);
    // What the value means, said after it ("реализовано"); the colour shows it to the eye.
    void setMeaning(const QString& meaning);

    // "<label>: k из n, <meaning>": the bar read as one line of text.
    QString spokenText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The arrows move between the bars, as Tab and Shift+Tab do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString label_;
    QString meaning_;
    int value_ = 0;
    int maximum_;
    QColor color_ = kGreen;
};

// A bordered panel of bars. A screen reader sees it as a list of its bars, named by what the
// panel is about; the labels on the panel are left out, as the bars and the name say their words.
class GaugePanel : public QFrame {
    Q_OBJECT
public:
    // Its name, place, frame and bevel come from the form.
    explicit GaugePanel(QWidget* parent);

    // The bars, in the order they were made.
    QList<Gauge*> gauges() const;
};
