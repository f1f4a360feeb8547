// The whole-screen picture on Linux: an X server read directly, a Wayland desktop through its
// Screenshot portal on D-Bus.
#include "output/ScreenCapture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "output/CaptureNotice.h"

namespace {

// Plain literals: nothing of the capture is built before the first save.
constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
constexpr char kScreenshotInterface[] = "org.freedesktop.portal.Screenshot";

// What is left of a wait, never less than nothing.
std::chrono::milliseconds Left(const QDeadlineTimer& deadline) {
    return std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
}

QRect DesktopPixels(const QScreen* primary) {
    QRect desktop;
    for (const QScreen* screen : primary->virtualSiblings())
        desktop |= DevicePixels(screen);
    return desktop;
}

// --- X server ------------------------------------------------------------------------------------

const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == id)
                return visuals.data;
        }
    }
    return nullptr;
}

// Qt's RGB32 rows hold each pixel as one 32-bit word 0x··RRGGBB in the machine's byte order; the
// server's pixels can be taken as they come only when its image format is exactly that.
bool PixelsAreRgb32(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    const uint8_t order =
        Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != order)
        return false;
    if (screen->root_depth != 24 && screen->root_depth != 32)
        return false;
    bool wordPerPixel = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == screen->root_depth)
            wordPerPixel = formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    }
    const xcb_visualtype_t* visual = FindVisual(screen, screen->root_visual);
    return wordPerPixel && visual &&
           (visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
            visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
           visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
           visual->blue_mask == 0xff;
}

// The X screen the window is on: almost always the only one.
const xcb_screen_t* RootScreen(xcb_connection_t* connection, QWidget* window) {
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (roots.rem <= 1 || !window)
        return roots.data;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        connection,
        xcb_get_geometry(connection, static_cast<xcb_drawable_t>(window->window()->winId())),
        nullptr);
    if (!geometry)
        return roots.data;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    for (; roots.rem; xcb_screen_next(&roots)) {
        if (roots.data->root == root)
            return roots.data;
    }
    return nullptr;
}

// --- X server, through shared memory ----------------------------------------------------------

// Memory shared with the X server, attached on both sides, that the server writes a part of the
// root window into.
class SharedScreenSegment {
public:
    SharedScreenSegment() = default;
    SharedScreenSegment(const SharedScreenSegment&) = delete;
    SharedScreenSegment& operator=(const SharedScreenSegment&) = delete;
    ~SharedScreenSegment() {
        // Without the application Qt's connection is gone, and the server let go with it.
        if (attached_ && qGuiApp)
            xcb_shm_detach(connection_, segment_);
        if (memory_)
            ::shmdt(memory_);
    }

    // For the part `pixels` of the screen `window` is on; null where the server offers no shared
    // memory, shares none with this process (another machine's), or its pixels are not Qt's.
    static std::shared_ptr<SharedScreenSegment> Make(const QRect& pixels, QWidget* window);

    // The root window's pixels into the memory; false where the server would not.
    bool read() const;

    xcb_connection_t* connection() const { return connection_; }
    const QRect& pixels() const { return pixels_; }
    uchar* memory() const { return static_cast<uchar*>(memory_); }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t depth_ = 0;
    QRect pixels_;
    void* memory_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    bool attached_ = false;
};

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::shared_ptr<SharedScreenSegment> SharedScreenSegment::Make(const QRect& pixels,
                                                               QWidget* window) {
    xcb_connection_t* connection = QtConnection();
    if (!connection || pixels.isEmpty())
        return nullptr;
    const xcb_screen_t* screen = RootScreen(connection, window);
    if (!screen || !PixelsAreRgb32(xcb_get_setup(connection), screen) ||
        !QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels).contains(pixels))
        return nullptr;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return nullptr;
    const size_t size = size_t(pixels.width()) * size_t(pixels.height()) * 4;
    const int id = ::shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    auto segment = std::make_shared<SharedScreenSegment>();
    void* memory = ::shmat(id, nullptr, 0);
    if (reinterpret_cast<std::intptr_t>(memory) != -1) // shmat's failure
        segment->memory_ = memory;
    segment->connection_ = connection;
    segment->root_ = screen->root;
    segment->depth_ = screen->root_depth;
    segment->pixels_ = pixels;
    segment->segment_ = xcb_generate_id(connection);
    xcb_generic_error_t* error =
        segment->memory_
            ? xcb_request_check(connection, xcb_shm_attach_checked(connection, segment->segment_,
                                                                   static_cast<uint32_t>(id), 0))
            : nullptr;
    // Once both sides hold it (or either failed to), the memory goes with the last of them.
    ::shmctl(id, IPC_RMID, nullptr);
    segment->attached_ = segment->memory_ && !error;
    std::free(error);
    // The first read brings in every page on the server's side, and a look at each page on this
    // side, so a save's read and encode find them there.
    if (!segment->attached_ || !segment->read())
        return nullptr;
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto* bytes = static_cast<const volatile uchar*>(segment->memory_);
    uchar seen = 0;
    for (size_t at = 0; at < size; at += size_t(page > 0 ? page : 4096))
        seen ^= bytes[at];
    (void)seen;
    return segment;
}

