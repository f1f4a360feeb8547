#include "app/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "ui/Fonts.h"
#include "ui/Style.h"

const char kNoDisplayMessage[] =
    "Ворталис: нет дисплея, на котором можно показать программу; задайте DISPLAY или запустите "
    "её с рабочего стола. / Vortalis: no display to show the program on; set DISPLAY or start it "
    "from a desktop.\n";

void SetUpApplication(QApplication& app) {
    // Before any widget is made, so that every one is polished by it. Qt's own style on every
    // system: Windows' style draws command links in Segoe UI at a size of its own, not in the
    // program's type.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setApplicationName(QStringLiteral("Ворталис"));
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vortalis.Vortalis"));
    InstallTypeFace();

    // Qt's standard buttons and context menus in Russian, like the program's own texts.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
