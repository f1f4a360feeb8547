// TForm5, "Опросник-шутка «Сейчас и потом»".
#pragma once

#include "app/Screen.h"

class QPushButton;

class TForm5 : public Screen {
    Q_OBJECT
public:
    explicit TForm5(QWidget* mainScreen);

private:
    void BitBtn1Click();

    QPushButton* BitBtn1;
};
