// Memory over a long run (offscreen): all six questionnaires are completed and saved, every screen
// is opened and left once (the first pass), then 200 times more, the way the main screen opens
// them (each modal loop closed by a timer through the screen's own button). Prints the resident
// set after the first pass and after the loop, and the heap in use, so that growth shows and
// fragmentation can be told from a leak.
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

#include "Drive.h"
#include "app/Application.h"

using namespace drive;

namespace {

constexpr int kPasses = 200;
constexpr double kTargetMiB = 5.0;

long RssKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

double HeapMiB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}
double MiB(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

// Opens a screen from the main screen as the user does, runs `inside` in its modal loop, and
// returns once it has closed.
void Visit(QWidget* screen, std::function<void()> open, std::function<void()> inside) {
    AnswerWhenModal(screen, std::move(inside));
    open();
    Settle();
    if (screen->isVisible())
        qFatal("bench: %s stayed open", qPrintable(screen->objectName()));
}

void Click(QWidget* screen, const char* button) {
    Find<QPushButton>(screen, button)->click();
}

// Each entry of the main screen and its screen.
struct Entry {
    int entry;
    Screen* screen;
};

std::vector<Entry> Entries(ScreenSet& set) {
    std::vector<Entry> entries;
    for (size_t entry = 0; entry < kQuestionnaires.size(); ++entry)
        entries.push_back({static_cast<int>(entry), set.screenOf(*kQuestionnaires[entry])});
    return entries;
}

void OpenAndLeaveEach(ScreenSet& set, const std::vector<Entry>& entries) {
    set.mainMenu()->hide();
    set.mainMenu()->show();
    Settle();
    for (const Entry& e : entries) {
        Visit(
            e.screen, [&] { set.mainMenu()->OpenEntry(e.entry); },
            [&] { ReturnButton(e.screen)->click(); });
    }
    Visit(
        set.reference(), [&] { set.mainMenu()->BitBtn1Click(); },
        [&] { Click(set.reference(), "BitBtn1"); });
    Visit(
        set.freeChoice(), [&] { set.freeChoice()->showModally(); },
        [&] { set.freeChoice()->reject(); });
    Visit(
        set.refusal(), [&] { set.refusal()->ShowRefusal(); },
        [&] { Click(set.refusal(), "Button1"); });
}

} // namespace

int main(int, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietOffscreen();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetUpApplication(app);
    // The result pictures land in the current directory: a scratch one.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());

    // An error box would wait for a user: it is reported and closed.
    QTimer errors;
    QObject::connect(&errors, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "bench_memory: error box: %s\n", qPrintable(box->text()));
            box->reject();
        }
    });
    errors.start(50);

    const long start = RssKiB();
    ScreenSet set;
    set.mainMenu()->show();
    Settle();
    const std::vector<Entry> entries = Entries(set);
    for (const Entry& e : entries) {
        Visit(
            e.screen, [&] { set.mainMenu()->OpenEntry(e.entry); },
            [&] {
                Finish(set, e.screen);
                qobject_cast<QAbstractButton*>(e.screen->saveButton())->click();
            });
    }
    const int saved = static_cast<int>(QDir().entryList(QDir::Files).size());
    OpenAndLeaveEach(set, entries);
    const long first = RssKiB();
    const double firstHeap = HeapMiB();

    std::printf("Memory over %d openings of every screen (in-process, offscreen)\n", kPasses);
    std::printf("  at start-up of the process       %8.1f MiB\n", MiB(start));
    std::printf("  six questionnaires completed, %d pictures saved, first pass:\n", saved);
    std::printf("    resident                       %8.1f MiB   heap in use %6.1f MiB\n",
                MiB(first), firstHeap);
    for (int pass = 1; pass <= kPasses; ++pass) {
        OpenAndLeaveEach(set, entries);
        if (pass % 50 == 0 && pass < kPasses)
            std::printf("  after %3d passes                 %8.1f MiB   heap in use %6.1f MiB\n",
                        pass, MiB(RssKiB()), HeapMiB());
    }
    const long last = RssKiB();
    const double growth = MiB(last - first);
    std::printf("  after the loop                   %8.1f MiB   heap in use %6.1f MiB\n", MiB(last),
                HeapMiB());
    std::printf("  growth                           %+8.2f MiB   heap %+6.2f MiB   target within "
                "%.0f MiB: %s\n",
                growth, HeapMiB() - firstHeap, kTargetMiB, growth <= kTargetMiB ? "ok" : "MISSED");
    return 0;
}