bool SharedScreenSegment::read() const {
    xcb_generic_error_t* error = nullptr;
    xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, root_, static_cast<int16_t>(pixels_.x()),
                          static_cast<int16_t>(pixels_.y()), static_cast<uint16_t>(pixels_.width()),
                          static_cast<uint16_t>(pixels_.height()), ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          segment_, 0),
        &error);
    std::free(error);
    if (!reply)
        return false;
    const bool whole =
        reply->depth == depth_ && reply->size >= uint32_t(pixels_.width()) * 4 * pixels_.height();
    std::free(reply);
    return whole;
}

// The memory prepared for the next save, while a PreparedScreenRead lives.
std::shared_ptr<SharedScreenSegment>& Prepared() {
    static std::shared_ptr<SharedScreenSegment> segment;
    return segment;
}

// --- portal --------------------------------------------------------------------------------------

// Waits for one answer of the portal: the reply to the call, then the Response signal of the
// request object the call made.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    bool answered = false;
    uint response = 2; // the portal's "other": no answer
    QVariantMap results;

signals:
    void done();

public slots:
    // Only the first answer counts: a later one names a file this save never asked for.
    void Response(uint code, const QVariantMap& values) {
        if (answered)
            return;
        answered = true;
        response = code;
        results = values;
        emit done();
    }
};

bool Subscribe(const QDBusConnection& bus, const QString& path, PortalRequest* request) {
    return QDBusConnection(bus).connect(kPortalService, path, kRequestInterface,
                                        QStringLiteral("Response"), request,
                                        SLOT(Response(uint, QVariantMap)));
}

void Unsubscribe(const QDBusConnection& bus, const QString& path, PortalRequest* request) {
    QDBusConnection(bus).disconnect(kPortalService, path, kRequestInterface,
                                    QStringLiteral("Response"), request,
                                    SLOT(Response(uint, QVariantMap)));
}

// The portal's name for the window that asks, so that a question it puts shows above it. Only X11
// windows can be named without exporting a handle first.
QString ParentWindow(QWidget* window) {
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:%1").arg(window->window()->winId(), 0, 16);
}

// --- the portal's file ---------------------------------------------------------------------------

// The clock file systems stamp new files with: a file made after this reading is never older.
timespec Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

// The file a portal's answer names: a file: URI of this machine, with an absolute path.
QByteArray AnswerPath(const QVariantMap& results) {
    const QVariant value = results.value(QStringLiteral("uri"));
    if (value.typeId() != QMetaType::QString)
        return {};
    const QUrl uri(value.toString(), QUrl::StrictMode);
    if (!uri.isValid() || !uri.isLocalFile() || !uri.host().isEmpty())
        return {};
    const QString path = uri.toLocalFile();
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(u'\0')))
        return {};
    return QFile::encodeName(path);
}

// The named file, open for reading, only when it is a regular file: never a symbolic link, and
// never a FIFO or a device, whose opening may wait for a writer or act on hardware. -1 otherwise.
int OpenAnswerFile(const QByteArray& path, struct stat* info) {
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    const int fd =
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Still the file looked at, not one put in its place meanwhile.
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode) || info->st_dev != named.st_dev ||
        info->st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the portal made the file for this request, so that it is the program's to remove: the
