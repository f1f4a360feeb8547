// The floor of start-up: what Qt alone costs for the program's widgets. As many widgets of the same
// kinds as the ten screens hold, counted from the same core tables, in ten top-level windows of
// which only the first (the size of the main window) is shown, over one shared decode of the same
// background picture. No handlers, no content files, no rules.
//
//   bench_floor            shows the window and runs until it is closed
//   bench_floor --census   prints how many widgets of each kind it made and what building and
//                          the first render cost, and exits
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMainWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "FloorWidgets.h"

namespace {

void PrintCensus(const QMainWindow& window) {
    std::map<std::string, int> kinds;
    int total = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        ++kinds[w->metaObject()->className()];
        ++total;
    }
    std::printf("floor widgets: %d\n", total + 1);
    for (const auto& [kind, count] : kinds)
        std::printf("  %-20s %d\n", kind.c_str(), count);
}

} // namespace

int main(int argc, char** argv) {
    const bool census = argc > 1 && std::strcmp(argv[1], "--census") == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The same type face as the program, where Debian's Tahoma is installed.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    QFont font;
    if (QFile::exists(tahoma)) {
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(tahoma));
        if (!families.isEmpty())
            font.setFamily(families.first());
    }
    font.setPixelSize(13); // the program's own default, as in its menu
    QApplication::setFont(font);
    font.setPixelSize(19);

    const auto start = std::chrono::steady_clock::now();
    QMainWindow window;
    floor_widgets::BuildFloor(window, font);
    const std::chrono::duration<double, std::milli> built =
        std::chrono::steady_clock::now() - start;

    if (census) {
        PrintCensus(window);
        window.show();
        const auto renderStart = std::chrono::steady_clock::now();
        window.grab();
        const std::chrono::duration<double, std::milli> render =
            std::chrono::steady_clock::now() - renderStart;
        std::printf("floor cold (ms): the ten windows %.1f, first render of the main window %.1f "
                    "(background decode included)\n",
                    built.count(), render.count());
        return 0;
    }
    window.show();
    return QApplication::exec();
}
