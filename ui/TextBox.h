// The program's multi-line text box: an ordinary editable box (what is typed stays on the screen
// and is used by nothing). Every instruction, note and help text of every screen is one.
#pragma once

#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // A paste from a clipboard or selection that nobody owns brings data with no formats at all;
    // Qt 6.4's text control reads the first format of such a source without looking and crashes.
    // Such a paste has nothing to insert, so the box leaves its text as it is.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
