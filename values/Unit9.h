// TForm9, "По своему выбору": the free-choice pop-up of "Как поживаешь?".
#pragma once

#include "app/Screen.h"

class TForm2;

class TForm9 : public Screen {
    Q_OBJECT
public:
    TForm9(QWidget* parent, TForm2* pairs);

private:
    TForm2* pairs_;
};
