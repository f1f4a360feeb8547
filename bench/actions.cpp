// In-process figures (offscreen): building the ten screens, each user action on its own, one full
// render of each window, and the two snapshot pictures; then every action as a ratio to one render
// of the window it happens in.
//
// Each action is timed alone (manual time around the handler), on a screen that is on show and
// settled; the state it needs is built untimed, from a fresh ScreenSet where an action can happen
// only once per run. The repaint an action asks for is left to the event loop, outside the timing,
// as it is in the program.
//
//   bench_actions [--census] [Google Benchmark flags]
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Drive.h"
#include "FloorWidgets.h"
#include "Report.h"
#include "app/Application.h"
#include "output/JpegWriter.h"
#include "output/Snapshot.h"
#include "ui/Fonts.h"
#include "ui/JpegReader.h"

using namespace drive;

namespace {

// Times the window paints that run inside an action: those a modal window's own event loop
// delivers (its first frame, and the repaints already owed to the window below).
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Only the outermost paint event is timed: while depth_ is above zero, nested events go
    // straight through, because their time already falls inside the outer measurement and would be
    // counted twice. UpdateRequest and Expose are the events taken as window paints; everything
    // else passes untimed.
    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (depth_ > 0 || (type != QEvent::UpdateRequest && type != QEvent::Expose))
            return QApplication::notify(receiver, event);
        ++depth_;
        const auto start = Clock::now();
        const bool done = QApplication::notify(receiver, event);
        paintSeconds_ += SecondsSince(start);
        --depth_;
        return done;
    }

    // Static, so that PaintClock can read the total without a pointer to the application object.
    static double paintSeconds() { return paintSeconds_; }

private:
    // A running total in seconds, never reset; readers take the difference between two readings.
    static inline double paintSeconds_ = 0;
    int depth_ = 0;
};

// Seconds of window paint within the timed part of one iteration.
class PaintClock {
public:
    // Construct this right before the timed part and call seconds() before the next Settle(), or
    // paints delivered outside the timing are included in the difference.
    PaintClock() : start_(BenchApplication::paintSeconds()) {}
    double seconds() const { return BenchApplication::paintSeconds() - start_; }

private:
    double start_;
};

// Reports the paints inside the timed part as a counter ("paint", µs per iteration), so that the
// handler's own work is the time less that.
void ReportPaint(benchmark::State& state, double seconds) {
    // The caller passes the sum over the whole run, and kAvgIterations divides it by the iteration
    // count: 0.004 s over 200 iterations becomes 4000 µs, reported as 20. PrintRatios relies on
    // the unit being microseconds when it takes this counter off a time.
    state.counters["paint_us"] =
        benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
}

// Settling here keeps the events left over from construction out of whatever the caller times
// next.
std::unique_ptr<ScreenSet> NewSet() {
    auto set = std::make_unique<ScreenSet>();
    Settle();
    return set;
}

// Leaves the caller's pointer null. A pointer that is already null is fine too, which lets the
// benchmarks that renew their set call this on the first round, before any set exists.
void Drop(std::unique_ptr<ScreenSet>& set) {
    set.reset();
    Settle();
}

// --- start-up --------------------------------------------------------------------------------

void BuildScreens(benchmark::State& state) {
    // Every benchmark here runs on manual time: only what is passed to SetIterationTime counts, so
    // the clean-up after that call costs nothing in the figures.
    for (auto _ : state) {
        const auto start = Clock::now();
        auto set = std::make_unique<ScreenSet>();
        // The constructor alone gives the main screen; this call adds the others, and both belong
        // to the figure.
        set->makeAll();
        state.SetIterationTime(SecondsSince(start));
        Drop(set);
    }
}

// The same number of widgets of the same kinds, without the program (see floor.cpp).
void BuildFloorWidgets(benchmark::State& state) {
    // Made once outside the loop, so that creating the font is not charged to the widgets.
    const QFont font = TypeFace(19);
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = std::make_unique<QMainWindow>();
        floor_widgets::BuildFloor(*window, font);
        state.SetIterationTime(SecondsSince(start));
        window.reset();
        Settle();
    }
}

