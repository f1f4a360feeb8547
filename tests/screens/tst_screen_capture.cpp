// The whole-screen picture on Wayland desktops: which way the screen is read, the Screenshot
// portal (a fake one on a private session bus that this test starts), the part of the desktop
// that is the primary screen, and the window on black wherever the screen cannot be read.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <ctime>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "ScreenTest.h"
#include "TestFiles.h"
#include "output/JpegWriter.h"
#include "output/ScreenCapture.h"
#include "output/Snapshot.h"

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
constexpr QDBusConnection::RegisterOptions kPortalExports =
    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties;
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

// What the fake portal answers: a picture it saves for the request (twice over for Twice, in two
// answers, the second with the colours inverted), or the URI it is given, naming a file it did not
// make.
enum class Answer { Picture, BlackPicture, Refusal, Silence, NotAFile, Named, Twice };

// Whether the notice of a long wait stands on the screen.
bool NoticeOnScreen() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("CaptureNotice") && window->isVisible())
            return true;
    }
    return false;
}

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
    Q_PROPERTY(uint version READ version)
public:
    FakePortal(const QDBusConnection& bus, const QString& folder) : bus_(bus), folder_(folder) {
        later_.setSingleShot(true);
        connect(&later_, &QTimer::timeout, this, [this] { respond(requestPath_); });
    }

    Answer answer = Answer::Picture;
    QImage picture;
    // What a slow desktop gives when asked again.
    QImage secondPicture;
    // How long the desktop takes to answer.
    std::chrono::milliseconds delay{10};
    // A slow desktop: its first answer waits until the notice stands on the screen.
    bool slow = false;
    // The interface's version, 0 for a portal whose desktop takes no screenshots.
    uint screenshotVersion = 2;
    uint version() const { return screenshotVersion; }
    // For each request, in order: whether the notice stood on the screen when it was asked for,
    // and when it was answered.
    QList<bool> noticeAtRequest;
    QList<bool> noticeAtAnswer;
    QString savedFile;
    QString secondFile; // the second answer's file (Twice)
    QString namedUri;   // what Named answers
    QVariantMap options;
    QString parentWindow;
    FakeRequest request;

public slots:
    QDBusObjectPath Screenshot(const QString& parent, const QVariantMap& given,
                               const QDBusMessage& message) {
        parentWindow = parent;
        options = given;
        noticeAtRequest.append(NoticeOnScreen());
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                             given.value(QStringLiteral("handle_token")).toString();
        bus_.unregisterObject(path);
        request.closed = false;
        bus_.registerObject(path, &request, QDBusConnection::ExportAllSlots);
        // Like a real portal, the answer comes after the call has returned.
        requestPath_ = path;
        later_.start(delay);
        return QDBusObjectPath(path);
    }

private:
    // A new file for each picture, as a portal names its screenshots.
    QString save(const QImage& image) {
        QString file = folder_ + QStringLiteral("/Screenshot-%1.png").arg(++saved_);
        image.save(file, "PNG");
        return file;
    }

    void send(const QString& path, uint code, const QVariantMap& results) {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << results;
        bus_.send(signal);
    }

    void respond(const QString& path) {
        if (slow && noticeAtAnswer.isEmpty() && !NoticeOnScreen()) {
            later_.start(delay);
            return;
        }
        uint code = 0;
        QVariantMap results;
        savedFile = folder_ + QStringLiteral("/Screenshot.png");
        noticeAtAnswer.append(NoticeOnScreen());
        switch (answer) {
        case Answer::Named:
            results.insert(QStringLiteral("uri"), namedUri);
            break;
        case Answer::Twice: {
            QImage inverted = picture;
            inverted.invertPixels();
            savedFile = save(picture);
            secondFile = save(inverted);
            // Both leave at once: the program finds them side by side in its queue.
            send(path, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(savedFile).toString()}});
            send(path, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(secondFile).toString()}});
            return;
        }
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
            savedFile = save(noticeAtAnswer.size() > 1 && !secondPicture.isNull() ? secondPicture
                                                                                  : picture);
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(savedFile).toString());
            break;
        case Answer::NotAFile:
            results.insert(QStringLiteral("uri"), QStringLiteral("https://example.org/shot.png"));
            break;
        }
        send(path, code, results);
    }

    QDBusConnection bus_;
    QString folder_;
    int saved_ = 0;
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
    void noScreenshotsOnOffer_data();
    void noScreenshotsOnOffer();
    void slowDesktopIsAskedAgain();
    void silenceIsWaitedForWithTheNotice();
    void primaryPart_data();
    void primaryPart();
    void blackness();
    void answerFiles_data();
    void answerFiles();
    void portalsOwnFiles();
    void firstAnswerOnly();
    void fitsDesktop_data();
    void fitsDesktop();

