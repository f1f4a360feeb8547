// The card of one deed: a raised panel with the deed's two caption lines. The whole face, words
// included, takes the click; Space and Enter choose it from the keyboard.
#pragma once

#include <QFrame>
#include <functional>

class QLabel;

class DeedCard : public QFrame {
    Q_OBJECT
public:
    DeedCard(QWidget* parent, const QString& name, QRect place, const QString& line1,
             const QString& line2);

    // Asked at each mouse press (with its timestamp) whether that press may start a click.
    void setPressFilter(std::function<bool(quint64)> filter) { pressFilter_ = std::move(filter); }
    // What Space, Enter and a screen reader's "press" do.
    void click();

signals:
    // A finished click: the timestamp of the releasing mouse event, 0 for the keyboard.
    void clicked(quint64 timestamp);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second click of a double click is never a choice of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* addLine(const QString& name, const QString& text, int top);

    std::function<bool(quint64)> pressFilter_;
    bool armed_ = false; // a press that may finish as a click
};
