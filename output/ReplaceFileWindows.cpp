// Replacing a file on Windows: the bytes go to a new hidden file in the same folder, are flushed to
// the disk, and only then take the file's name. Windows has no unnamed files, so a program killed
// while writing leaves that hidden file behind.
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <windows.h>

#include "output/ReplaceFile.h"

namespace {

// The system's words in the system's language, as a Windows program's error box has them.
QString SystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString said = length > 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(length))
                                    : QStringLiteral("Error %1").arg(code);
    ::LocalFree(text);
    return said;
}

bool NotCreated(ReplaceFailure* failure, DWORD code) {
    failure->notCreated = true;
    failure->reason = SystemText(code);
    return false;
}

bool NotWritten(ReplaceFailure* failure, DWORD code) {
    failure->notCreated = false;
    failure->reason = SystemText(code);
    return false;
}

const wchar_t* Wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// The folder part of a native path, its last separator included: empty for a bare name, which
// the calls then take in the current directory.
QString FolderPrefix(const QString& path) {
    qsizetype end = path.lastIndexOf(QLatin1Char('\\')) + 1;
    if (end == 0 && path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        end = 2; // "C:name", in the current directory of drive C
    return path.left(end);
}

bool WriteAll(HANDLE file, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD step = static_cast<DWORD>(std::min<qsizetype>(left, qsizetype(1) << 30));
        DWORD written = 0;
        if (!::WriteFile(file, next, step, &written, nullptr) || written == 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// Whether the file at `path` could be opened for writing now: a read-only file, one the user may
// not write, or one another program holds open stays as it is, as if it were written in place.
DWORD CheckWritable(const QString& path) {
    const HANDLE file = ::CreateFileW(
        Wide(path), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    ::CloseHandle(file);
    return ERROR_SUCCESS;
}

} // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, ReplaceFailure* failure) {
    const QString target = QDir::toNativeSeparators(path);
    const DWORD attributes = ::GetFileAttributesW(Wide(target));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
            return NotCreated(failure, code);
    }
    // A folder of that name is never replaced; Windows itself says "access denied" to a program
    // that tries to write one.
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return NotCreated(failure, ERROR_ACCESS_DENIED);
    // A read-only file stays so, as it would for a program that opened it to write, whatever
    // the user's rights.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return NotCreated(failure, ERROR_ACCESS_DENIED);
    // A symbolic link is itself replaced, its target left alone.
    const bool link = exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (exists) {
        const DWORD code = CheckWritable(target);
        if (code != ERROR_SUCCESS)
            return NotCreated(failure, code);
    }

    // CREATE_NEW: the new name is ours alone and never a file or link planted by someone else.
    const QString folder = FolderPrefix(target);
    QString temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + QStringLiteral(".vortalis-") +
                    QString::number(QRandomGenerator::global()->generate(), 36) +
                    QStringLiteral(".tmp");
        file = ::CreateFileW(Wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return NotCreated(failure, ::GetLastError());
    // Written to the disk itself before the name changes, so the name never points at a part.
    bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
    DWORD code = written ? ERROR_SUCCESS : ::GetLastError();
    if (!::CloseHandle(file) && written) {
        code = ::GetLastError();
        written = false;
    }
    if (!written) {
        ::DeleteFileW(Wide(temporary));
        return NotWritten(failure, code);
    }

    // ReplaceFileW gives the new file the attributes and permissions of the picture it replaces,
    // as a file written in place would keep them. Where it cannot (a link, some network shares),
    // and for a new file, the new file is renamed over the name.
    bool named = exists && !link &&
                 ::ReplaceFileW(Wide(target), Wide(temporary), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!named) {
        ::SetFileAttributesW(Wide(temporary), FILE_ATTRIBUTE_NORMAL);
        named = ::MoveFileExW(Wide(temporary), Wide(target),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!named) {
        code = ::GetLastError();
        ::DeleteFileW(Wide(temporary));
        return NotCreated(failure, code);
    }
    return true;
}