private:
    void verifyWindowOnBlack(const QImage& picture);
    void makeUsersFiles();

    QTemporaryDir folder_;
    QTemporaryDir users_; // the user's own files, made before any request
    QString usersPicture_;
    QByteArray usersPictureBytes_;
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
    QVERIFY(portalBus_->registerObject(kPortalPath, portal_.get(), kPortalExports));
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
    makeUsersFiles();
}

// What a portal's answer might name that is not the portal's: a picture of the screen's size, a
// second name of it, a link to it, a document, a FIFO, a device, a folder, a picture of another
// size, a file far larger than a picture of the screen can be.
void TestScreenCapture::makeUsersFiles() {
    QVERIFY(users_.isValid());
    const QDir folder(users_.path());
    usersPicture_ = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(Pattern(PrimaryScreenPixels().size()).save(usersPicture_, "PNG"));
    usersPictureBytes_ = ReadAll(usersPicture_);
    QVERIFY(folder.mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(usersPicture_, folder.filePath(QStringLiteral("link.png"))));
    QVERIFY(::link(QFile::encodeName(usersPicture_).constData(),
                   QFile::encodeName(folder.filePath(QStringLiteral("second.png"))).constData()) ==
            0);
    QVERIFY(WriteText(folder.filePath(QStringLiteral("letter.txt")), "Dear portal,\n"));
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(),
                     0600) == 0);
    // A device node of the folder's own where the test may make one (as root), so that a fault
    // could never remove the system's.
    const QByteArray device = QFile::encodeName(folder.filePath(QStringLiteral("null")));
    if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), folder.filePath(QStringLiteral("null"))));
    QVERIFY(QImage(1, 1, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("dot.png"))));
    QVERIFY(QFile::copy(usersPicture_, folder.filePath(QStringLiteral("huge.png"))));
    QVERIFY(QFile(folder.filePath(QStringLiteral("huge.png"))).resize(qint64(4) << 30));
    // A request that follows is later by the clock that stamps files.
    timespec made{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &made);
    QTRY_VERIFY([&] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return now.tv_sec > made.tv_sec || now.tv_nsec > made.tv_nsec;
    }());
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
    portal_->secondPicture = QImage();
    portal_->delay = std::chrono::milliseconds(10);
    portal_->slow = false;
    portal_->screenshotVersion = 2;
    portal_->options.clear();
    portal_->noticeAtRequest.clear();
    portal_->noticeAtAnswer.clear();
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

// Stands at the portal's place without a Screenshot interface: a portal none of whose back ends
// takes screenshots.
class PortalWithoutScreenshots : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public slots:
    uint ReadAll() { return 0; }
};

void TestScreenCapture::noScreenshotsOnOffer_data() {
    QTest::addColumn<bool>("interfaceThere");
    QTest::newRow("no Screenshot interface") << false;
    QTest::newRow("version 0") << true;
}