// The background as the program decodes it: the main screen's part before the first frame, and
// the whole picture when another screen first draws it.
void DecodeBackground(benchmark::State& state, QRect part) {
    // Fetched once before the loop, which leaves only the decoding and the conversion to a pixmap
    // in the timed part. A null `part` asks for the whole picture.
    const QByteArray file =
        QResource(QStringLiteral(":/pictures/background.jpg")).uncompressedData();
    for (auto _ : state) {
        const auto start = Clock::now();
        const QPixmap picture = QPixmap::fromImage(DecodeJpeg(file, part).pixels);
        state.SetIterationTime(SecondsSince(start));
        benchmark::DoNotOptimize(picture);
    }
}

// --- one render of each window -----------------------------------------------------------------

using PickWindow = std::function<QWidget*(ScreenSet&)>;

// The object names of the windows, as the first screen set made them: the main screen's, those
// of the table's screens by row, and the rating questionnaires' in the order of making.
struct WindowNames {
    // Positions matter as much as the names: an index into `rows` is also the argument of
    // screenAt(), and an index into `ratings` is the position in RatingScreens(). Register() uses
    // the same index for the name and for finding the window.
    std::string main;
    std::vector<std::string> rows;
    std::vector<std::string> ratings;
};

// Copies the names into std::string, so the result stays valid after main() drops the set it was
// read from.
WindowNames NamesOf(ScreenSet& set) {
    WindowNames names{set.mainMenu()->objectName().toStdString(), {}, {}};
    for (std::size_t row = 0; row < ScreenRows().size(); ++row)
        names.rows.push_back(set.screenAt(row)->objectName().toStdString());
    for (RatingScreen* screen : RatingScreens(set))
        names.ratings.push_back(screen->objectName().toStdString());
    return names;
}

// Takes a function rather than a widget because the windows belong to the set created here; a
// pointer taken from an earlier set would dangle.
void Render(benchmark::State& state, const PickWindow& pick) {
    auto set = NewSet();
    QWidget* window = pick(*set);
    if (window == set->mainMenu())
        window->show();
    else
        Open(*set, window);
    window->grab(); // the first render fills the glyph caches
    for (auto _ : state) {
        const auto start = Clock::now();
        QPixmap picture = window->grab();
        state.SetIterationTime(SecondsSince(start));
        benchmark::DoNotOptimize(picture);
    }
    window->hide();
    Drop(set);
}

// --- "Перекрёсток" -----------------------------------------------------------------------------

void RateStatement(benchmark::State& state) {
    auto set = NewSet();
    Open(*set, set->screenAs<RatingScreen>(kSpheresOfWork));
    // Every press changes a rating: twelve statements of the first page, a new option each round.
    std::array<std::array<QRadioButton*, 6>, 12> options{};
    // All 72 buttons are looked up beforehand, to keep the search out of the timing. Statements
    // count from 1 and options from 0, hence the n - 1 in the array index.
    for (int n = 1; n <= 12; ++n) {
        for (int o = 0; o < 6; ++o)
            options[static_cast<size_t>(n - 1)][static_cast<size_t>(o)] =
                Option(set->screenAs<RatingScreen>(kSpheresOfWork), n, o);
    }
    int64_t i = 0;
    for (auto _ : state) {
        // The statement moves on every round and the option every twelve: i = 0 to 11 press option
        // 0 of each statement, i = 12 returns to the first statement with option 1. At i = 72
        // option 0 comes round again, when the statement holds option 5, so the press is still a
        // change.
        QRadioButton* radio = options[static_cast<size_t>(i % 12)][static_cast<size_t>(i / 12 % 6)];
        ++i;
        const auto start = Clock::now();
        radio->click();
        state.SetIterationTime(SecondsSince(start));
        Settle();
    }
    Drop(set);
}

