// The bare floor: one empty Qt window of the main window's size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int, char** argv) {
    int argc = 1;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ворталис"));
    window.resize(1186, 851);
    window.show();
    return QApplication::exec();
}
