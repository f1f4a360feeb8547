// The whole-screen picture of «Как поживаешь?»: the primary screen as the desktop shows it, read
// the way the desktop allows at the moment of the save. Nothing here runs before the result view
// that saves the picture is on the screen; a read prepared then is given back when it closes.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>

class QDBusConnection;
class QScreen;
class QWidget;

enum class ScreenSource {
    XServer,  // an X server of its own: the root window's pixels
    Portal,   // a Wayland compositor, with Qt on Wayland or on Xwayland: the Screenshot portal
    Platform, // any other platform: what Qt's platform plug-in gives for window 0
};

// Which source reads the screen, from Qt's platform name, the primary screen's name and whether
// WAYLAND_DISPLAY is set. Xwayland counts as Wayland: there an X client sees only black.
ScreenSource ChooseScreenSource(const QString& platform, const QString& screenName,
                                bool waylandDisplaySet);

// The same for the running application.
ScreenSource CurrentScreenSource();

// How long a save waits for the portal in all, from the question whether it takes screenshots to
// its answer: with a notice on the screen saying so, a person waits that long, and no longer.
inline constexpr std::chrono::milliseconds kPortalWait{5000};
// How long the save waits before that notice comes up: a desktop that works answers sooner.
inline constexpr std::chrono::milliseconds kPortalNoticeDelay{1500};

// The primary screen's pixels, exactly the primary screen's size in device pixels. Where the
// screen cannot be read (no portal answers, the user refuses, or the grab is black), the picture
// is `window`'s own picture centred on a black screen of that size. Each system reads the screen
// its own way (ScreenCapture.cpp on Linux, ScreenCaptureWindows.cpp); the second form, with the
// source and the bus given, is Linux's.
QImage GrabWholeScreen(QWidget* window = nullptr);
QImage GrabWholeScreen(QWidget* window, ScreenSource source, const QDBusConnection& bus,
                       std::chrono::milliseconds portalWait,
                       std::chrono::milliseconds noticeDelay = kPortalNoticeDelay);

// Waits, without handling events (a save is one step between two events), until the screen shows
// `window` as it is drawn now: a compositing window manager puts a window's new pixels on the
// screen a moment after the window drew them. Gives up after a second, and at once where the
// screen cannot be compared with the window.
void WaitUntilShown(QWidget* window);

// The pieces, each giving a null picture where it cannot read the screen.

// The primary screen's rectangle in device pixels, in the coordinates of the whole desktop.
QRect PrimaryScreenPixels();

// A screen's rectangle in device pixels, in the coordinates of the whole desktop.
QRect DevicePixels(const QScreen* screen);

// What Qt's platform plug-in gives for window 0, when it is exactly `pixels` in size.
QImage ReadPlatformScreen(const QRect& pixels);

// One GetImage of the root window over Qt's own X connection; the picture holds the reply's
// pixels without a copy and frees the reply with itself.
QImage ReadXServerScreen(const QRect& pixels, QWidget* window);

// The version of org.freedesktop.portal.Screenshot that the portal on `bus` offers, known at once:
// 0 where no portal answers within `wait`, or where none of its back ends takes screenshots (the
// portal then offers no such interface).
uint PortalScreenshotVersion(const QDBusConnection& bus, std::chrono::milliseconds wait);

// The desktop's picture through the portal within `wait` in all: nothing is asked of a portal that
// takes no screenshots, and once the wait has lasted `noticeDelay` a notice over `window` says
// what the save waits for. A picture taken while the notice stood on the screen may show it: the
// desktop, slow but working, is asked again with the notice gone, in the time left.
QImage AskPortalForScreen(const QDBusConnection& bus, QWidget* window, const QRect& pixels,
                          std::chrono::milliseconds wait, std::chrono::milliseconds noticeDelay);

// While one lives, the screen of an X server of its own is read through memory shared with the
// server (MIT-SHM), made and read once when this was made, so that a save only asks for the
// pixels; where the server offers no shared memory, or the desktop is no X server of its own,
// nothing is made and the plain read stays. Made when the result view appears, gone when it
// closes.
class PreparedScreenRead {
public:
    explicit PreparedScreenRead(QWidget* window);
    ~PreparedScreenRead();
    PreparedScreenRead(const PreparedScreenRead&) = delete;
    PreparedScreenRead& operator=(const PreparedScreenRead&) = delete;

    // Whether shared memory was made.
    bool shared() const { return made_ != nullptr; }

private:
    const void* made_ = nullptr; // the memory made, while it is the one prepared
};

// One read of the root window through the prepared shared memory; a null picture where none is
// prepared for `pixels`, or an earlier picture still holds it. The picture holds the shared
// memory without a copy and lets it go with itself.
QImage ReadXServerScreenShared(const QRect& pixels);

// The desktop's picture through org.freedesktop.portal.Screenshot on `bus`, waiting at most
// `wait`. Only the first answer counts, and only when it names a regular file of this machine
// (no link, FIFO or device) holding a picture whose size fits the desktop (FitsDesktop). The file
// is removed once read only when the portal made it for this request: the user's, with one name,
// and made after the request was sent.
QImage ReadPortalScreen(const QDBusConnection& bus, QWidget* window, const QRect& pixels,
                        std::chrono::milliseconds wait);

// How many times finer than Qt's device pixels a compositor may count the desktop's: it scales an
// Xwayland program's pixels up by its own scale factor, which the program is not told.
inline constexpr int kFinestDesktopScale = 4;

// Whether a picture of `picture` pixels can show a desktop of `desktop` device pixels: the same
// shape, counted in pixels at most `ratio` (the screen's device pixel ratio) times coarser than
// Qt's, or at most kFinestDesktopScale times finer.
bool FitsDesktop(QSize picture, QSize desktop, qreal ratio);

// The primary screen's part of a picture of the whole desktop. `desktop` spans `desktopPixels`,
// perhaps at another scale (a compositor may count pixels differently from Qt); the part is
// scaled to the primary screen's size.
QImage PrimaryPart(const QImage& desktop, const QRect& desktopPixels, const QRect& pixels);

// Whether every pixel is black: what Xwayland and some compositors give instead of the screen.
bool ShowsNothing(const QImage& picture);

// `window`'s own picture centred on a black screen of `size`.
QImage WindowOnBlackScreen(QWidget* window, const QSize& size);