void LeaveCompletePage(benchmark::State& state) {
    std::unique_ptr<ScreenSet> set;
    // Pages count from 1, so the number of pages is also the number of the last page.
    const int last = static_cast<int>(SpheresOfWork().pages.size());
    for (auto _ : state) {
        // The set is renewed on reaching the last page, whose button is never timed here because
        // it leads to the result, which RatingResult measures. With five pages, for example, one
        // set would serve four iterations.
        if (!set || set->screenAs<RatingScreen>(kSpheresOfWork)->sheet().currentPage() == last) {
            Drop(set);
            set = NewSet();
            Open(*set, set->screenAs<RatingScreen>(kSpheresOfWork));
        }
        // Untimed preparation: the press below only leaves the page if all its statements are
        // rated.
        RateCurrentPage(set->screenAs<RatingScreen>(kSpheresOfWork));
        QPushButton* button =
            PageButton(set->screenAs<RatingScreen>(kSpheresOfWork),
                       set->screenAs<RatingScreen>(kSpheresOfWork)->sheet().currentPage());
        const auto start = Clock::now();
        button->click();
        state.SetIterationTime(SecondsSince(start));
        Settle();
    }
    Drop(set);
}

// The page is never rated, so each press is refused and the screen stays where it is; one set
// therefore serves the whole run.
void LeaveIncompletePage(benchmark::State& state) {
    auto set = NewSet();
    Open(*set, set->screenAs<RatingScreen>(kSpheresOfWork));
    QPushButton* button = PageButton(set->screenAs<RatingScreen>(kSpheresOfWork), 1);
    auto* back = Find<QPushButton>(set->refusal(), QStringLiteral("Button1"));
    double paint = 0;
    for (auto _ : state) {
        // Queued before the press because click() returns only after the notice closes: the timer
        // fires inside the notice's own event loop and presses its button. Nothing between here
        // and the press may run the event loop, or this click is spent before the notice opens.
        QTimer::singleShot(0, back, [back] { back->click(); });
        const PaintClock paints;
        const auto start = Clock::now();
        button->click();
        state.SetIterationTime(SecondsSince(start));
        // Read before Settle(), which can deliver paints that are not part of the timed press.
        paint += paints.seconds();
        Settle();
        // The Collector leaves out runs marked with an error, so the ratio then prints as not run
        // instead of showing a misleading time.
        if (set->refusal()->isVisible())
            state.SkipWithError("the notice stayed open");
    }
    ReportPaint(state, paint);
    Drop(set);
}

// Each iteration needs a new set, since a questionnaire reaches its result only once. `which` is a
// position in RatingScreens(), and at() throws if it is out of range.
void RatingResult(benchmark::State& state, int which) {
    for (auto _ : state) {
        auto set = NewSet();
        RatingScreen* screen = RatingScreens(*set).at(static_cast<size_t>(which));
        Open(*set, screen);
        // Has to leave the screen one press short of its result; the resultShown() check below
        // catches the case where it does not.
        FillAllButLastPage(screen);
        QPushButton* button = PageButton(screen, screen->sheet().currentPage());
        const auto start = Clock::now();
        button->click();
        state.SetIterationTime(SecondsSince(start));
        Settle();
        if (!screen->sheet().resultShown())
            state.SkipWithError("the result did not show");
        Drop(set);
    }
}

// --- "Как поживаешь?" ----------------------------------------------------------------------------

void PairPress(benchmark::State& state) {
    std::unique_ptr<ScreenSet> set;
    for (auto _ : state) {
        // Pairs followed by the pop-up are pressed untimed, as PairHandOver and Pick cover them.
        // This loop has to come before the renewal test, because it can stop at the last pair,
        // which that test then catches, so the last pair is never timed either.
        while (
            set &&
            PopupFollows(set->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair()) &&
            set->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair() != kPairCount)
            PressNextPair(*set);
        if (!set ||
            set->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair() == kPairCount) {
            Drop(set);
            set = NewSet();
            Open(*set, set->screenAs<ValuePairsScreen>(kHowAreYou));
        }
        QPushButton* button =
            PairButtonOf(set->screenAs<ValuePairsScreen>(kHowAreYou),
                         set->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair());
        const auto start = Clock::now();
        button->click();
        state.SetIterationTime(SecondsSince(start));
        Settle();
    }
    Drop(set);
}

