// The whole-screen picture on Windows: the desktop's own pixels, read by Qt's windows plug-in, with
// the window where Windows shows it, not the stand-in of a window centred on black.
#include <QtTest>

#include "ScreenTest.h"
#include "output/ScreenCapture.h"

class TestScreenRead : public QObject {
    Q_OBJECT
private slots:
    void windowStandsWhereItIsShown();
};

void TestScreenRead::windowStandsWhereItIsShown() {
    const QColor colour(12, 200, 90);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(300, 200);
    // Far from the middle, where the stand-in would put it.
    window.move(40, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300); // for the desktop to show the painted window

    const QImage shot = GrabWholeScreen(&window).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), PrimaryScreenPixels().size());
    const QPoint middle = window.mapToGlobal(QPoint(150, 100));
    QCOMPARE(QColor(shot.pixel(middle)), colour);
    QVERIFY(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)) != colour);
}

VORTALIS_TEST_MAIN(TestScreenRead)
#include "tst_screen_read.moc"
