// The program's multi-line text box: an ordinary editable box (what is typed stays on the screen
// and is used by nothing). Every instruction, note and help text of every screen is one.
#pragma once

#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
};
