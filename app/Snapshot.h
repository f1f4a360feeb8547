// Result snapshot files: a picture of a result view, written under the screen's fixed name into
// the current working directory.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QWidget;

enum class SnapshotKind { ClientArea, WholeScreen };

struct SnapshotTarget {
    const char* screen; // the screen's object name, "TForm3"
    const char* saveButton; // its "Сохранить результат", shown from the result step on
    QString fileName;
    SnapshotKind kind;
};

// The six result views and their files.
const SnapshotTarget* FindSnapshotTarget(const QString& screen);

// Whether the screen is one of the six and shows its result view now.
bool ShowsResultView(const QWidget* screen);

// Writes the picture of this screen's result (found by its object name) and reports a failure in
// the application's error box. Returns whether the file was written.
bool SaveSnapshot(QWidget* screen);

// The client area as drawn now, in device pixels: as many pixels as the monitor shows of it.
QImage GrabClientArea(QWidget* screen);

// Creates or replaces the file at `path` (relative paths are in the current directory) with
// `bytes`. The bytes go to a new file beside it that is renamed over the target only once it is
// complete, so a failed save leaves the earlier file whole, and a symbolic link standing at
// `path` is replaced by a regular file rather than written through. On failure `error` holds the
// text of the error box.
bool WriteSnapshotFile(const QString& path, const QByteArray& bytes, QString* error);

// The picture as a 24-bit uncompressed BMP file, or as a baseline JFIF file of quality 100.
bool WriteBmp(const QImage& picture, const QString& path, QString* error);
bool WriteJpeg(const QImage& picture, const QString& path, QString* error);
