// Result snapshot files: a picture of a result view, written under the screen's fixed name into
// the current working directory.
#pragma once

#include <QString>

class QWidget;

enum class SnapshotKind { ClientArea, WholeScreen };

struct SnapshotTarget {
    const char* screen; // the screen's object name, "TForm3"
    QString fileName;
    SnapshotKind kind;
};

// The six result views and their files.
const SnapshotTarget* FindSnapshotTarget(const QString& screen);

// Writes the picture of this screen's result (found by its object name) and reports a failure in
// the application's error box. Returns whether the file was written.
bool SaveSnapshot(QWidget* screen);
