// Preloaded by the end-to-end tests into the real program (never part of it). Every fsync() of a
// file in the folder VORTALIS_GATE_FOLDER first creates the file VORTALIS_GATE_MARK and waits
// until the test removes it, so the test can act while a save is in progress. With
// VORTALIS_GATE_NO_TMPFILE set, open() refuses O_TMPFILE as a file system without unnamed files
// does.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool InGatedFolder(int fd) {
    const char* folder = std::getenv("VORTALIS_GATE_FOLDER");
    if (!folder)
        return false;
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(self, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    const size_t prefix = std::strlen(folder);
    return std::strncmp(path, folder, prefix) == 0 && path[prefix] == '/';
}

using OpenFunction = int (*)(const char*, int, ...);

int Open(const char* symbol, const char* path, int flags, mode_t mode) {
    auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, symbol));
    if (std::getenv("VORTALIS_GATE_NO_TMPFILE") && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

bool Creates(int flags) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (Creates(flags)) {
        va_list arguments;
        va_start(arguments, flags);
        // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): started on the line above
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return Open("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (Creates(flags)) {
        va_list arguments;
        va_start(arguments, flags);
        // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): started on the line above
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return Open("open64", path, flags, mode);
}

int fsync(int fd) {
    auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    const char* mark = std::getenv("VORTALIS_GATE_MARK");
    if (mark && InGatedFolder(fd)) {
        const int created = Open("open", mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (created >= 0)
            ::close(created);
        // At most about a minute, in case the test is gone.
        for (int i = 0; i < 6000 && ::access(mark, F_OK) == 0; ++i) {
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }
    return real(fd);
}
}
