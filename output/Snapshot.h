// Result snapshot files: a picture of a result view, written under the screen's fixed name into
// the current working directory.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/Questionnaires.h"

class QImage;
class QWidget;

// Whether the screen of this questionnaire shows its result view now: its "Сохранить результат"
// is shown.
bool ShowsResultView(const QWidget* screen, const Questionnaire& questionnaire);

// The name of the picture file of the result `screen` shows: its questionnaire's file, carrying
// the label of the screen's participant where there is one.
QString ResultFile(const QWidget* screen, const Questionnaire& questionnaire);

// A participant's file: `name` as it stands without a label, otherwise with the label (see
// LabelledFileName).
QString LabelledFile(const QString& name, const QString& label);

// Writes the picture of the result `screen` shows, as its questionnaire's file, and reports a
// failure in the application's error box. Returns whether the file was written.
bool SaveSnapshot(QWidget* screen, const Questionnaire& questionnaire);

// Creates or replaces the file at `path` (relative paths are in the current directory) with
// `bytes`. The bytes go to a new file beside it that is renamed over the target only once it is
// complete, so a failed save leaves the earlier file whole, and a symbolic link standing at
// `path` is replaced by a regular file rather than written through. On failure `error` holds the
// text of the error box.
bool WriteSnapshotFile(const QString& path, const QByteArray& bytes, QString* error);

// The picture as a 24-bit uncompressed BMP file, or as a baseline JFIF file of quality 100.
bool WriteBmp(const QImage& picture, const QString& path, QString* error);
bool WriteJpeg(const QImage& picture, const QString& path, QString* error);
