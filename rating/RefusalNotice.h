// RefusalNotice, "Отказ": the red notice shown when a page is left with a statement unrated.
#pragma once

#include "ui/Screen.h"

class QLabel;
class QPushButton;

class RefusalNotice : public Screen {
    Q_OBJECT
public:
    explicit RefusalNotice(QWidget* parent);

    // Shows the notice modally and returns when the user closes it; changes nothing.
    void ShowRefusal();

protected:
    // Tab has nowhere to go but the one button: the notice is said again.
    bool focusNextPrevChild(bool next) override;

private:
    void Button1Click();

    QLabel* Label1;
    QPushButton* returnButton_; // Button1
};