void PairHandOver(benchmark::State& state) {
    double paint = 0;
    for (auto _ : state) {
        auto set = NewSet();
        Open(*set, set->screenAs<ValuePairsScreen>(kHowAreYou));
        // Stops one pair short of a full panel, so that the timed press is the one that opens the
        // pop-up.
        PressPairsUpTo(*set, kPairsPerPanel - 1);
        QPushButton* button =
            PairButtonOf(set->screenAs<ValuePairsScreen>(kHowAreYou), kPairsPerPanel);
        // Has to be arranged before the press: click() blocks in the pop-up's modal loop until
        // this answer finishes the step. The measured time therefore covers opening, answering and
        // closing.
        AnswerWhenModal(set->freeChoice(), [popup = set->freeChoice()] { FinishStep(popup); });
        const PaintClock paints;
        const auto start = Clock::now();
        button->click();
        state.SetIterationTime(SecondsSince(start));
        paint += paints.seconds();
        Settle();
        // Step 2 being current shows that the first step was really completed and the pop-up not
        // merely closed.
        if (set->freeChoice()->isVisible() || set->freeChoice()->freeChoice().currentStep() != 2)
            state.SkipWithError("the pop-up did not finish its step");
        Drop(set);
    }
    ReportPaint(state, paint);
}

// The first "Выбрать" of a step, pressed inside the pop-up's own modal loop; the second one then
// ends the step untimed.
void Pick(benchmark::State& state) {
    std::unique_ptr<ScreenSet> set;
    for (auto _ : state) {
        // One set serves four steps before it is replaced, so the 20 registered iterations use
        // five sets.
        if (!set || set->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered() >=
                        4 * kPairsPerPanel) {
            Drop(set);
            set = NewSet();
            Open(*set, set->screenAs<ValuePairsScreen>(kHowAreYou));
        }
        // The next pair that ends a panel. With ten pairs to a panel, 0 answered gives (0 + 1) *
        // 10 = 10, and 10 answered gives (1 + 1) * 10 = 20. Dividing the pair by the panel size
        // then gives the step, so pair 20 belongs to step 2.
        const int pair =
            (set->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered() / kPairsPerPanel +
             1) *
            kPairsPerPanel;
        PressPairsUpTo(*set, pair - 1);
        const FreeChoiceStep& step = Step(pair / kPairsPerPanel);
        FreeChoicePopup* popup = set->freeChoice();
        // Both buttons are found before the pop-up opens, which keeps the search out of the timed
        // click.
        auto* left = Find<QPushButton>(
            popup, QStringLiteral("BitBtn%1").arg(PickControlNumber(step.number, PickSide::Left)));
        auto* right = Find<QPushButton>(
            popup, QStringLiteral("BitBtn%1").arg(PickControlNumber(step.number, PickSide::Right)));
        // Negative means that the handler below never ran. The handler writes here by reference,
        // which works because the press that opens the pop-up returns only after the modal loop
        // has ended.
        double seconds = -1;
        AnswerWhenModal(popup, [&] {
            const auto start = Clock::now();
            left->click();
            seconds = SecondsSince(start);
            right->click();
        });
        PairButtonOf(set->screenAs<ValuePairsScreen>(kHowAreYou), pair)->click();
        Settle();
        if (seconds < 0) {
            state.SkipWithError("the pop-up did not show");
            // SkipWithError does not leave the loop by itself, and there is no valid time to pass
            // on.
            break;
        }
        state.SetIterationTime(seconds);
    }
    Drop(set);
}

// --- "Сейчас и потом" ----------------------------------------------------------------------------

