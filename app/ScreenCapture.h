// The whole-screen picture of «Как поживаешь?»: the primary screen as the desktop shows it, read
// the way the desktop allows at the moment of the save. Nothing here runs before the first save,
// and nothing is kept between saves.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>

class QDBusConnection;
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

// How long a save waits for the portal: time to answer a question the desktop may ask first.
inline constexpr std::chrono::milliseconds kPortalWait{20000};

// The primary screen's pixels, exactly the primary screen's size in device pixels. Where the
// screen cannot be read (no portal answers, the user refuses, or the grab is black), the picture
// is `window`'s own picture centred on a black screen of that size.
QImage GrabWholeScreen(QWidget* window = nullptr);
QImage GrabWholeScreen(QWidget* window, ScreenSource source, const QDBusConnection& bus,
                       std::chrono::milliseconds portalWait);

// The pieces, each giving a null picture where it cannot read the screen.

// The primary screen's rectangle in device pixels, in the coordinates of the whole desktop.
QRect PrimaryScreenPixels();

// One GetImage of the root window over Qt's own X connection; the picture holds the reply's
// pixels without a copy and frees the reply with itself.
QImage ReadXServerScreen(const QRect& pixels, QWidget* window);

// The desktop's picture through org.freedesktop.portal.Screenshot on `bus`, waiting at most
// `wait`; the portal's file is removed once read.
QImage ReadPortalScreen(const QDBusConnection& bus, QWidget* window, const QRect& pixels,
                        std::chrono::milliseconds wait);

// The primary screen's part of a picture of the whole desktop. `desktop` spans `desktopPixels`,
// perhaps at another scale (a compositor may count pixels differently from Qt); the part is
// scaled to the primary screen's size.
QImage PrimaryPart(const QImage& desktop, const QRect& desktopPixels, const QRect& pixels);

// Whether every pixel is black: what Xwayland and some compositors give instead of the screen.
bool ShowsNothing(const QImage& picture);

// `window`'s own picture centred on a black screen of `size`.
QImage WindowOnBlackScreen(QWidget* window, const QSize& size);
