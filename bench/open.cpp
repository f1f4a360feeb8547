// Each screen from the call that opens it to its first painted frame, on a real (virtual) X screen:
// the program starts as main() starts it, and a screen counts as open once a frame painted after
// the call has been handed to the X server (a zero timer queued from that paint runs after the
// flush).
//
//   bench_open            once everything is prepared after start-up: every entry of the main
//                         menu and the help button, twice; the pop-up after pair 10, the refusal
//                         notice, and each questionnaire's result step
//   bench_open --early N  entry N (from 0 at the top; one past the last, the help button) reached
//   at the first
//                         moment after the main screen's first frame, before anything is prepared
//
// Prints one "case screen ms" line each.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Drive.h"
#include "app/Application.h"
#include "core/Questionnaires.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/Text.h"

using namespace drive;

namespace {

// Which window a frame is awaited of.
using WindowMatch = std::function<bool(const QWidget*)>;

WindowMatch Named(const QString& name) {
    return [name](const QWidget* window) { return window->objectName() == name; };
}

// Calls `painted` once a frame of the window `window` matches has been painted and flushed.
class FrameWatch : public QObject {
public:
    FrameWatch(WindowMatch window, std::function<void(QWidget*)> painted)
        : window_(std::move(window)), painted_(std::move(painted)) {
        qApp->installEventFilter(this);
    }
    FrameWatch(const QString& window, std::function<void(QWidget*)> painted)
        : FrameWatch(Named(window), std::move(painted)) {}
    ~FrameWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || queued_ || !watched->isWidgetType())
            return false;
        QWidget* top = static_cast<QWidget*>(watched)->window();
        if (!window_(top))
            return false;
        queued_ = true;
        QTimer::singleShot(0, top, [this, top] { painted_(top); });
        return false;
    }

private:
    WindowMatch window_;
    std::function<void(QWidget*)> painted_;
    bool queued_ = false;
};