void CardClick(benchmark::State& state) {
    std::unique_ptr<ScreenSet> set;
    for (auto _ : state) {
        // Renewed with one pair still to choose, because the last choice brings up the result,
        // which DeedResult times.
        if (!set ||
            set->screenAs<DeedsScreen>(kNowAndLater)->sheet().ChoiceCount() == kDeedPairCount - 1) {
            Drop(set);
            set = NewSet();
            Open(*set, set->screenAs<DeedsScreen>(kNowAndLater));
        }
        // The side alternates with the number of choices made: 0 takes Now, 1 takes Later, 2 takes
        // Now again, so both kinds of card contribute to the average.
        DeedCard* card = CardOnShow(
            set->screenAs<DeedsScreen>(kNowAndLater),
            set->screenAs<DeedsScreen>(kNowAndLater)->sheet().ChoiceCount() % 2 ? DeedSide::Later
                                                                                : DeedSide::Now);
        const auto start = Clock::now();
        card->click();
        state.SetIterationTime(SecondsSince(start));
        Settle();
    }
    Drop(set);
}

void DeedResult(benchmark::State& state) {
    for (auto _ : state) {
        auto set = NewSet();
        Open(*set, set->screenAs<DeedsScreen>(kNowAndLater));
        // Everything but the last choice is made untimed; the single click measured below
        // completes the sheet.
        ChooseDeeds(set->screenAs<DeedsScreen>(kNowAndLater), kDeedPairCount - 1);
        DeedCard* card = CardOnShow(set->screenAs<DeedsScreen>(kNowAndLater));
        const auto start = Clock::now();
        card->click();
        state.SetIterationTime(SecondsSince(start));
        Settle();
        if (!set->screenAs<DeedsScreen>(kNowAndLater)->sheet().finished())
            state.SkipWithError("the result did not show");
        Drop(set);
    }
}

// --- the snapshot pictures -----------------------------------------------------------------------

// Render + BMP write of SpheresOfWorkScreen's result, through the snapshot module.
void ClientAreaBmp(benchmark::State& state) {
    auto set = NewSet();
    Open(*set, set->screenAs<RatingScreen>(kSpheresOfWork));
    // The result is brought up once and stays on show, so each iteration grabs the same picture
    // and writes it to the same path.
    FinishRating(set->screenAs<RatingScreen>(kSpheresOfWork));
    // Deletes the folder and the picture in it when the function returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.bmp"));
    for (auto _ : state) {
        QString error;
        const auto start = Clock::now();
        const bool written =
            WriteBmp(GrabClientArea(set->screenAs<RatingScreen>(kSpheresOfWork)), path, &error);
        state.SetIterationTime(SecondsSince(start));
        if (!written)
            state.SkipWithError(qPrintable(error));
    }
    Drop(set);
}

// The whole-screen picture of "Как поживаешь?": the result window centred on a black 1920 × 1200
// screen, as a bare X server shows it, encoded with the program's own libjpeg settings.
QImage WholeScreenPicture() {
    // The set is needed only until the window has been grabbed; the returned image holds its own
    // pixels.
    auto set = NewSet();
    Open(*set, set->screenAs<ValuePairsScreen>(kHowAreYou));
    PressPairsUpTo(*set, kPairCount);
    QImage screen(1920, 1200, QImage::Format_RGB32);
    screen.fill(Qt::black);
    const QImage window = GrabClientArea(set->screenAs<ValuePairsScreen>(kHowAreYou));
    // The temporary painter ends with this statement, so nothing is still painting on the image
    // when it is returned. A window 1000 pixels wide would start at x = (1920 - 1000) / 2 = 460.
    QPainter(&screen).drawImage((screen.width() - window.width()) / 2,
                                (screen.height() - window.height()) / 2, window);
    Drop(set);
    return screen;
}

void WholeScreenJpegEncode(benchmark::State& state) {
    // Composed once, before the loop, so that only the encoding is timed. The output array is new
    // in each round, so no iteration benefits from memory the previous one allocated for it.
    const QImage picture = WholeScreenPicture();
    for (auto _ : state) {
        QByteArray file;
        QString error;
        const auto start = Clock::now();
        const bool encoded = EncodeJpeg(picture, 100, &file, &error);
        state.SetIterationTime(SecondsSince(start));
        if (!encoded)
            state.SkipWithError(qPrintable(error));
    }
}

