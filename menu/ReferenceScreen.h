// ReferenceScreen, "Для справки": the reference text over its own picture.
#pragma once

#include "ui/Screen.h"

class QPlainTextEdit;
class QPushButton;

class ReferenceScreen : public Screen {
    Q_OBJECT
public:
    explicit ReferenceScreen(QWidget* parent);

    // The part of the help picture the client area shows.
    static QRect helpPicturePart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BitBtn1Click();

    QPlainTextEdit* Memo1;
    QPushButton* returnButton_; // BitBtn1
};
