// The whole-screen picture on Wayland desktops: which way the screen is read, the Screenshot
// portal (a fake one on a private session bus that this test starts), the part of the desktop
// that is the primary screen, and the window on black wherever the screen cannot be read.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include "ScreenTest.h"
#include "app/JpegWriter.h"
#include "app/ScreenCapture.h"
#include "app/Snapshot.h"

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QColor kWindowColour(30, 160, 90);
constexpr std::chrono::milliseconds kWait{5000};
constexpr std::chrono::milliseconds kShortWait{300};

// A known picture with detail in both directions, so that a shift or a scaling shows: colour
// ramps under a grey checkerboard (sharp in brightness only, which JPEG keeps at full size).
QImage Pattern(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grey = (x / 20 + y / 20) % 2 * 80;
            row[x] = qRgb(40 + x * 120 / size.width() + grey, 40 + y * 120 / size.height() + grey,
                          100 + grey);
        }
    }
    return picture;
}

double MeanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) +
                   std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

enum class Answer { Picture, BlackPicture, Refusal, Silence, NotAFile };

// A request object of the fake portal: it only notes that the program withdrew it.
class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    bool closed = false;
public slots:
    void Close() { closed = true; }
};

// org.freedesktop.portal.Screenshot as a desktop provides it, answering as told.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    FakePortal(const QDBusConnection& bus, const QString& folder) : bus_(bus), folder_(folder) {
        later_.setSingleShot(true);
        later_.setInterval(10);
        connect(&later_, &QTimer::timeout, this, [this] { respond(requestPath_); });
    }

    Answer answer = Answer::Picture;
    QImage picture;
    QString savedFile;
    QVariantMap options;
    QString parentWindow;
    FakeRequest request;

public slots:
    QDBusObjectPath Screenshot(const QString& parent, const QVariantMap& given,
                               const QDBusMessage& message) {
        parentWindow = parent;
        options = given;
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                             given.value(QStringLiteral("handle_token")).toString();
        bus_.unregisterObject(path);
        request.closed = false;
        bus_.registerObject(path, &request, QDBusConnection::ExportAllSlots);
        // Like a real portal, the answer comes after the call has returned.
        requestPath_ = path;
        later_.start();
        return QDBusObjectPath(path);
    }

private:
    void respond(const QString& path) {
        uint code = 0;
        QVariantMap results;
        savedFile = folder_ + QStringLiteral("/Screenshot.png");
        switch (answer) {
        case Answer::Silence:
            return;
        case Answer::Refusal:
            code = 1;
            break;
        case Answer::BlackPicture: {
            QImage black(picture.size(), QImage::Format_RGB32);
            black.fill(Qt::black);
            black.save(savedFile, "PNG");
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(savedFile).toString());
            break;
        }
        case Answer::Picture:
            picture.save(savedFile, "PNG");
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(savedFile).toString());
            break;
        case Answer::NotAFile:
            results.insert(QStringLiteral("uri"), QStringLiteral("https://example.org/shot.png"));
            break;
        }
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << results;
        bus_.send(signal);
    }

    QDBusConnection bus_;
    QString folder_;
    QTimer later_;
    QString requestPath_;
};

} // namespace

class TestScreenCapture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void chooseSource_data();
    void chooseSource();
    void portalPicture();
    void fallbacks_data();
    void fallbacks();
    void primaryPart_data();
    void primaryPart();
    void blackness();

private:
    void verifyWindowOnBlack(const QImage& picture);

    QTemporaryDir folder_;
    // Bus addresses take plain ASCII: the application's name stays out of this folder's name.
    QTemporaryDir busFolder_{QDir::tempPath() + QStringLiteral("/vortalis-bus-XXXXXX")};
    QProcess daemon_;
    std::unique_ptr<QDBusConnection> client_;
    std::unique_ptr<QDBusConnection> portalBus_;
    std::unique_ptr<FakePortal> portal_;
    std::unique_ptr<QWidget> window_;
};

