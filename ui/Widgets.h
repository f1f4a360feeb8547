// Builders for the kinds of control the screens share, so that every screen lays its controls
// out from its own table in one place.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QRect>

#include "ui/Fonts.h"

class QCommandLinkButton;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

inline const QColor kTeal{0, 128, 128};

// A label sized to its text, without a background of its own.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at,
                  FontSpec font);

// What a screen reader calls the instruction box of a screen.
inline const QString kInstructionName = QStringLiteral("Инструкция");

// A multi-line text box: editable, as every text box of the program is; what is typed stays on
// the screen and is used by nothing. spokenName: what a screen reader calls the box (it reads the
// text itself line by line).
QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, QRect place, const QString& text,
                         const QString& spokenName, QColor background = kTeal,
                         QColor foreground = Qt::white, int px = 19);

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect place,
                        FontSpec font);

QCommandLinkButton* MakeCommandLink(QWidget* parent, const QString& name, const QString& caption,
                                    QRect place, int px);

// A panel in the button-face colour with a bevel of the given width.
QFrame* MakePanel(QWidget* parent, const QString& name, QRect place, int bevel, bool lowered);

// A screen reader hears the bar by its name and "k из total", and is not told each step: the
// pairs say where they stand themselves, and a bar's value read out between two pairs interrupts
// them.
void CountInWords(QProgressBar* bar, int total);

// Moves a progress bar without the immediate repaint QProgressBar does of its own: the bar is
// drawn with the rest of the frame.
void SetProgress(QProgressBar* bar, int value);

// A push button whose caption wraps inside the button.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What Tab says in a window whose one button is its only stop, where the focus stays and a
// screen reader would say nothing: the window's message and the button, again.
QString LoneButtonWords(const QString& message, const QAbstractButton* button);

// Removes a control for good once the event being handled has finished.
void RemoveForGood(QWidget* control);
