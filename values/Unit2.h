// TForm2, "Опросник-шутка «Как поживаешь?»".
#pragma once

#include "app/Screen.h"

class QPushButton;
class TForm9;

class TForm2 : public Screen {
    Q_OBJECT
public:
    explicit TForm2(QWidget* mainScreen);
    // A setter, because TForm9 takes its TForm2 in the constructor and one of the two must exist
    // first.
    void setFreeChoice(TForm9* popup) { popup_ = popup; }

private:
    void Button1Click();

    TForm9* popup_ = nullptr;
    QPushButton* Button1;
};