// user's own file with one name only, made no earlier than the request. Where the file system
// tells no birth time, the last change of the file's entry stands in for it.
bool MadeForRequest(int fd, const struct stat& info, const timespec& asked) {
    if (info.st_uid != ::geteuid() || info.st_nlink != 1)
        return false;
    struct statx times {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME | STATX_CTIME, &times) != 0)
        return false;
    const bool born = (times.stx_mask & STATX_BTIME) != 0;
    if (!born && (times.stx_mask & STATX_CTIME) == 0)
        return false;
    const statx_timestamp made = born ? times.stx_btime : times.stx_ctime;
    return made.tv_sec > asked.tv_sec ||
           (made.tv_sec == asked.tv_sec && made.tv_nsec >= static_cast<quint32>(asked.tv_nsec));
}

// The largest file a picture of `size` can be: incompressible pixels of eight bytes (16-bit RGBA
// in a PNG), one more byte for each, and room for the format's own data.
qint64 LargestPictureFile(QSize size) {
    return qint64(size.width()) * size.height() * 9 + (qint64(1) << 20);
}

// The picture in the open file, read only when its size is one a picture of the desktop can
// have. `isPicture` tells whether the file holds a picture at all.
QImage ReadAnswerPicture(int fd, const struct stat& info, QSize desktop, qreal ratio,
                         bool* isPicture) {
    *isPicture = false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    QImageReader reader(&file);
    if (!reader.canRead())
        return {};
    *isPicture = true;
    const QSize size = reader.size();
    if (!FitsDesktop(size, desktop, ratio) || info.st_size > LargestPictureFile(size))
        return {};
    QImage picture = reader.read();
    if (!FitsDesktop(picture.size(), desktop, ratio))
        return {};
    return picture;
}

// Removes the file at `path` if it is still the one that was read.
void RemoveAnswerFile(const QByteArray& path, const struct stat& info) {
    struct stat now {};
    if (::lstat(path.constData(), &now) == 0 && now.st_dev == info.st_dev &&
        now.st_ino == info.st_ino)
        ::unlink(path.constData());
}

// The desktop's picture from the file a portal's answer names, asked for at `asked`. A file the
// portal made for the request goes once read; any other file the answer names stays as it is.
QImage TakeAnswerPicture(const QVariantMap& results, const timespec& asked, QSize desktop,
                         qreal ratio) {
    const QByteArray path = AnswerPath(results);
    if (path.isEmpty())
        return {};
    struct stat info {};
    const int fd = OpenAnswerFile(path, &info);
    if (fd < 0)
        return {};
    bool isPicture = false;
    QImage picture = ReadAnswerPicture(fd, info, desktop, ratio, &isPicture);
    const bool ours = isPicture && MadeForRequest(fd, info, asked);
    ::close(fd);
    if (ours)
        RemoveAnswerFile(path, info);
    return picture;
}

} // namespace

ScreenSource ChooseScreenSource(const QString& platform, const QString& screenName,
                                bool waylandDisplaySet) {
    if (platform == QLatin1String("xcb")) {
        const bool xwayland =
            screenName.startsWith(QLatin1String("XWAYLAND"), Qt::CaseInsensitive) ||
            waylandDisplaySet;
        return xwayland ? ScreenSource::Portal : ScreenSource::XServer;
    }
    if (platform.startsWith(QLatin1String("wayland"))) // wayland, wayland-egl, …
        return ScreenSource::Portal;
    return ScreenSource::Platform;
}

ScreenSource CurrentScreenSource() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // An empty WAYLAND_DISPLAY names no compositor.
    return ChooseScreenSource(QGuiApplication::platformName(),
                              primary ? primary->name() : QString(),
                              !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

QImage ReadXServerScreen(const QRect& pixels, QWidget* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || pixels.isEmpty())
        return {};
    const xcb_screen_t* screen = RootScreen(connection, window);
    if (!screen || !PixelsAreRgb32(xcb_get_setup(connection), screen))
        return {};
    if (!QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels).contains(pixels))
        return {};

    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                      static_cast<int16_t>(pixels.x()), static_cast<int16_t>(pixels.y()),
                      static_cast<uint16_t>(pixels.width()), static_cast<uint16_t>(pixels.height()),
                      ~0U),
        &error);
    std::free(error);
    if (!reply)
        return {};
    const qsizetype stride = qsizetype(pixels.width()) * 4;
    if (reply->depth != screen->root_depth ||
        xcb_get_image_data_length(reply) < stride * pixels.height()) {
        std::free(reply);
        return {};
    }
    // The picture is the reply: no copy, and the reply goes when the last copy of the picture does.
    return QImage(
        xcb_get_image_data(reply), pixels.width(), pixels.height(), stride, QImage::Format_RGB32,
        [](void* block) { std::free(block); }, reply);
}