void TestScreenCapture::initTestCase() {
    QVERIFY(folder_.isValid() && busFolder_.isValid());
    // A bus of the test's own that activates no services: no real portal can answer on it.
    const QString config = busFolder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(busFolder_.path())
                   .toUtf8());
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
    QVERIFY2(daemon_.waitForStarted(), "dbus-daemon (package dbus) is needed");
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY2(!address.isEmpty(), daemon_.readAllStandardError().constData());

    client_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, QStringLiteral("program")));
    portalBus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, QStringLiteral("desktop")));
    QVERIFY(client_->isConnected() && portalBus_->isConnected());
    portal_ = std::make_unique<FakePortal>(*portalBus_, folder_.path());
    QVERIFY(
        portalBus_->registerObject(kPortalPath, portal_.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus_->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("TForm2"));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->setGeometry(10, 20, 240, 160); // at the corner: the fallback does not put it there
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestScreenCapture::cleanupTestCase() {
    window_.reset();
    portal_.reset();
    client_.reset();
    portalBus_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    daemon_.terminate();
    daemon_.waitForFinished();
}

void TestScreenCapture::init() {
    portal_->answer = Answer::Picture;
    portal_->picture = Pattern(PrimaryScreenPixels().size());
    portal_->options.clear();
}

void TestScreenCapture::chooseSource_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("waylandDisplay");
    QTest::addColumn<ScreenSource>("source");
    const auto x = ScreenSource::XServer;
    const auto portal = ScreenSource::Portal;
    const auto qt = ScreenSource::Platform;
    QTest::newRow("X11") << "xcb"
                         << "HDMI-1" << false << x;
    QTest::newRow("X11, screen without a name") << "xcb"
                                                << "" << false << x;
    QTest::newRow("Xwayland, GNOME") << "xcb"
                                     << "XWAYLAND0" << true << portal;
    QTest::newRow("Xwayland, second output") << "xcb"
                                             << "XWAYLAND1" << true << portal;
    QTest::newRow("Xwayland, WAYLAND_DISPLAY not passed on") << "xcb"
                                                             << "XWAYLAND0" << false << portal;
    QTest::newRow("Xwayland, outputs not named") << "xcb"
                                                 << "" << true << portal;
    QTest::newRow("Xwayland, output with another name") << "xcb"
                                                        << "DP-2" << true << portal;
    QTest::newRow("name merely containing XWAYLAND") << "xcb"
                                                     << "eDP-XWAYLAND" << false << x;
    QTest::newRow("Wayland") << "wayland"
                             << "eDP-1" << true << portal;
    QTest::newRow("Wayland, EGL") << "wayland-egl"
                                  << "eDP-1" << true << portal;
    QTest::newRow("Wayland, display name from a socket") << "wayland"
                                                         << "" << false << portal;
    QTest::newRow("offscreen") << "offscreen"
                               << "" << false << qt;
    QTest::newRow("offscreen inside a Wayland desktop") << "offscreen"
                                                        << "" << true << qt;
    QTest::newRow("VNC") << "vnc"
                         << "" << false << qt;
    QTest::newRow("frame buffer") << "linuxfb"
                                  << "" << false << qt;
}

void TestScreenCapture::chooseSource() {
    QFETCH(QString, platform);
    QFETCH(QString, screen);
    QFETCH(bool, waylandDisplay);
    QFETCH(ScreenSource, source);
    QCOMPARE(ChooseScreenSource(platform, screen, waylandDisplay), source);
}

// The portal's picture is the screen: the saved JPEG holds it, and the portal's file is gone.
void TestScreenCapture::portalPicture() {
    const QRect pixels = PrimaryScreenPixels();
    const QImage picture = GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, kWait);
    QCOMPARE(picture.size(), pixels.size());
    QVERIFY(picture.convertToFormat(QImage::Format_RGB32) == portal_->picture);
    QVERIFY2(!QFile::exists(portal_->savedFile), "the portal's file is removed once read");

    // What was asked: no dialog, and a token that names the request object beforehand.
    QCOMPARE(portal_->options.value(QStringLiteral("interactive")), QVariant(false));
    QVERIFY(!portal_->options.value(QStringLiteral("handle_token")).toString().isEmpty());
    QCOMPARE(portal_->parentWindow, QString()); // offscreen windows have no name to give

    InTemporaryFolder here;
    QString error;
    QVERIFY(WriteJpeg(picture, QStringLiteral("screen.jpg"), &error));
    QImage saved;
    QVERIFY(saved.load(QStringLiteral("screen.jpg"), "JPEG"));
    QCOMPARE(saved.size(), pixels.size());
    const double mean = MeanDifference(saved, portal_->picture);
    QVERIFY2(mean < 1.0, qPrintable(QString::number(mean)));
}

