// Ворталис: career-guidance questionnaires. The program takes no command line.
#include <QApplication>

#include "app/Application.h"
#include "app/ScreenSet.h"
#include "app/Unit1.h"

int main(int, char** argv) {
    int argc = 1; // nothing on the command line is read, not even Qt's own options
    QApplication app(argc, argv);
    SetUpApplication(app);
    ScreenSet screens;
    screens.form1->show();
    return QApplication::exec();
}
