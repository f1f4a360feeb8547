// Replacing a file's bytes in one step, as each system allows it (ReplaceFileLinux.cpp,
// ReplaceFileWindows.cpp): a reader sees the old file or the new one, never a part of either.
#pragma once

#include <QByteArray>
#include <QString>

struct ReplaceFailure {
    // Whether the file could not be made or named, rather than its bytes not written.
    bool notCreated = false;
    // Why it could not be made, written or named, in the system's own words.
    QString reason;
};

// Creates or replaces the file at `path` (a relative path is in the current directory) with
// `bytes`, as WriteSnapshotFile describes. On failure `failure` says what went wrong.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, ReplaceFailure* failure);