void TestScreenCapture::fallbacks_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("portalThere");
    QTest::newRow("the user refuses") << Answer::Refusal << true;
    QTest::newRow("no answer in time") << Answer::Silence << true;
    QTest::newRow("no portal on the bus") << Answer::Picture << false;
    QTest::newRow("a black picture") << Answer::BlackPicture << true;
    QTest::newRow("a picture that is no local file") << Answer::NotAFile << true;
}

// Wherever the portal gives no picture of the screen, the window stands centred on black; a
// silent portal is waited for no longer than told, and its request is withdrawn.
void TestScreenCapture::fallbacks() {
    QFETCH(Answer, answer);
    QFETCH(bool, portalThere);
    portal_->answer = answer;
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    if (!portalThere)
        QVERIFY(portalBus_->unregisterService(service));
    const auto wait = answer == Answer::Silence ? kShortWait : kWait;
    QElapsedTimer clock;
    clock.start();
    const QImage picture = GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, wait);
    const qint64 took = clock.elapsed();
    if (!portalThere)
        QVERIFY(portalBus_->registerService(service));
    verifyWindowOnBlack(picture);
    if (answer != Answer::Silence)
        QVERIFY2(took < kWait.count(), "an answer ends the wait");
    if (answer == Answer::Silence)
        QTRY_VERIFY(portal_->request.closed);
    if (answer == Answer::BlackPicture)
        QVERIFY(!QFile::exists(portal_->savedFile));
}

void TestScreenCapture::verifyWindowOnBlack(const QImage& picture) {
    const QSize size = PrimaryScreenPixels().size();
    QCOMPARE(picture.size(), size);
    QVERIFY(picture.convertToFormat(QImage::Format_RGB32) ==
            WindowOnBlackScreen(window_.get(), size));
    const QPoint centre(size.width() / 2, size.height() / 2);
    QCOMPARE(picture.pixelColor(centre), kWindowColour);
    // The window's own corner is in the middle of the screen, not at its place.
    const QSize own = window_->size() * window_->devicePixelRatioF();
    const QPoint corner((size.width() - own.width()) / 2, (size.height() - own.height()) / 2);
    QCOMPARE(picture.pixelColor(corner), kWindowColour);
    QCOMPARE(picture.pixelColor(corner - QPoint(1, 1)), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(window_->geometry().topLeft()), QColor(Qt::black));
}

void TestScreenCapture::primaryPart_data() {
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("primary");
    QTest::addColumn<int>("scale");
    QTest::newRow("one screen") << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300) << 1;
    QTest::newRow("primary on the right") << QRect(0, 0, 700, 300) << QRect(300, 0, 400, 300) << 1;
    QTest::newRow("primary below, desktop not at the origin")
        << QRect(-200, -100, 400, 400) << QRect(-200, 100, 300, 200) << 1;
    QTest::newRow("compositor counts twice the pixels")
        << QRect(0, 0, 700, 300) << QRect(300, 0, 400, 300) << 2;
}

// The primary screen's rectangle of the portal's whole-desktop picture, at Qt's pixel count.
void TestScreenCapture::primaryPart() {
    QFETCH(QRect, desktop);
    QFETCH(QRect, primary);
    QFETCH(int, scale);
    const QImage whole = Pattern(desktop.size() * scale);
    const QImage part = PrimaryPart(whole, desktop, primary);
    QCOMPARE(part.size(), primary.size());
    const QRect source((primary.topLeft() - desktop.topLeft()) * scale, primary.size() * scale);
    QImage expected = whole.copy(source);
    if (scale != 1)
        expected = expected.scaled(primary.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(MeanDifference(part, expected) < 0.01);
    // A rectangle the desktop does not hold gives nothing rather than a part of something else.
    QVERIFY(PrimaryPart(whole, desktop, primary.translated(desktop.width(), 0)).isNull());
}

void TestScreenCapture::blackness() {
    QImage black(64, 48, QImage::Format_RGB32);
    black.fill(Qt::black);
    QVERIFY(ShowsNothing(black));
    QVERIFY(ShowsNothing(QImage()));
    // The fourth byte of an X server's pixels is not colour.
    black.fill(0xAB000000U);
    QVERIFY(ShowsNothing(black));
    QImage dot = black;
    dot.setPixel(63, 47, qRgb(0, 0, 1));
    QVERIFY(!ShowsNothing(dot));
    QVERIFY(!ShowsNothing(dot.convertToFormat(QImage::Format_RGB888)));
    QVERIFY(ShowsNothing(black.convertToFormat(QImage::Format_RGB16)));
}

VORTALIS_TEST_MAIN(TestScreenCapture)
#include "tst_screen_capture.moc"
