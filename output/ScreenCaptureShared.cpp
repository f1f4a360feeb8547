// What every system's whole-screen picture shares: the primary screen's pixels, Qt's own reading
// of them, and the picture made when the screen cannot be read.
#include "output/ScreenCapture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "ui/Screen.h"

// A screen's rectangle in device pixels. Qt keeps a screen's native top-left corner as it is and
// scales only its size, so the corner needs no scaling.
QRect DevicePixels(const QScreen* screen) {
    const QRect logical = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return {logical.topLeft(),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

QRect PrimaryScreenPixels() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? DevicePixels(primary) : QRect();
}

QImage ReadPlatformScreen(const QRect& pixels) {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || pixels.isEmpty())
        return {};
    QImage shot = primary->grabWindow(0).toImage();
    shot.setDevicePixelRatio(1);
    if (shot.size() != pixels.size())
        return {};
    return shot;
}

bool ShowsNothing(const QImage& picture) {
    if (picture.isNull())
        return true;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        return ShowsNothing(picture.convertToFormat(QImage::Format_RGB32));
    // Most screens end the scan at their first rows; the fourth byte is not colour.
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] & 0x00ffffffU)
                return false;
        }
    }
    return true;
}

QImage WindowOnBlackScreen(QWidget* window, const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (window) {
        // No program is told where its window stands on a Wayland desktop: it goes in the middle.
        const QImage own = GrabClientArea(window->window());
        QPainter painter(&picture);
        painter.drawImage((size.width() - own.width()) / 2, (size.height() - own.height()) / 2,
                          own);
    }
    return picture;
}
