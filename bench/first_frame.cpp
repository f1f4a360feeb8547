// Start-up to the first painted frame in one process, for `valgrind --tool=callgrind`: the
// program's own start-up steps, or the floor's, then an exit as soon as the main window's first
// frame has been painted and flushed. Instruction counts repeat from run to run where wall-clock
// times under load do not.
//
//   bench_first_frame program|floor      (under xvfb-run, QT_QPA_PLATFORM=xcb)
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "FloorWidgets.h"
#include "app/Application.h"
#include "app/ScreenSet.h"
#include "menu/MainMenu.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"

namespace {

// The first paint of the window is part of a backing-store sync that ends in the flush; a zero
// timer queued from inside it runs once that flush is done. The process ends there, without
// tearing the widgets down, as start-up is what is counted.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool queued_ = false;
};

int RunFloor(QApplication& app) {
    (void)app;
    // As floor.cpp does.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    QFont font;
    if (QFile::exists(tahoma)) {
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(tahoma));
        if (!families.isEmpty())
            font.setFamily(families.first());
    }
    font.setPixelSize(13);
    QApplication::setFont(font);
    font.setPixelSize(19);
    QMainWindow window;
    floor_widgets::BuildFloor(window, font);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}

int RunProgram(QApplication& app) {
    SetUpApplication(app);
    ScreenSet screens;
    QuitAfterFirstPaint quit;
    screens.mainMenu()->installEventFilter(&quit);
    screens.mainMenu()->show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: %s program|floor\n", argv[0]);
        return 2;
    }
    const bool floor = std::strcmp(argv[1], "floor") == 0;
    if (!floor) { // as main() does
        PrepareTypeFace();
        StartDecodingBackground(MainScreenBackgroundPart());
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return floor ? RunFloor(app) : RunProgram(app);
}