// What the portal tells at once is enough: a desktop that takes no screenshots is never asked for
// one, and the save goes on to the window on black at once.
void TestScreenCapture::noScreenshotsOnOffer() {
    QFETCH(bool, interfaceThere);
    PortalWithoutScreenshots other;
    if (interfaceThere) {
        portal_->screenshotVersion = 0;
    } else {
        portalBus_->unregisterObject(kPortalPath);
        QVERIFY(portalBus_->registerObject(kPortalPath, &other, QDBusConnection::ExportAllSlots));
    }
    const QImage picture = GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, kWait);
    if (!interfaceThere) {
        portalBus_->unregisterObject(kPortalPath);
        QVERIFY(portalBus_->registerObject(kPortalPath, portal_.get(), kPortalExports));
    }
    verifyWindowOnBlack(picture);
    QVERIFY2(portal_->noticeAtRequest.isEmpty(), "no picture is asked for");
    QVERIFY(!NoticeOnScreen());
}

// A desktop that answers only after the notice has come up may have pictured the notice: it is
// asked again with the notice gone, and that second picture is the one saved.
void TestScreenCapture::slowDesktopIsAskedAgain() {
    portal_->slow = true;
    portal_->secondPicture = Pattern(PrimaryScreenPixels().size()).mirrored(true, false);
    const QImage picture = GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, kWait,
                                           std::chrono::milliseconds(20));
    QCOMPARE(portal_->noticeAtRequest.size(), 2);
    QVERIFY2(!portal_->noticeAtRequest.last(), "asked again with the notice gone");
    QCOMPARE(portal_->noticeAtAnswer, QList<bool>({true, false}));
    QVERIFY(picture.convertToFormat(QImage::Format_RGB32) == portal_->secondPicture);
    QVERIFY(!NoticeOnScreen());
}

// A desktop that never answers: the notice says so during the wait, and when the wait is over the
// window on black is saved, the request withdrawn and the notice gone.
void TestScreenCapture::silenceIsWaitedForWithTheNotice() {
    portal_->answer = Answer::Silence;
    bool noticeSeen = false;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] { noticeSeen = noticeSeen || NoticeOnScreen(); });
    look.start(10);
    const QImage picture =
        GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_,
                        std::chrono::milliseconds(600), std::chrono::milliseconds(50));
    look.stop();
    verifyWindowOnBlack(picture);
    QVERIFY2(noticeSeen, "the notice stood on the screen during the wait");
    QCOMPARE(portal_->noticeAtRequest.size(), 1);
    QTRY_VERIFY(portal_->request.closed);
    QVERIFY(!NoticeOnScreen());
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

void TestScreenCapture::answerFiles_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("file"); // what the URI names, relative to the user's folder
    QTest::addColumn<bool>("used");
    const QString folder = QUrl::fromLocalFile(users_.path()).toString();
    QTest::newRow("the user's picture") << folder + "/picture.png"
                                        << "picture.png" << true;
    QTest::newRow("the user's picture through ../") << folder + "/sub/../picture.png"
                                                    << "picture.png" << true;
    QTest::newRow("the user's picture, escaped") << folder + "/%70icture.png"
                                                 << "picture.png" << true;
    QTest::newRow("a second name of the user's picture") << folder + "/second.png"
                                                         << "second.png" << true;
    QTest::newRow("a symbolic link") << folder + "/link.png"
                                     << "link.png" << false;
    QTest::newRow("a document") << folder + "/letter.txt"
                                << "letter.txt" << false;
    QTest::newRow("a FIFO") << folder + "/fifo"
                            << "fifo" << false;
    QTest::newRow("a device") << folder + "/null"
                              << "null" << false;
    QTest::newRow("a folder") << folder + "/sub"
                              << "sub" << false;
    QTest::newRow("a picture of one pixel") << folder + "/dot.png"
                                            << "dot.png" << false;
    QTest::newRow("a file larger than a picture of the screen") << folder + "/huge.png"
                                                                << "huge.png" << false;
    QTest::newRow("a file of another machine")
        << "file://elsewhere" + users_.path() + "/picture.png"
        << "picture.png" << false;
    QTest::newRow("a relative name") << "file:picture.png"
                                     << "picture.png" << false;
}

