// The real program's windows on a real (virtual) X screen, driven from outside as a person drives
// them: xdotool for keys, clicks and the windows' places, the screen's own pixels read back.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>

inline QString Xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct DesktopWindow {
    QString id;
    QRect geometry; // the client window on the screen, frame not included
};

// The visible windows whose title matches `title` (a regular expression), with their places.
// xwininfo gives the place on the screen; xdotool's own count adds a window manager's frame
// offset twice.
inline QList<DesktopWindow> VisibleWindows(const QString& title) {
    QList<DesktopWindow> windows;
    const QString ids = Xdotool({"search", "--onlyvisible", "--name", title});
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        info.waitForFinished(20000);
        QMap<QString, int> v;
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
            v[line.section(QLatin1Char(':'), 0, 0).trimmed()] =
                line.section(QLatin1Char(':'), 1).trimmed().toInt();
        windows.append({id, QRect(v["Absolute upper-left X"], v["Absolute upper-left Y"],
                                  v["Width"], v["Height"])});
    }
    return windows;
}

// What the screen shows now, as the monitor shows it.
inline QImage ScreenPicture() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Types `text` as keys. Letters the keyboard map lacks xdotool types by remapping a spare key for
// each, which a program reading the map meanwhile can miss: give the display a keyboard layout
// with those letters first (setxkbmap).
inline void TypeText(const QString& text) {
    Xdotool({"type", "--delay", "60", text});
}

// Clicks at a point of the screen, as a mouse does.
inline void ClickAt(QPoint at) {
    Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    Xdotool({"click", "1"});
}
