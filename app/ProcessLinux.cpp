// The process around the program on Linux: standard streams, signals, limits and the display
// server (X11 or Wayland).
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "app/Application.h"

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The painting helpers under an address-space limit: enough for Qt to split its larger fills,
// with stacks far larger than what they use.
constexpr int kLimitedPaintingThreads = 4;
constexpr uint kLimitedThreadStack = 512 * 1024;

// Written by the signal handler, read by the event loop (the usual self-pipe).
int endingPipe[2] = {-1, -1};

// The first ending signal, and the timer that lets it end the program when the event loop is
// late.
volatile sig_atomic_t firstEndingSignal = 0;
volatile sig_atomic_t haveEndingTimer = 0;
timer_t endingTimer{};

void SetEndingTimer(long milliseconds) {
    itimerspec when{};
    when.it_value.tv_sec = milliseconds / 1000;
    when.it_value.tv_nsec = milliseconds % 1000 * 1000000;
    ::timer_settime(endingTimer, 0, &when, nullptr);
}

void OnEndingSignal(int signal) {
    const int saved = errno;
    if (firstEndingSignal == 0) {
        firstEndingSignal = signal;
        if (haveEndingTimer)
            SetEndingTimer(kEndingGraceMs);
    }
    const auto byte = static_cast<unsigned char>(signal);
    // The pipe never blocks: when it is full, an ending is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(endingPipe[1], &byte, 1);
    errno = saved;
}

// The event loop has not answered in time: the signal does what it does to any program.
void OnEndingLate(int) {
    const int signal = firstEndingSignal;
    if (signal == 0)
        return;
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool Connects(int family, const sockaddr* address, socklen_t size) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, address, size) == 0;
    ::close(fd);
    return connected;
}

// The compositor's socket, found the way Wayland clients find it.
bool WaylandReachable() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true; // a connection handed over by the compositor that started the program
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty())
        path = "wayland-0";
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

} // namespace

void KeepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            // The lowest free number: this one.
            const int opened = ::open("/dev/null", O_RDWR);
            if (opened >= 0 && opened != fd)
                ::close(opened);
        }
    }
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool FitInAddressSpace() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    const unsigned long kib = limit.rlim_cur / 1024;
    if (kib < kLeastAddressSpaceKiB) {
        std::signal(SIGPIPE, SIG_IGN); // a standard error nobody reads any more
        std::fprintf(stderr,
                     "Ворталис: программе не хватит памяти: ей отведено %lu КБ адресного "
                     "пространства (ulimit -v), а нужно не меньше %lu КБ. / Vortalis: not enough "
                     "memory: the address space is limited to %lu KiB (ulimit -v), the program "
                     "needs at least %lu KiB.\n",
                     kib, kLeastAddressSpaceKiB, kib, kLeastAddressSpaceKiB);
        return false;
    }
    // Before any thread starts: one arena for all of them.
    ::mallopt(M_ARENA_MAX, 1);
    QThreadPool* painting = QThreadPool::globalInstance();
    painting->setStackSize(kLimitedThreadStack);
    painting->setMaxThreadCount(std::min(painting->maxThreadCount(), kLimitedPaintingThreads));
    // Started while the program is small, never again later, when room may be short.
    painting->setExpiryTimeout(-1);
    return true;
}

void ReportNoDisplay() {
    std::signal(SIGPIPE, SIG_IGN); // a standard error nobody reads any more
    std::fputs(kNoDisplayMessage, stderr);
}

DisplayCheck::DisplayCheck() {
    // The platforms Qt will try, in its own order; without a choice, X11, or Wayland first in a
    // Wayland session.
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    bool x11 = chosen.isEmpty();
    bool wayland = chosen.isEmpty() && (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                        qEnvironmentVariableIsSet("WAYLAND_SOCKET") ||
                                        qgetenv("XDG_SESSION_TYPE") == "wayland");
    for (const QByteArray& entry : chosen.split(';')) {
        const qsizetype options = entry.indexOf(':'); // "xcb:option=value"
        const QByteArray name = (options < 0 ? entry : entry.left(options)).trimmed();
        if (name == "xcb") {
            x11 = true;
        } else if (name.startsWith("wayland")) {
            wayland = true;
        } else if (!name.isEmpty()) {
            reachable_ = true;
            return;
        }
    }
    if (wayland && WaylandReachable()) {
        reachable_ = true;
        return;
    }
    if (x11) {
        // A full connection, authorisation included: a server that turns the program away is
        // as good as none.
        x11_ = xcb_connect(nullptr, nullptr);
        reachable_ = xcb_connection_has_error(x11_) == 0;
    }
}

DisplayCheck::~DisplayCheck() {
    if (x11_)
        xcb_disconnect(x11_);
}

EndOnSignals::EndOnSignals() {
    if (endingPipe[0] < 0 && ::pipe2(endingPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their usual effect
    notifier_ = new QSocketNotifier(endingPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char bytes[16];
        while (::read(endingPipe[0], bytes, sizeof bytes) > 0) {
        }
        emit requested();
    });

    // The timer that lets a signal end a program whose event loop does not answer in time.
    struct sigaction late {};
    late.sa_handler = OnEndingLate;
    sigemptyset(&late.sa_mask);
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    haveEndingTimer = ::sigaction(SIGALRM, &late, nullptr) == 0 &&
                      ::timer_create(CLOCK_MONOTONIC, &expiry, &endingTimer) == 0;
    // Once the event loop has ended, the program ends at its own pace.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        if (haveEndingTimer)
            SetEndingTimer(0);
    });

    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    // Interrupted calls go on where they were, so a write in progress is finished.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

EndOnSignals::~EndOnSignals() {
    // Past this point nothing is saved any more: the signals end the program as usual.
    for (int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    if (haveEndingTimer) {
        haveEndingTimer = 0;
        ::timer_delete(endingTimer);
    }
    std::signal(SIGALRM, SIG_DFL);
}