void PrintCensus() {
    ScreenSet set;
    // Without this, screens that have not been made yet would be missing from the count.
    set.makeAll();
    std::map<std::string, int> kinds;
    // The search is recursive but starts below the main window, so it finds only the widgets that
    // descend from it.
    const QList<QWidget*> all = set.mainMenu()->findChildren<QWidget*>();
    for (QWidget* w : all)
        ++kinds[w->metaObject()->className()];
    // The 1 added is the main window itself, which findChildren does not return. The lines per
    // kind leave it out, so they add up to one less than this total.
    std::printf("program widgets: %lld\n", static_cast<long long>(all.size()) + 1);
    for (const auto& [kind, count] : kinds)
        std::printf("  %-20s %d\n", kind.c_str(), count);
}

void Register(const WindowNames& names) {
    // The iteration count is fixed, so the library does not choose its own and the set renewals
    // fall at the same places in each run. The library adds suffixes for these settings to the
    // full name, but the Collector files results under the plain name given here, which is what
    // the ratio tables look up.
    auto add = [](const std::string& name, auto&& fn, int iterations) {
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(iterations);
    };
    add("BuildScreens", BuildScreens, 10);
    add("BuildFloorWidgets", BuildFloorWidgets, 10);
    add(
        "DecodeBackground/MainScreenPart",
        [](benchmark::State& s) { DecodeBackground(s, QRect(480, 89, 1186, 831)); }, 20);
    add(
        "DecodeBackground/Whole", [](benchmark::State& s) { DecodeBackground(s, QRect()); }, 20);
    add(
        "Render/" + names.main,
        [](benchmark::State& s) {
            Render(s, [](ScreenSet& set) -> QWidget* { return set.mainMenu(); });
        },
        50);
    // The lambda copies `row`, because the benchmarks run long after this loop has ended. The same
    // goes for `i` in the loop over the ratings.
    for (std::size_t row = 0; row < names.rows.size(); ++row)
        add(
            "Render/" + names.rows[row],
            [row](benchmark::State& s) {
                Render(s, [row](ScreenSet& set) -> QWidget* { return set.screenAt(row); });
            },
            50);
    add("RateStatement", RateStatement, 2000);
    add("LeaveCompletePage", LeaveCompletePage, 45);
    add("LeaveIncompletePage", LeaveIncompletePage, 200);
    for (std::size_t i = 0; i < names.ratings.size(); ++i)
        add(
            "ResultStep/" + names.ratings[i],
            [i](benchmark::State& s) { RatingResult(s, static_cast<int>(i)); }, 10);
    add("PairPress", PairPress, 72);
    add("PairHandOver", PairHandOver, 10);
    add("Pick", Pick, 20);
    add("CardClick", CardClick, 58);
    add("DeedResult", DeedResult, 10);
    add("ClientAreaBmp", ClientAreaBmp, 30);
    add("WholeScreenJpegEncode", WholeScreenJpegEncode, 20);
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietOffscreen();
    // The first time through, as the program's own start-up goes: what each step costs cold.
    const auto processStart = Clock::now();
    // Qt is told of the program name only, so it neither interprets nor removes the benchmark
    // flags; the real argc is kept for benchmark::Initialize. QApplication holds a reference to
    // this variable, which must therefore outlive `app`.
    int qtArgc = 1;
    BenchApplication app(qtArgc, argv);
    const double application = SecondsSince(processStart);
    auto start = Clock::now();
    SetUpApplication(app);
    const double setUp = SecondsSince(start);
    // Recognised only as the first argument.
    const bool census = argc > 1 && std::strcmp(argv[1], "--census") == 0;
    start = Clock::now();
    auto first = std::make_unique<ScreenSet>();
    const double mainScreen = SecondsSince(start);
    // Shown between two measurements, so the cost of showing is in neither figure.
    first->mainMenu()->show();
    start = Clock::now();
    first->mainMenu()->grab();
    const double render = SecondsSince(start);
    start = Clock::now();
    // Comes after the first render on purpose: in this order the render is that of the main screen
    // alone, and this figure holds only the remaining screens.
    first->makeAll();
    const double later = SecondsSince(start);
    // Read after makeAll(), while the set still exists, since the benchmark names are built from
    // these object names.
    const WindowNames names = NamesOf(*first);
    Drop(first);
    std::printf("Cold start-up in this process (once each, ms): QApplication %.1f, "
                "SetUpApplication %.1f, the main screen %.1f, "
                "first render of MainMenu %.1f (the main screen's part of the background decoded), "
                "then the nine other screens %.1f\n\n",
                application * 1e3, setUp * 1e3, mainScreen * 1e3, render * 1e3, later * 1e3);
    if (census) {
        PrintCensus();
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    Register(names);
    // Prints the usual console table while it gathers the times, and has to live until both ratio
    // tables are printed.
    report::Collector times;
    benchmark::RunSpecifiedBenchmarks(&times);

    // The benchmark names must match the registered ones exactly, including the window's object
    // name after "Render/". A name without a result, also when a filter flag excluded it, prints
    // as not run and does not count as missed. With a target of 0.1, an action of 1500 µs against
    // a render of 10000 µs gives 0.15 and misses; if 800 µs of it were paints, the row with
    // "paint_us" gives 0.07 and holds.
    std::vector<report::Ratio> actions = {
        {"rate one statement (SpheresOfWorkScreen)", "RateStatement", "Render/TForm3", 0.1},
        {"leave a complete page (SpheresOfWorkScreen)", "LeaveCompletePage", "Render/TForm3", 0.1},
        {"leave an incomplete page (notice RefusalNotice)", "LeaveIncompletePage", "Render/TForm3",
         0.1},
        {"  the same, less the paints in its modal loop", "LeaveIncompletePage", "Render/TForm3",
         0.1, "paint_us"},
        {"pair press (ValuePairsScreen)", "PairPress", "Render/TForm2", 0.1},
        {"pair 10 with panel hand-over (ValuePairsScreen+9)", "PairHandOver", "Render/TForm2", 0.1},
        {"  the same, less the paints in its modal loop", "PairHandOver", "Render/TForm2", 0.1,
         "paint_us"},
        {"pick (FreeChoicePopup)", "Pick", "Render/TForm9", 0.1},
        {"card click (DeedsScreen)", "CardClick", "Render/TForm5", 0.1},
    };
    // Works only if each rating screen is also one of the table's rows, because that is where its
    // "Render/" benchmark is registered.
    for (const std::string& rating : names.ratings)
        actions.push_back(
            {"result step " + rating, "ResultStep/" + rating, "Render/" + rating, 0.5});
    actions.push_back({"result step TForm5", "DeedResult", "Render/TForm5", 0.5});
    const int missed = report::PrintRatios(
        times, "Each action against one render (QWidget::grab) of its window:", actions);
    // The returned count is not needed: a row with target 0 cannot miss.
    report::PrintRatios(
        times, "Start-up and pictures, for reference (no target):",
        {
            {"build the ten screens / render TForm1", "BuildScreens", "Render/TForm1", 0},
            {"build the ten screens / the floor's widgets", "BuildScreens", "BuildFloorWidgets", 0},
            {"decode background part / the ten screens", "DecodeBackground/MainScreenPart",
             "BuildScreens", 0},
            {"decode whole background / the ten screens", "DecodeBackground/Whole", "BuildScreens",
             0},
            {"client-area BMP SpheresOfWorkScreen / render TForm3", "ClientAreaBmp",
             "Render/TForm3", 0},
            {"1920×1200 JPEG encode / render TForm2", "WholeScreenJpegEncode", "Render/TForm2", 0},
        });
    // The exit status is 0 whatever this count is, so a script has to read it from the output.
    std::printf("\nIn-process targets missed: %d\n", missed);
    benchmark::Shutdown();
    return 0;
}