// Whatever file the answer names, the program reads it only when it is a regular file holding a
// picture of the screen, never waits on it, and removes nothing it did not ask the portal for.
void TestScreenCapture::answerFiles() {
    QFETCH(QString, uri);
    QFETCH(QString, file);
    QFETCH(bool, used);
    const QString path = QDir(users_.path()).filePath(file);
    const QFileInfo before(path);
    const QByteArray bytes = before.isFile() && before.size() < (1 << 26) ? ReadAll(path) : "";
    const QStringList entries = Entries(users_.path());

    portal_->answer = Answer::Named;
    portal_->namedUri = uri;
    InTemporaryFolder here; // a relative name would be looked for here
    QVERIFY(QFile::copy(usersPicture_, QStringLiteral("picture.png")));
    const QImage picture = GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, kWait);
    if (used)
        QVERIFY(picture.convertToFormat(QImage::Format_RGB32) == Pattern(picture.size()));
    else
        verifyWindowOnBlack(picture);

    QCOMPARE(Entries(users_.path()), entries);
    QCOMPARE(Entries(here.path()), QStringList{QStringLiteral("picture.png")});
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
    if (!bytes.isEmpty())
        QVERIFY2(ReadAll(path) == bytes, "the file is unchanged");
    QVERIFY(ReadAll(usersPicture_) == usersPictureBytes_);
}

// A file the portal made for the request goes once read, even when its picture is of no use.
void TestScreenCapture::portalsOwnFiles() {
    portal_->picture = QImage(1, 1, QImage::Format_RGB32);
    portal_->picture.fill(Qt::white);
    verifyWindowOnBlack(GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, kWait));
    QVERIFY(!QFile::exists(portal_->savedFile));
}

// Of two answers to one request, the first is the picture and its file goes; the second is
// neither read nor removed.
void TestScreenCapture::firstAnswerOnly() {
    portal_->answer = Answer::Twice;
    const QImage picture = GrabWholeScreen(window_.get(), ScreenSource::Portal, *client_, kWait);
    QVERIFY(picture.convertToFormat(QImage::Format_RGB32) == portal_->picture);
    QVERIFY(!QFile::exists(portal_->savedFile));
    QImage inverted = portal_->picture;
    inverted.invertPixels();
    QVERIFY(QImage(portal_->secondFile).convertToFormat(QImage::Format_RGB32) == inverted);
    QVERIFY(QFile::remove(portal_->secondFile));
}

void TestScreenCapture::fitsDesktop_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("fits");
    const QSize screen(1920, 1200);
    QTest::newRow("the screen's size") << screen << screen << 1.0 << true;
    QTest::newRow("a pixel of rounding") << QSize(1920, 1201) << screen << 1.0 << true;
    QTest::newRow("Xwayland scaled twice by the compositor")
        << QSize(3840, 2400) << screen << 1.0 << true;
    QTest::newRow("device pixels of a screen at ratio 2")
        << QSize(1920, 1200) << QSize(3840, 2400) << 2.0 << true;
    QTest::newRow("a fractional scale, Qt's ratio rounded up")
        << QSize(2560, 1600) << QSize(3414, 2134) << 2.0 << true;
    QTest::newRow("one pixel") << QSize(1, 1) << screen << 1.0 << false;
    QTest::newRow("half the size at ratio 1") << QSize(960, 600) << screen << 1.0 << false;
    QTest::newRow("another shape") << QSize(1920, 1080) << screen << 1.0 << false;
    QTest::newRow("a strip") << QSize(1920, 1) << screen << 1.0 << false;
    QTest::newRow("five times finer") << screen * 5 << screen << 1.0 << false;
    QTest::newRow("no picture") << QSize() << screen << 1.0 << false;
}

void TestScreenCapture::fitsDesktop() {
    QFETCH(QSize, picture);
    QFETCH(QSize, desktop);
    QFETCH(qreal, ratio);
    QFETCH(bool, fits);
    QCOMPARE(FitsDesktop(picture, desktop, ratio), fits);
}

VORTALIS_TEST_MAIN(TestScreenCapture)
#include "tst_screen_capture.moc"
