// The whole-screen picture of "Как поживаешь?" on a real X screen: a baseline JFIF file of
// quality 100, exactly the primary screen's size, holding what the screen shows.
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>

#include "ScreenTest.h"
#include "output/ScreenCapture.h"
#include "output/Snapshot.h"

namespace {

const QString kFileName = QStringLiteral("Результат Опросник-шутка «Как поживаешь».jpg");
// Exactly representable on a 16-bit screen too.
const QColor kWindowColour(198, 36, 90);

struct Segment {
    uchar marker;
    QByteArray body;
};

// The marker segments from after SOI up to and including the start of scan.
QList<Segment> Segments(const QByteArray& file) {
    QList<Segment> segments;
    qsizetype at = 2;
    while (at + 4 <= file.size() && uchar(file[at]) == 0xFF) {
        const uchar marker = uchar(file[at + 1]);
        const int length = qFromBigEndian<quint16>(file.constData() + at + 2);
        segments.append({marker, file.mid(at + 4, length - 2)});
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

bool NearWindowColour(const QColor& c) {
    return std::abs(c.red() - kWindowColour.red()) <= 3 &&
           std::abs(c.green() - kWindowColour.green()) <= 3 &&
           std::abs(c.blue() - kWindowColour.blue()) <= 3;
}

// Shows a window in the window colour and waits until the X server has drawn it: its colour is
// on the screen at its centre.
bool ShowDrawn(QWidget& window, const QRect& place) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kWindowColour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setGeometry(place);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    return QTest::qWaitFor([&window] {
        const QPoint centre = window.mapToGlobal(window.rect().center());
        const QImage pixel =
            QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage();
        return !pixel.isNull() && NearWindowColour(pixel.pixelColor(0, 0));
    });
}

int Be16(const QByteArray& body, int at) {
    return qFromBigEndian<quint16>(body.constData() + at);
}

} // namespace

class TestSnapshotScreen : public QObject {
    Q_OBJECT
private slots:
    void wholeScreenJpeg();
    void readsTheRootWindow();
};

void TestSnapshotScreen::wholeScreenJpeg() {
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QScreen* primary = QGuiApplication::primaryScreen();
    QCOMPARE(primary->geometry().size() * primary->devicePixelRatio(), QSize(1920, 1200));

    // A stand-in for the screen, away from the corner, in a colour nothing else on screen has.
    QWidget window;
    window.setObjectName(QStringLiteral("TForm2"));
    QVERIFY(ShowDrawn(window, QRect(300, 200, 640, 480)));

    const QImage shown = GrabWholeScreen(&window).convertToFormat(QImage::Format_RGB32);
    QVERIFY(SaveSnapshot(&window, kHowAreYou));
    QFile file(kFileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();

    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    QVERIFY(jpeg.endsWith("\xFF\xD9"));
    const QList<Segment> segments = Segments(jpeg);
    QVERIFY(!segments.isEmpty());
    QCOMPARE(segments.front().marker, uchar(0xE0));
    QVERIFY(segments.front().body.startsWith(QByteArray("JFIF", 5)));
    QCOMPARE(segments.back().marker, uchar(0xDA));

    int frames = 0;
    int tables = 0;
    for (const Segment& s : segments) {
        const bool isFrame = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 &&
                             s.marker != 0xC8 && s.marker != 0xCC;
        if (isFrame) {
            // SOF0: baseline; a progressive file would have SOF2.
            QCOMPARE(s.marker, uchar(0xC0));
            QCOMPARE(int(uchar(s.body[0])), 8);
            QCOMPARE(Be16(s.body, 1), 1200);
            QCOMPARE(Be16(s.body, 3), 1920);
            QCOMPARE(int(uchar(s.body[5])), 3);
            ++frames;
        }
        if (s.marker == 0xDB) {
            // Quality 100: every quantisation step is 1.
            for (qsizetype at = 0; at < s.body.size(); ++tables) {
                const bool sixteenBits = uchar(s.body[at]) >> 4;
                ++at;
                for (int i = 0; i < 64; ++i, at += sixteenBits ? 2 : 1) {
                    const int step = sixteenBits ? Be16(s.body, int(at)) : uchar(s.body[at]);
                    QCOMPARE(step, 1);
                }
            }
        }
    }
    QCOMPARE(frames, 1);
    QVERIFY(tables >= 2); // luminance and chrominance

    QImage decoded;
    QVERIFY(decoded.loadFromData(jpeg, "JPEG"));
    QCOMPARE(decoded.size(), QSize(1920, 1200));
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), decoded.size());
    qint64 difference = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            difference += std::abs(qRed(a[x]) - qRed(b[x])) +
                          std::abs(qGreen(a[x]) - qGreen(b[x])) +
                          std::abs(qBlue(a[x]) - qBlue(b[x]));
        }
    }
    const double mean = double(difference) / (3.0 * shown.width() * shown.height());
    QVERIFY2(mean < 1.0, qPrintable(QString::number(mean)));

    // The window is in the picture at its place on the screen.
    const QColor centre = decoded.pixelColor(window.mapToGlobal(window.rect().center()));
    QVERIFY2(NearWindowColour(centre), qPrintable(centre.name()));
}

// The root window is read in one request where the server's pixels are Qt's 32-bit ones, and
// through Qt's own grab where they are not (a 16-bit screen); both give what Qt reads there.
void TestSnapshotScreen::readsTheRootWindow() {
    QCOMPARE(CurrentScreenSource(), ScreenSource::XServer);
    QScreen* primary = QGuiApplication::primaryScreen();
    QWidget window;
    QVERIFY(ShowDrawn(window, QRect(100, 150, 320, 240)));

    const QRect pixels = PrimaryScreenPixels();
    QCOMPARE(pixels, QRect(0, 0, 1920, 1200));
    const QImage qt = primary->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage direct = ReadXServerScreen(pixels, &window);
    if (primary->depth() == 24) {
        QCOMPARE(direct.size(), pixels.size());
        QCOMPARE(direct.format(), QImage::Format_RGB32);
        QVERIFY(direct == qt);
        // A part of the screen away from its corner is read from its own place.
        const QRect part(100, 150, 320, 240);
        QVERIFY(ReadXServerScreen(part, &window) == qt.copy(part));
        // A rectangle beyond the root window is refused rather than read short.
        QVERIFY(ReadXServerScreen(QRect(1800, 0, 200, 10), &window).isNull());
    } else {
        QVERIFY2(direct.isNull(), "pixels of another depth are not taken as 32-bit ones");
    }
    const QImage saved = GrabWholeScreen(&window).convertToFormat(QImage::Format_RGB32);
    QVERIFY(saved == qt);
}

VORTALIS_TEST_MAIN(TestSnapshotScreen)
#include "tst_snapshot_screen.moc"
