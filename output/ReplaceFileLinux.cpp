// Replacing a file on Linux: the bytes go to an unnamed file of the folder, are written to disk and
// only then take the file's name.
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/ReplaceFile.h"

namespace {

bool NotCreated(ReplaceFailure* failure, int code) {
    failure->notCreated = true;
    failure->reason = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

bool NotWritten(ReplaceFailure* failure, int code) {
    failure->notCreated = false;
    failure->reason = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO; // a write that took nothing and said nothing
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// On failure errno tells why.
bool WriteAndFlush(int fd, const QByteArray& bytes) {
    if (!WriteAll(fd, bytes))
        return false;
    int flushed;
    do {
        flushed = ::fsync(fd);
    } while (flushed != 0 && errno == EINTR);
    return flushed == 0;
}

// Gives the new file the exact mode of the picture it replaces. open() made it that mode less the
// umask; where the file system keeps no modes (FAT, some network shares) fchmod() fails and the
// file keeps that, which is never more open than the picture it replaces: no reason to refuse
// the save.
void KeepMode(int fd, mode_t mode) {
    static_cast<void>(::fchmod(fd, mode));
}

QByteArray TemporaryName(const QByteArray& folder) {
    return folder + "/.vortalis-" + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
           ".tmp";
}

// Gives the unnamed file open at `fd` a temporary name in the folder; false when the system
// cannot (no /proc to name the descriptor by, no room for a new entry).
bool LinkUnnamed(int fd, const QByteArray& folder, QByteArray* temporary) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = TemporaryName(folder);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary->constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

enum class Written { Done, Failed, NotHere };

// Writes the bytes into an unnamed file of the folder (O_TMPFILE) and names it only once they are
// all on disk: a process killed while writing leaves nothing in the folder. NotHere where the
// file system has no unnamed files or the file cannot be named; the caller then writes a named
// temporary file instead, which also reports any error of the folder itself.
// `code` tells why it Failed.
Written WriteUnnamed(const QByteArray& folder, mode_t mode, bool keepMode, const QByteArray& bytes,
                     QByteArray* temporary, int* code) {
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return Written::NotHere;
    if (keepMode)
        KeepMode(fd, mode);
    if (!WriteAndFlush(fd, bytes)) {
        *code = errno;
        ::close(fd); // the unnamed file goes with its last descriptor
        return Written::Failed;
    }
    const bool linked = LinkUnnamed(fd, folder, temporary);
    if (::close(fd) != 0 && linked) {
        *code = errno;
        ::unlink(temporary->constData());
        return Written::Failed;
    }
    return linked ? Written::Done : Written::NotHere;
}

} // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, ReplaceFailure* failure) {
    // The calls use the path as given, so a bare name lands in the current directory even when
    // that directory no longer has a name.
    const QByteArray target = QFile::encodeName(path);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : target.left(slash);

    mode_t mode = 0666; // less the umask, like any new file
    bool keepMode = false;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return NotCreated(failure, EISDIR);
        // A write-protected picture stays protected, as if it were opened for writing.
        if (S_ISREG(existing.st_mode)) {
            if (::access(target.constData(), W_OK) != 0)
                return NotCreated(failure, errno);
            mode = existing.st_mode & 07777;
            keepMode = true;
        }
    } else if (errno != ENOENT) {
        return NotCreated(failure, errno);
    }

    QByteArray temporary;
    int code = 0;
    const Written unnamed = WriteUnnamed(folder, mode, keepMode, bytes, &temporary, &code);
    if (unnamed == Written::Failed)
        return NotWritten(failure, code);
    if (unnamed == Written::NotHere) {
        // O_EXCL: the new name is ours alone and never a link planted by someone else.
        int fd = -1;
        for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
            temporary = TemporaryName(folder);
            fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0)
            return NotCreated(failure, errno);
        if (keepMode)
            KeepMode(fd, mode);
        bool written = WriteAndFlush(fd, bytes);
        if (!written)
            code = errno;
        if (::close(fd) != 0 && written) {
            code = errno;
            written = false;
        }
        if (!written) {
            ::unlink(temporary.constData());
            return NotWritten(failure, code);
        }
    }
    // rename() replaces the directory entry itself: a symbolic link there is replaced, its
    // target left alone.
    if (::rename(temporary.constData(), target.constData()) != 0) {
        code = errno;
        ::unlink(temporary.constData());
        return NotCreated(failure, code);
    }
    // The picture's bytes were on disk before the rename, so the name never points at a partial
    // file; like QSaveFile, the folder itself is left to the system to write out.
    return true;
}
