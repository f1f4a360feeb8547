// Ворталис: career-guidance questionnaires. The program takes no command line.
#include <QApplication>
#include <memory>

#include "app/Application.h"
#include "app/ScreenSet.h"
#include "menu/MainMenu.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"

int main(int, char** argv) {
    KeepStandardStreamsOpen();
    if (!FitInAddressSpace())
        return 1;
    IgnoreFileSizeSignal();
    // Qt itself would abort with a message about plugins: say what is missing instead.
    auto display = std::make_unique<DisplayCheck>();
    if (!display->reachable()) {
        ReportNoDisplay();
        return 1;
    }
    // While Qt connects to the display: the type face and the main screen's part of the
    // background, on threads of their own.
    PrepareTypeFace();
    StartDecodingBackground(MainScreenBackgroundPart());
    int argc = 1; // nothing on the command line is read, not even Qt's own options
    QApplication app(argc, argv);
    display.reset(); // Qt has its own connection now
    SetUpApplication(app);
    const EndOnSignals endOnSignals;
    ScreenSet screens;
    // A request to end from outside is answered like "Выход".
    QObject::connect(&endOnSignals, &EndOnSignals::requested, screens.mainMenu(),
                     &MainMenu::N5Click);
    screens.mainMenu()->show();
    return QApplication::exec();
}