// Ms from calling `open` to the first frame of `window` after it, or -1 after 5 s. `open` may
// show a modal window and return only once it has closed: the window is closed from its frame.
// `seen`: the name of the window whose frame it was.
double TimeToFrame(const WindowMatch& window, const std::function<void()>& open, bool close = true,
                   QString* seen = nullptr) {
    double ms = -1;
    const auto start = Clock::now();
    {
        FrameWatch watch(window, [&](QWidget* top) {
            ms = SecondsSince(start) * 1000;
            if (seen)
                *seen = top->objectName();
            if (close && top->isModal())
                static_cast<QDialog*>(top)->done(QDialog::Rejected);
        });
        open();
        QElapsedTimer waited;
        waited.start();
        while (ms < 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return ms;
}

double TimeToFrame(const QString& window, const std::function<void()>& open, bool close = true) {
    return TimeToFrame(Named(window), open, close);
}

// A quiet moment: whatever the last step left to do is done.
void Quiet(int ms = 100) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Print(const char* which, const QString& screen, double ms) {
    std::printf("%s %s %.2f\n", which, qPrintable(screen), ms);
    std::fflush(stdout);
}

// The entries of the main menu: one per questionnaire from the top, then the help button.
const int kHelpEntry = static_cast<int>(kQuestionnaires.size());

// Whether `window` is what an entry of the main menu opens: its questionnaire's screen, or the
// reference screen.
WindowMatch EntryScreen(int entry) {
    return [entry](const QWidget* window) {
        const auto* screen = qobject_cast<const Screen*>(window);
        if (!screen)
            return false;
        if (entry == kHelpEntry)
            return qobject_cast<const ReferenceScreen*>(screen) != nullptr;
        return screen->questionnaire() == kQuestionnaires.at(static_cast<size_t>(entry));
    };
}

// Opens an entry and prints the time to its screen's first frame.
void TimeEntry(const char* which, ScreenSet& set, int entry);

void OpenEntry(ScreenSet& set, int entry) {
    if (entry == kHelpEntry)
        set.mainMenu()->BitBtn1Click();
    else
        set.mainMenu()->OpenEntry(entry);
}

void TimeEntry(const char* which, ScreenSet& set, int entry) {
    QString seen;
    const double ms = TimeToFrame(
        EntryScreen(entry), [&] { OpenEntry(set, entry); }, true, &seen);
    Print(which, seen, ms);
}

void Prepared(ScreenSet& set) {
    for (const char* round : {"first", "again"}) {
        for (int entry = 0; entry <= kHelpEntry; ++entry) {
            TimeEntry(round, set, entry);
            Quiet();
        }
    }
    // The pop-up opened by pair 10, closed by its own step.
    set.screenAs<ValuePairsScreen>(kHowAreYou)->centreOnScreen();
    Open(set, set.screenAs<ValuePairsScreen>(kHowAreYou));
    PressPairsUpTo(set, kPairsPerPanel - 1);
    Quiet();
    const int pair = set.screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair();
    double popup = -1;
    {
        const auto start = Clock::now();
        FrameWatch watch(QStringLiteral("TForm9"), [&](QWidget*) {
            popup = SecondsSince(start) * 1000;
            FinishStep(set.freeChoice());
        });
        PairButtonOf(set.screenAs<ValuePairsScreen>(kHowAreYou), pair)->click();
    }
    Print("popup", QStringLiteral("TForm9"), popup);
    Quiet();
    // The refusal notice over an unrated page.
    set.screenAs<ValuePairsScreen>(kHowAreYou)->hide();
    set.screenAs<RatingScreen>(kSpheresOfWork)->centreOnScreen();
    Open(set, set.screenAs<RatingScreen>(kSpheresOfWork));
    Quiet();
    Print("notice", QStringLiteral("TForm10"), TimeToFrame(QStringLiteral("TForm10"), [&] {
              PageButton(set.screenAs<RatingScreen>(kSpheresOfWork), 1)->click();
          }));
    Quiet();
    set.screenAs<RatingScreen>(kSpheresOfWork)->hide();
    // Each questionnaire's result step, from the press that ends it to the result on the screen.
    for (RatingScreen* screen : RatingScreens(set)) {
        screen->centreOnScreen();
        Open(set, screen);
        FillAllButLastPage(screen);
        Quiet();
        QPushButton* last = PageButton(screen, screen->sheet().currentPage());
        Print("result", screen->objectName(),
              TimeToFrame(
                  screen->objectName(), [last] { last->click(); }, false));
        Quiet();
        screen->hide();
    }
    set.screenAs<DeedsScreen>(kNowAndLater)->centreOnScreen();
    Open(set, set.screenAs<DeedsScreen>(kNowAndLater));
    ChooseDeeds(set.screenAs<DeedsScreen>(kNowAndLater), kDeedPairCount - 1);
    Quiet();
    Print("result", QStringLiteral("TForm5"),
          TimeToFrame(
              QStringLiteral("TForm5"),
              [&] { CardOnShow(set.screenAs<DeedsScreen>(kNowAndLater))->click(); }, false));
    set.screenAs<DeedsScreen>(kNowAndLater)->hide();
    set.screenAs<ValuePairsScreen>(kHowAreYou)->centreOnScreen();
    Open(set, set.screenAs<ValuePairsScreen>(kHowAreYou));
    PressPairsUpTo(set, kPairCount - 1);
    Quiet();
    // The last pair opens the pop-up's last step, whose end shows the result table.
    double result = -1;
    Clock::time_point start;
    std::unique_ptr<FrameWatch> watch;
    AnswerWhenModal(set.freeChoice(), [&] {
        QList<QPushButton*> picks;
        for (QPushButton* b : set.freeChoice()->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->isEnabled() && b->text() == QStringLiteral("Выбрать"))
                picks << b;
        }
        for (qsizetype i = 0; i + 1 < picks.size(); ++i)
            picks[i]->click();
        start = Clock::now();
        watch = std::make_unique<FrameWatch>(QStringLiteral("TForm2"), [&](QWidget*) {
            if (result < 0)
                result = SecondsSince(start) * 1000;
        });
        if (!picks.isEmpty())
            picks.back()->click();
    });
    PairButtonOf(set.screenAs<ValuePairsScreen>(kHowAreYou),
                 set.screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair())
        ->click();
    QElapsedTimer waited;
    waited.start();
    while (result < 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Print("result", QStringLiteral("TForm2"), result);
}

} // namespace

int main(int argc, char** argv) {
    const bool early = argc == 3 && std::strcmp(argv[1], "--early") == 0;
    const int entry = early ? std::atoi(argv[2]) : -1;
    if ((argc != 1 && !early) || (early && (entry < 0 || entry > kHelpEntry))) {
        std::fprintf(stderr, "usage: %s [--early ENTRY]\n", argv[0]);
        return 2;
    }
    // As main() starts the program.
    PrepareTypeFace();
    StartDecodingBackground(MainScreenBackgroundPart());
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetUpApplication(app);
    ScreenSet set;
    bool shown = false;
    QObject::connect(set.mainMenu(), &MainMenu::firstFrameShown, [&] {
        shown = true;
        if (early) // in the very moment the main screen is out, before any idle moment
            TimeEntry("early", set, entry);
    });
    set.mainMenu()->show();
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (early)
        return 0;
    // Everything prepared, and a quiet moment after it.
    while (!set.complete() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Quiet(500);
    Prepared(set);
    return 0;
}