PreparedScreenRead::PreparedScreenRead(QWidget* window) {
    if (CurrentScreenSource() != ScreenSource::XServer)
        return;
    if (std::shared_ptr<SharedScreenSegment> made =
            SharedScreenSegment::Make(PrimaryScreenPixels(), window)) {
        made_ = made.get();
        Prepared() = std::move(made);
    }
}

PreparedScreenRead::~PreparedScreenRead() {
    // A picture read through it keeps the memory until it goes itself.
    if (made_ && Prepared().get() == made_)
        Prepared().reset();
}

QImage ReadXServerScreenShared(const QRect& pixels) {
    const std::shared_ptr<SharedScreenSegment> segment = Prepared();
    // Held here and by the preparation alone: a picture that holds it too would change under it.
    if (!segment || segment.use_count() > 2 || segment->pixels() != pixels ||
        segment->connection() != QtConnection() || !segment->read())
        return {};
    return QImage(
        segment->memory(), pixels.width(), pixels.height(), qsizetype(pixels.width()) * 4,
        QImage::Format_RGB32,
        [](void* held) { delete static_cast<std::shared_ptr<SharedScreenSegment>*>(held); },
        new std::shared_ptr<SharedScreenSegment>(segment));
}

QImage ReadPortalScreen(const QDBusConnection& bus, QWidget* window, const QRect& pixels,
                        std::chrono::milliseconds wait) {
    if (!bus.isConnected() || pixels.isEmpty())
        return {};
    // The request object's path follows from our name on the bus and a token of our choosing, so
    // the answer is listened for before the call is made and cannot slip past.
    const QString token = QStringLiteral("vortalis%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    QString requestPath = QLatin1String(kPortalPath) + QStringLiteral("/request/") + sender +
                          QLatin1Char('/') + token;

    PortalRequest request;
    if (!Subscribe(bus, requestPath, &request))
        return {};

    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QLatin1String(kScreenshotInterface),
                                                       QStringLiteral("Screenshot"));
    call << ParentWindow(window)
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false}};
    const int waitMs = static_cast<int>(wait.count());
    const timespec asked = Now();
    QDBusPendingCallWatcher watcher(QDBusConnection(bus).asyncCall(call, waitMs));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&request, &PortalRequest::done, &loop, &QEventLoop::quit);
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
        const QDBusPendingReply<QDBusObjectPath> reply = watcher;
        if (reply.isError()) { // no portal, or one without a Screenshot interface
            loop.quit();
            return;
        }
        // Portals older than the handle token make a path of their own.
        const QString made = reply.value().path();
        if (made != requestPath && !request.answered) {
            Unsubscribe(bus, requestPath, &request);
            requestPath = made;
            Subscribe(bus, requestPath, &request);
        }
    });
    deadline.start(wait);
    // The program goes on drawing while the desktop takes the picture, but the user's clicks and
    // keys wait: the save is one step, and the screen closes only after it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
    Unsubscribe(bus, requestPath, &request);

    if (!request.answered) {
        // Out of time: a question the portal may still show is withdrawn.
        if (watcher.isFinished() && !watcher.isError()) {
            QDBusConnection(bus).call(QDBusMessage::createMethodCall(kPortalService, requestPath,
                                                                     kRequestInterface,
                                                                     QStringLiteral("Close")),
                                      QDBus::NoBlock);
        }
        return {};
    }
    if (request.response != 0)
        return {};
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect desktopPixels = primary ? DesktopPixels(primary) : pixels;
    const QImage desktop = TakeAnswerPicture(request.results, asked, desktopPixels.size(),
                                             primary ? primary->devicePixelRatio() : 1.0);
    return PrimaryPart(desktop, desktopPixels, pixels);
}

bool FitsDesktop(QSize picture, QSize desktop, qreal ratio) {
    if (picture.isEmpty() || desktop.isEmpty())
        return false;
    const double scale = double(picture.width()) / desktop.width();
    // The same shape, to the rounding of a pixel or two.
    if (std::abs(picture.height() - desktop.height() * scale) > 1.0 + scale)
        return false;
    const double coarsest = std::max(ratio, 1.0);
    return picture.width() * coarsest + 1.0 >= desktop.width() &&
           picture.width() <= kFinestDesktopScale * desktop.width();
}

