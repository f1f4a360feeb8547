// Start-up of a program measured from outside: forks and execs it (under /usr/bin/time -v for its
// peak resident set), then watches the X server for a mapped top-level window with the given title
// and for the first frame painted into it. The X server fills nothing into a new Qt window, so its
// pixels stay the root window's black until the program's first frame lands.
//
//   bench_launch [--title T] [--settle-ms N] PROGRAM [ARGS...]
//
// Prints one line: "startup_ms=<ms from fork to first frame> map_ms=<ms to mapped>
// rss_first_kb=<peak resident set when the first frame was seen> rss_kb=<peak over the run>".
// The first of the two is read from /proc as soon as the frame is seen, so whatever the program
// did in the moment since counts too.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window can vanish between two requests; that is no reason to stop watching.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

struct Atoms {
    Atom netWmName, utf8, netWmPid, protocols, deleteWindow;
};

std::string WindowTitle(Display* display, Window window, const Atoms& atoms) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, atoms.netWmName, 0, 256, False, atoms.utf8, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

long WindowPid(Display* display, Window window, const Atoms& atoms) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, atoms.netWmPid, 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        if (count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// A mapped child of the root with the title, or nothing yet.
std::optional<Window> FindWindow(Display* display, const std::string& title, const Atoms& atoms) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && WindowTitle(display, children[i], atoms) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// True once any of a few points spread over the window is no longer black. Qt flushes its first
// frame in one put of the whole window, so one point is as good as many; several guard against a
// point that happens to fall on black text.
bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    for (int fy : {1, 2, 3}) {
        for (int fx : {1, 2, 3}) {
            XImage* image = XGetImage(display, window, attributes.width * fx / 4,
                                      attributes.height * fy / 4, 1, 1, AllPlanes, ZPixmap);
            if (!image)
                continue;
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if (pixel != 0)
                return true;
        }
    }
    return false;
}

void AskToClose(Display* display, Window window, const Atoms& atoms) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atoms.protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atoms.deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Waits for the child for up to `ms`; true once it has been reaped.
bool Reap(pid_t child, int ms) {
    const auto start = Clock::now();
    while (MsSince(start) < ms) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno == ECHILD))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The process's peak resident set so far, from /proc; -1 where it cannot be read.
long PeakRssNow(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

long PeakRss(const std::string& report) {
    std::ifstream in(report);
    const std::string key = "Maximum resident set size (kbytes):";
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(key);
        if (at != std::string::npos)
            return std::atol(line.c_str() + at + key.size());
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    std::string title = "Ворталис";
    int settleMs = 500;
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (first + 1 >= argc)
            break;
        if (std::strcmp(argv[first], "--title") == 0)
            title = argv[first + 1];
        else if (std::strcmp(argv[first], "--settle-ms") == 0)
            settleMs = std::atoi(argv[first + 1]);
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--title T] [--settle-ms N] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_launch: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    const Atoms atoms{
        XInternAtom(display, "_NET_WM_NAME", False), XInternAtom(display, "UTF8_STRING", False),
        XInternAtom(display, "_NET_WM_PID", False), XInternAtom(display, "WM_PROTOCOLS", False),
        XInternAtom(display, "WM_DELETE_WINDOW", False)};
    if (FindWindow(display, title, atoms)) {
        std::fprintf(stderr, "bench_launch: a window titled %s is already there\n", title.c_str());
        return 2;
    }

    char report[] = "/tmp/vortalis-bench-rss-XXXXXX";
    const int reportFd = mkstemp(report);
    if (reportFd < 0)
        return 2;
    close(reportFd);

    std::vector<char*> command{const_cast<char*>("/usr/bin/time"), const_cast<char*>("-v"),
                               const_cast<char*>("-o"), report};
    for (int i = first; i < argc; ++i)
        command.push_back(argv[i]);
    command.push_back(nullptr);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        execv(command[0], command.data());
        _exit(127);
    }

    double mapped = -1, painted = -1;
    long rssFirst = -1;
    long programPid = 0;
    std::optional<Window> window;
    while (MsSince(start) < 30000) {
        if (!window) {
            window = FindWindow(display, title, atoms);
            if (window) {
                mapped = MsSince(start);
                programPid = WindowPid(display, *window, atoms);
            }
        }
        if (window && Painted(display, *window)) {
            painted = MsSince(start);
            if (programPid > 0)
                rssFirst = PeakRssNow(programPid);
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "bench_launch: %s ended before its first frame\n", argv[first]);
            unlink(report);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    // The program runs on a little, as a user would see it, before its window is closed the way
    // a window manager closes it; whatever will not close is ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    if (window)
        AskToClose(display, *window, atoms);
    if (!Reap(child, 5000)) {
        if (programPid > 0)
            kill(static_cast<pid_t>(programPid), SIGTERM);
        if (!Reap(child, 3000)) {
            if (programPid > 0)
                kill(static_cast<pid_t>(programPid), SIGKILL);
            Reap(child, 3000);
        }
    }
    const long rss = PeakRss(report);
    unlink(report);
    XCloseDisplay(display);
    if (painted < 0) {
        std::fprintf(stderr, "bench_launch: no painted window titled %s within 30 s\n",
                     title.c_str());
        return 1;
    }
    std::printf("startup_ms=%.2f map_ms=%.2f rss_first_kb=%ld rss_kb=%ld\n", painted, mapped,
                rssFirst, rss);
    return 0;
}
