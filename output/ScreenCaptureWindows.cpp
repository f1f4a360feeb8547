// The whole-screen picture on Windows: Qt's windows plug-in copies the desktop's pixels itself
// (BitBlt from the screen's device context), whatever the desktop's composition.
#include "output/ScreenCapture.h"

QImage GrabWholeScreen(QWidget* window) {
    const QRect pixels = PrimaryScreenPixels();
    if (pixels.isEmpty())
        return {};
    const QImage shot = ReadPlatformScreen(pixels);
    // A black picture is not the screen: a locked or secure desktop cannot be read.
    if (ShowsNothing(shot))
        return WindowOnBlackScreen(window, pixels.size());
    return shot;
}

// Qt's own copy of the desktop needs nothing made ahead of a save.
PreparedScreenRead::PreparedScreenRead(QWidget*) {}
PreparedScreenRead::~PreparedScreenRead() = default;

// Not compared on Windows: the screen is read as the desktop has composed it at that moment.
void WaitUntilShown(QWidget*) {}
