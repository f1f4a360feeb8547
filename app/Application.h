// What the program sets up before its first screen: title, icon, type face, Qt's own texts; and
// the process around it: signals, limits and the display it is shown on, which each system has
// its own way of (ProcessLinux.cpp, ProcessWindows.cpp).
#pragma once

#include <QObject>

class QApplication;
class QSocketNotifier;
struct xcb_connection_t;

void SetUpApplication(QApplication& app);

// A write over the file-size limit (`ulimit -f`) then fails with EFBIG and is reported like any
// other failed write, rather than ending the program with SIGXFSZ.
void IgnoreFileSizeSignal();

// Standard streams the program was started without are opened on /dev/null: otherwise the next
// files the program opens (its X connection, its own pipe) would take their numbers, and a warning
// of Qt's meant for standard error would be written into them.
void KeepStandardStreamsOpen();

// Whether a display server that Qt would show the program on answers: X11, or Wayland where Qt
// would choose it. A platform without a display server (offscreen, VNC, a framebuffer) counts as
// reachable: Qt reports its own faults there. The X connection made for the check stays open until
// this is destroyed: an X server whose last client leaves resets itself, and would turn away the
// connection Qt makes next, so the check ends only once Qt is connected.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool reachable() const { return reachable_; }

private:
    bool reachable_ = false;
    xcb_connection_t* x11_ = nullptr;
};

// The one line printed, in Russian and English, when no display can be reached.
extern const char kNoDisplayMessage[];

// Prints that line on standard error.
void ReportNoDisplay();

// The least address space, in KiB as `ulimit -v` counts it, that the program works in: what a
// whole run (every screen, the saves, printing) takes at its peak, with room to spare.
inline constexpr unsigned long kLeastAddressSpaceKiB = 240000;

// Fits the program into an address-space limit (`ulimit -v`); called first, before any thread
// starts. Each thread would reserve an arena of 64 MB and a stack of 8 MB, and Qt's painting waits
// forever for a helper thread that cannot be started. So under a limit the threads share one
// arena, and the painting helpers are at most four, with small stacks, and stay once started.
// Without a limit nothing changes. Where the limit leaves less than kLeastAddressSpaceKiB, prints
// one line in Russian and English and returns false: the program then ends at once.
bool FitInAddressSpace();

// How long after a signal to end the event loop may take before the signal ends the program.
inline constexpr long kEndingGraceMs = 900;

// SIGTERM, SIGHUP and SIGINT end the program the way the user does, between two events: a save in
// progress is finished first, so it leaves no half-written file behind. While this lives, each
// such signal emits `requested` from the event loop. Where the event loop has not ended
// kEndingGraceMs after the first signal (held in a save by a disk that does not answer, or by
// anything else), the signal ends the program as it ends any other.
class EndOnSignals : public QObject {
    Q_OBJECT
public:
    EndOnSignals();
    ~EndOnSignals() override;
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

signals:
    void requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};