uint PortalScreenshotVersion(const QDBusConnection& bus, std::chrono::milliseconds wait) {
    if (!bus.isConnected() || wait.count() <= 0)
        return 0;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << QLatin1String(kScreenshotInterface) << QStringLiteral("version");
    // The bus ends the call itself when the portal is silent for longer than the wait.
    QDBusPendingCallWatcher watcher(
        QDBusConnection(bus).asyncCall(get, static_cast<int>(wait.count())));
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QDBusPendingReply<QDBusVariant> reply = watcher;
    if (reply.isError())
        return 0;
    bool number = false;
    const uint version = reply.value().variant().toUInt(&number);
    return number ? version : 0;
}

QImage AskPortalForScreen(const QDBusConnection& bus, QWidget* window, const QRect& pixels,
                          std::chrono::milliseconds wait, std::chrono::milliseconds noticeDelay) {
    const QDeadlineTimer deadline(wait);
    CaptureNotice notice(window, deadline, noticeDelay);
    if (PortalScreenshotVersion(bus, Left(deadline)) == 0)
        return {};
    QImage shot = ReadPortalScreen(bus, window, pixels, Left(deadline));
    if (shot.isNull() || !notice.wasShown())
        return shot;
    notice.withdraw();
    if (Left(deadline).count() == 0)
        return {};
    return ReadPortalScreen(bus, window, pixels, Left(deadline));
}

QImage PrimaryPart(const QImage& desktop, const QRect& desktopPixels, const QRect& pixels) {
    if (desktop.isNull() || desktopPixels.isEmpty() || !desktopPixels.contains(pixels))
        return {};
    // The portal's picture covers the whole desktop, perhaps counted in other pixels than Qt's.
    const qreal sx = qreal(desktop.width()) / desktopPixels.width();
    const qreal sy = qreal(desktop.height()) / desktopPixels.height();
    const QRect part = pixels.translated(-desktopPixels.topLeft());
    const QRect scaled(qRound(part.x() * sx), qRound(part.y() * sy), qRound(part.width() * sx),
                       qRound(part.height() * sy));
    QImage picture = desktop.copy(scaled & desktop.rect());
    if (picture.size() != pixels.size())
        picture = picture.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(1);
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage GrabWholeScreen(QWidget* window, ScreenSource source, const QDBusConnection& bus,
                       std::chrono::milliseconds portalWait,
                       std::chrono::milliseconds noticeDelay) {
    const QRect pixels = PrimaryScreenPixels();
    if (pixels.isEmpty())
        return {};
    QImage shot;
    if (source == ScreenSource::XServer) {
        shot = ReadXServerScreenShared(pixels);
        if (shot.isNull())
            shot = ReadXServerScreen(pixels, window);
    }
    if (source == ScreenSource::Portal)
        shot = AskPortalForScreen(bus, window, pixels, portalWait, noticeDelay);
    // Qt's own reading, where the direct one does not apply. On Xwayland it would be black.
    if (shot.isNull() && source != ScreenSource::Portal)
        shot = ReadPlatformScreen(pixels);
    // A black picture is not the screen: the desktop would not let the screen be read.
    if (ShowsNothing(shot))
        return WindowOnBlackScreen(window, pixels.size());
    return shot;
}

QImage GrabWholeScreen(QWidget* window) {
    const ScreenSource source = CurrentScreenSource();
    if (source == ScreenSource::Portal)
        return GrabWholeScreen(window, source, QDBusConnection::sessionBus(), kPortalWait);
    // No session bus is opened where no portal is asked.
    return GrabWholeScreen(window, source, QDBusConnection(QString()), kPortalWait);
}

void WaitUntilShown(QWidget* window) {
    if (!window || CurrentScreenSource() != ScreenSource::XServer)
        return;
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect pixels(window->mapToGlobal(QPoint(0, 0)) * window->devicePixelRatioF(),
                       drawn.size());
    const auto shown = [&] {
        const QImage screen = ReadXServerScreen(pixels, window);
        if (screen.isNull() || screen.size() != drawn.size())
            return true; // off the screen, or pixels of another kind: nothing to compare
        for (int y = 0; y < drawn.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                if ((a[x] ^ b[x]) & 0xffffffU)
                    return false;
            }
        }
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (!shown() && waited.elapsed() < 1000)
        QThread::msleep(10);
}

#include "ScreenCapture.moc"
