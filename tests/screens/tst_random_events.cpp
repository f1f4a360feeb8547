// Random events on whatever the current screen shows: clicks, double clicks, keys, close boxes,
// reopening from the main menu, with every modal window answered as it comes. After each run the
// visible state must agree with the models, and no control removed for good may come back.
//
// Seeded: TEST_SEED=<seed> replays a failed sequence (the seed is printed at the start and in
// every failure); TEST_RUNS=<n> sets the number of runs.
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedCard.h"
#include "deeds/DeedsScreen.h"
#include "deeds/Gauge.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "output/Snapshot.h"
#include "rating/RefusalNotice.h"
#include "ui/ResultGrid.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// Used when TEST_RUNS is unset, is not a number or is not positive. With 100 runs to a screen set,
// the 1000 default runs are split over ten sets.
constexpr int kDefaultRuns = 1000;
// A fresh screen set every this many runs; in between, each run goes on where the last one left
// off, across closings and reopenings.
constexpr int kRunsPerSet = 100;
// Both ends are included: startRun() draws 20 plus a number from 0 to 16, so a run has 20 to 36
// events.
constexpr int kMinEvents = 20;
constexpr int kMaxEvents = 36;
// An upper bound. step() ends the batch sooner when an event opens or closes a window, so a run of
// 20 events takes at least five ticks.
constexpr int kEventsPerTick = 4;

// Only a failed conversion falls back to the system's random source. TEST_SEED=0 converts, so it
// is a seed like other numbers.
quint64 SeedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("TEST_SEED").toULongLong(&ok);
    return ok ? seed : QRandomGenerator::system()->generate64();
}

// Zero and negative counts are turned away along with text, since the test's loop would then play
// nothing and still pass.
int RunsFromEnvironment() {
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("TEST_RUNS", &ok);
    return ok && runs > 0 ? runs : kDefaultRuns;
}

// Names a control for the trail of last events as window/name:class. A QPushButton called BitBtn5
// in the window TForm2 reads "TForm2/BitBtn5:QPushButton". A button without an object name is
// given by its caption in quotes, and a null pointer reads "nothing".
QString Describe(const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    QString name = w->objectName();
    if (name.isEmpty())
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            name = QStringLiteral("\"%1\"").arg(b->text());
    // The number tells apart controls that would otherwise read alike: one whose "statement"
    // property is 12 gets "@12" after its name.
    if (const QVariant n = w->property("statement"); n.isValid())
        name += QStringLiteral("@%1").arg(n.toInt());
    return w->window()->objectName() + QLatin1Char('/') + name + QLatin1Char(':') +
           QString::fromLatin1(w->metaObject()->className());
}

// What the "Как поживаешь?" screens must show, worked out from the presses and picks as they
// happen, on the rules alone.
struct ValueMirror {
    // Handed to both sequence.Press() and choice.Pick(), so pairs and free choices count into the
    // same tallies.
    ValueRunState run;
    PairSequence sequence;
    FreeChoice choice;
    // The table as the last pick leaves it: later openings set the tallies back, not the table.
    std::array<ResultRow, kValueCount> result{};
};

// Plays the random events from inside the event loop. A zero timer calls tick(), which sends a few
// events to the top window through step() and randomEvent(). A click may open a modal window whose
// exec() blocks that tick; later ticks then run nested inside it and go on with the same run. When
// a run's events are used up, step() answers what is still open, one window per tick, and check()
// compares the screens with their models and with the mirror. The first failure is kept, and
// unwind() then closes everything so that play() can return.
class Monkey : public QObject {
public:
    // `folder` has to be the folder the screens write their pictures to, because blocking and
    // checking saves both look there. The test makes it the current directory before it plays.
    Monkey(quint64 seed, QString folder) : seed_(seed), rng_(seed), folder_(std::move(folder)) {}

    // Plays runs [first, first + count) on `set`. Returns the first failure, or an empty string.
    QString play(ScreenSet& set, int first, int count) {
        // set_ comes first because wire() and startRun() both reach the screens through it. The
        // main menu should be showing already: wire() takes its first count of showings from that.
        set_ = &set;
        wire();
        run_ = first;
        lastRun_ = first + count;
        startRun();
        QEventLoop loop;
        loop_ = &loop;
        ++chain_; // a tick left over from the last screen set stops at once
        // The timer cannot fire before exec() runs the loop, so the first tick finds loop_ set and
        // the wiring complete.
        scheduleTick();
        loop.exec();
        loop_ = nullptr;
        // The flags add as 0 or 1, so a result counts once per screen set, however often it was
        // looked at, and only if it still stands after the last run.
        for (RatingScreen* r : ratings())
            results_ += r->sheet().resultShown();
        results_ += set_->freeChoice()->freeChoice().finished() +
                    set_->screenAs<DeedsScreen>(kNowAndLater)->sheet().finished();
        // The screens outlive this call with the event filter still installed. With set_ null,
        // eventFilter() ignores the events they send while they are being destroyed.
        set_ = nullptr;
        return failure_;
    }

    int events() const { return totalEvents_; }
    int results() const { return results_; }
    int saves() const { return saves_; }
    int errorBoxes() const { return errorBoxes_; }
    const std::map<QString, int>& reached() const { return reached_; }

private:
    // The main screen, then a questionnaire or the reference screen over it, then a pop-up,
    // notice or error box over that: how many of our events are blocked inside exec() below.
    static int LevelOf(QWidget* top, ScreenSet& set) {
        // Tells tick() how deep the stack should be. With TForm2 open the main menu's click is
        // blocked, which gives level 1; with the pop-up over it the click on the pair is blocked
        // too, which gives level 2. A missing window counts as the main screen.
        if (!top || top == set.mainMenu())
            return 0;
        if (top == set.freeChoice() || top == set.refusal() || qobject_cast<QMessageBox*>(top))
            return 2;
        return 1;
    }

    QList<Screen*> questionnaires() const { return QuestionnaireScreens(*set_); }
    QList<RatingScreen*> ratings() const { return RatingScreensOf(*set_); }

    // Sets back what belongs to one screen set and hooks into the new one. The random stream, the
    // totals and blocked_ are kept on purpose: the folder, with whatever blocks it, is the same
    // for the next set.
    void wire() {
        mirror_ = ValueMirror{};
        removed_.clear();
        index_.clear();
        // A menu already on screen sends no further Show event, so it is counted here. check()
        // relies on this one when it compares showings with closings.
        mainShows_ = set_->mainMenu()->isVisible() ? 1 : 0;
        questionnaireHides_ = 0;
        set_->mainMenu()->installEventFilter(this);
        for (Screen* s : questionnaires())
            s->installEventFilter(this);
        // Presses are mirrored as they start: the pop-up that follows pair 10 opens inside the
        // click, before the click's own handler returns.
        for (int b = 1; b <= 2 * kPairCount; ++b) {
            auto* button = set_->screenAs<ValuePairsScreen>(kHowAreYou)
                               ->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(b));
            // The mirror works from the button's number alone and does not ask the screen which
            // pair it believes is on offer, so a press the screen drops or counts twice shows as a
            // difference.
            connect(button, &QPushButton::pressed, this, [this, b] {
                const ButtonPlace place = PlaceOfButton(b);
                mirror_.sequence.Press(place.pair, place.side, mirror_.run);
            });
        }
        for (int b = 1; b <= 2 * kStepCount; ++b) {
            auto* button =
                set_->freeChoice()->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(b));
            QPointer<QComboBox> list =
                set_->freeChoice()->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(b));
            // Two buttons make a step, odd on the left and even on the right: button 3 gives (3 +
            // 1) / 2 = 2, step 2 left, and button 4 gives 5 / 2 = 2, step 2 right. The list is
            // held by a QPointer because finished steps lose their controls. The result rows are
            // copied when Pick() reports the last step.
            connect(button, &QPushButton::clicked, this, [this, b, list] {
                if (list && mirror_.choice
                                .Pick((b + 1) / 2, b % 2 ? PickSide::Left : PickSide::Right,
                                      list->currentIndex(), mirror_.run)
                                .lastStep)
                    mirror_.result = ValueResultRows(mirror_.run.tallies);
            });
        }
        // Saves are noted from the clicked signal, so the keyboard and finishStep()-like calls
        // count as well as the mouse. The file name is captured here once; checkSaves() later
        // looks for it.
        for (Screen* s : questionnaires()) {
            const QString file = ResultFileOf(s);
            for (QPushButton* b : s->findChildren<QPushButton*>())
                if (Saves(b))
                    connect(b, &QPushButton::clicked, this,
                            [this, file] { savesThisRun_.push_back(file); });
        }
    }

    // Watches only and returns false, so that the windows still get their events. It sees the main
    // menu and the questionnaires, the objects that wire() installed it on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (set_ && watched == set_->mainMenu() && event->type() == QEvent::Show)
            ++mainShows_;
        else if (set_ && watched != set_->mainMenu() && event->type() == QEvent::Hide)
            ++questionnaireHides_;
        // The main menu sets the tallies back each time it opens "Как поживаешь?".
        if (set_ && watched == set_->screenAs<ValuePairsScreen>(kHowAreYou) &&
            event->type() == QEvent::Show)
            mirror_.run.tallies.Reset();
        return false;
    }

    // Gives 0 to n - 1, so n must be at least 1. The standard fixes the generator's stream but not
    // how a distribution uses it, so a seed repeats its sequence with the same standard library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    // An empty list gives null without drawing a number. click() and doubleClick() ignore null, so
    // such an event is spent without effect.
    template <class T> T* pickFrom(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list.at(pick(static_cast<int>(list.size())));
    }

    // Events are logged before they are sent, so the one that brings a failure is in the trail
    // already. Only the latest 40 lines are kept.
    void log(const QString& what) {
        trail_.push_back(QStringLiteral("run %1: %2").arg(run_).arg(what));
        if (trail_.size() > 40)
            trail_.pop_front();
    }

    // Keeps the first failure, since what follows it is often only a consequence. The message and
    // the trail are filled in by one arg() call, so a percent sign with a digit inside either is
    // left as it is.
    void fail(const QString& message) {
        if (!failure_.isEmpty())
            return;
        failure_ =
            QStringLiteral("seed %1 (replay with TEST_SEED=%1), run %2: %3\nlast events:\n  %4")
                .arg(seed_)
                .arg(run_)
                .arg(message, QStringList(trail_.begin(), trail_.end()).join("\n  "));
    }
    // The text is built before the call even when the check holds. What it reads must therefore be
    // valid in both cases, which is why checkDeeds() tests the gauge for null again inside its
    // message.
    void expect(bool holds, const QString& what) {
        if (!holds)
            fail(what);
    }

    // The draws here are part of the seeded sequence: adding, dropping or reordering one changes
    // every later event, and an old seed then plays something else.
    void startRun() {
        eventsLeft_ = kMinEvents + pick(kMaxEvents - kMinEvents + 1);
        savesThisRun_.clear();
        errorBoxesThisRun_ = 0;
        // Writing a picture costs more than a hundred other events: only some runs save.
        savingAllowed_ = chance(0.25);
        // Now and then a folder stands in the way of every picture, so that saving fails.
        if (chance(0.08))
            setSavingBlocked(!blocked_);
    }

    // A folder bearing the picture's name makes writing that file fail. An earlier picture has to
    // go first, because mkdir() cannot take a name in use. Lifting the block removes the empty
    // folders again, and the state lasts over runs and screen sets until the next switch.
    void setSavingBlocked(bool blocked) {
        QDir dir(folder_);
        for (Screen* s : questionnaires()) {
            const QString file = ResultFileOf(s);
            if (blocked) {
                dir.remove(file);
                dir.mkdir(file);
            } else {
                dir.rmdir(file);
            }
        }
        blocked_ = blocked;
        log(blocked ? QStringLiteral("saving blocked") : QStringLiteral("saving allowed"));
    }

    // An open combo box list is a pop-up and not a modal window, so it is not seen here; the
    // callers ask for activePopupWidget() on their own.
    QWidget* currentTop() const {
        QWidget* top = QApplication::activeModalWidget();
        return top ? top : set_->mainMenu();
    }

    // The chain number is captured by value. When a loop ends, its next tick is already queued;
    // without the number that tick would go on beside the new set's own and two chains would send
    // events.
    void scheduleTick() {
        QTimer::singleShot(0, this, [this, chain = chain_] {
            if (chain == chain_)
                tick();
        });
    }

    void tick() {
        // Also ends the chain between two screen sets: a queued tick that fires while the next
        // main menu is being shown finds no loop and schedules nothing more.
        if (!loop_)
            return;
        // First the next tick: this one may block inside a modal window's exec().
        scheduleTick();
        // Counted before the test below, so even a tick that only waits is noticed by step() and
        // doubleClick(), which compare this number to learn whether a modal loop ran inside their
        // event.
        ++ticks_;
        QWidget* top = currentTop();
        // A window just closed whose exec() has not returned yet: wait until it has.
        if (depth_ > LevelOf(top, *set_))
            return;
        // Stays raised while the event is blocked in a modal exec(), so depth_ is the number of
        // ticks now on the stack. After TForm2 closes, the main menu is on top at level 0 while
        // depth_ is still 1, and ticks wait until the blocked click returns.
        ++depth_;
        if (!failure_.isEmpty() || run_ >= lastRun_)
            unwind(top);
        else
            step(top);
        --depth_;
    }

    // After a failure, or once the runs are over: close everything, then stop.
    void unwind(QWidget* top) {
        // Closes one thing per tick, from the top down: an open list first, since it lies over the
        // modal window. The exec() below can then return before the next window is closed.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (top == set_->freeChoice()) {
            // The pop-up refuses to close before its step ends, so its buttons are pressed instead
            // of rejecting it.
            finishStep();
        } else if (top != set_->mainMenu()) {
            static_cast<QDialog*>(top)->reject();
        } else if (depth_ == 1 && loop_) {
            // Depth 1 means that no other tick is blocked in an exec(), so nothing on the stack
            // still uses the screens. Clearing loop_ stops the tick that is already queued.
            loop_->quit();
            loop_ = nullptr;
        }
    }

    // Takes whatever the lists happen to show. Visibility is tested right before each click and
    // not when the list is made, so buttons of other steps, which are hidden, stay unpressed.
    void finishStep() {
        for (QPushButton* b : set_->freeChoice()->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled())
                b->click();
    }

    void step(QWidget* top) {
        // A few events per tick, as input queued by the window system is handled in one go
        // before the next repaint; the batch ends where an event opened or closed a window.
        for (int i = 0; i < kEventsPerTick && eventsLeft_ > 0 && failure_.isEmpty(); ++i) {
            // Compared after the event. A changed number means that nested ticks ran in between:
            // they used the same eventsLeft_ and may even have finished this run and begun others,
            // so nothing more may be done to `top` here.
            const int ticks = ticks_;
            --eventsLeft_;
            ++totalEvents_;
            randomEvent(top);
            if (ticks_ != ticks || currentTop() != top || QApplication::activePopupWidget())
                return;
            // Reached only when the same window is still on top with no list over it, so the
            // screen should already agree with its model.
            glance(top);
        }
        // Past this point eventsLeft_ is 0 and stays so. Each return below lets the next tick come
        // back here, until no list, pop-up or notice is left and the check can run. An open
        // questionnaire is left open for the next run.
        if (eventsLeft_ > 0 || !failure_.isEmpty())
            return;
        // The run is over: answer what still waits for an answer, then compare.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            log(QStringLiteral("close list"));
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
            return;
        }
        if (top == set_->freeChoice()) {
            log(QStringLiteral("finish the step"));
            finishStep();
            return;
        }
        // The free choice pop-up was handled above, so level 2 now means the refusal notice or an
        // error box. Error boxes are counted here too, because checkSaves() wants one for each
        // failed save.
        if (LevelOf(top, *set_) == 2) {
            log(QStringLiteral("answer ") + top->objectName());
            if (qobject_cast<QMessageBox*>(top))
                ++errorBoxesThisRun_;
            static_cast<QDialog*>(top)->accept();
            return;
        }
        check();
        // Added after the check, while the run's own lists are still filled; startRun() empties
        // them. After the last run no new one starts and the next tick goes to unwind().
        saves_ += static_cast<int>(savesThisRun_.size());
        errorBoxes_ += errorBoxesThisRun_;
        ++run_;
        if (run_ < lastRun_ && failure_.isEmpty())
            startRun();
    }

    // ---- the events ----

    void randomEvent(QWidget* top) {
        // The list takes the keyboard, so it gets one of four keys with equal odds. These events
        // are not counted in reached_, which is kept by window.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape};
            const Qt::Key key = keys[pick(4)];
            log(QStringLiteral("key %1 on the open list").arg(QKeySequence(key).toString()));
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, key);
            return;
        }
        ++reached_[top->objectName()];
        if (top == set_->refusal() || qobject_cast<QMessageBox*>(top)) {
            answerNotice(top);
            return;
        }
        // Drawn for a questionnaire too, where only the finer draw further down is used; leaving
        // it out there would shift the random sequence. On the main menu 55 in 100 press a start
        // button or help, 10 click any control and 35 send a key.
        const int roll = pick(100);
        if (top == set_->mainMenu()) {
            if (roll < 55)
                click(pickFrom(mainEntries()));
            else if (roll < 65)
                click(pickFrom(candidates(top)));
            else
                key(top);
            return;
        }
        if (top == set_->reference()) {
            if (roll < 40)
                closeBy(top);
            else if (roll < 70)
                click(pickFrom(candidates(top)));
            else
                key(top);
            return;
        }
        // Leaving is kept rare, so that a questionnaire gets far between its closings.
        const int permille = pick(1000);
        // Of 1000 events on a questionnaire or the pop-up, 5 close it, 5 press the return button,
        // 10 the save button, 480 click a control that moves it on, 120 click any control, 50
        // double click and 330 send a key.
        if (permille < 5) {
            closeBy(top);
        } else if (permille < 20) {
            // These buttons are mostly not on show; leavingButton() then gives null and click()
            // does nothing.
            click(leavingButton(top, permille < 10 ? kReturnCaption : kSaveCaption));
        } else if (permille < 500) {
            const QList<QWidget*> all = candidates(top);
            const QList<QWidget*> useful = progress(all);
            click(pickFrom(useful.isEmpty() ? all : useful));
        } else if (permille < 620) {
            click(pickFrom(candidates(top)));
        } else if (permille < 670) {
            const QList<QWidget*> all = candidates(top);
            doubleClick(pickFrom(chance(0.7) ? progress(all) : all));
        } else {
            key(top);
        }
    }

    static inline const QString kReturnCaption = QStringLiteral("Вернуться в главное меню");
    static inline const QString kSaveCaption = QStringLiteral("Сохранить результат");

    // Goes by the caption, so it holds for every questionnaire whatever the button's object name
    // is. A null widget gives false.
    static bool Saves(const QWidget* w) {
        const auto* b = qobject_cast<const QPushButton*>(w);
        return b && b->text() == kSaveCaption;
    }

    // Whether Enter on `focus` would press the save button of `top`: on the button itself, or on
    // anything of a result view but another button or a text box.
    bool EnterSaves(QWidget* top, QWidget* focus) {
        // `focus` must not be null, since its class is asked for below; key() falls back to the
        // window itself. The search for the save button returns null unless it is visible, which
        // keeps the rule to result views.
        if (Saves(focus))
            return true;
        QWidget* save = leavingButton(top, kSaveCaption);
        return save && !qobject_cast<QAbstractButton*>(focus) && !focus->inherits("QPlainTextEdit");
    }

    static bool Leaves(const QWidget* w) {
        const auto* b = qobject_cast<const QPushButton*>(w);
        return b && (b->text() == kReturnCaption || b->text() == kSaveCaption);
    }

    // The return or save button, when it is shown.
    QWidget* leavingButton(QWidget* top, const QString& caption) {
        for (QPushButton* b : top->findChildren<QPushButton*>())
            if (b->text() == caption && b->isVisible() && b->isEnabled())
                return b;
        return nullptr;
    }

    // Every control of the window that a pointer could reach: shown and enabled. The return and
    // save buttons have events of their own.
    QList<QWidget*> candidates(QWidget* top) {
        QList<QWidget*> found;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->isWindow() || w->window() != top || !w->isVisible() || !w->isEnabled())
                continue;
            // The reference screen has no separate event for leaving by a button, so there its
            // return button stays among the candidates.
            if (Leaves(w) && top != set_->reference())
                continue;
            // The menu's only command ends the program.
            if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenuBar*>(w->parentWidget()))
                continue;
            found << w;
        }
        return found;
    }

    QList<QWidget*> mainEntries() {
        QList<QWidget*> found;
        // Each questionnaire's "Начать", in the order of making, and the help button.
        for (const ScreenRow& row : ScreenRows()) {
            if (row.questionnaire)
                found << set_->mainMenu()->findChild<QWidget*>(Text(row.menu.startButton));
        }
        found << set_->mainMenu()->findChild<QWidget*>(QStringLiteral("BitBtn1"));
        return found;
    }

    // The controls that move a questionnaire on: unrated statements and the page button, the
    // pair on offer, the cards on show, the pop-up's lists and buttons, the save button.
    QList<QWidget*> progress(const QList<QWidget*>& candidates) {
        // A statement counts as unrated while its group has no checked button, so these clicks go
        // to new statements and do not change old ratings. The order of `candidates` is kept, on
        // which a replay depends.
        QList<QWidget*> found;
        for (QWidget* w : candidates) {
            if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                if (!radio->group() || !radio->group()->checkedButton())
                    found << w;
            } else if (qobject_cast<QPushButton*>(w) || qobject_cast<DeedCard*>(w) ||
                       qobject_cast<QComboBox*>(w)) {
                found << w;
            }
        }
        return found;
    }

    void click(QWidget* w) {
        // A barred save returns before the log line, so the trail shows only clicks that were
        // sent. The event has been counted all the same.
        if (!w || (!savingAllowed_ && Saves(w)))
            return;
        log(QStringLiteral("click ") + Describe(w));
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // A press and release, then the second press of a double click on whatever stands at the
    // same place once the first click has been handled.
    void doubleClick(QWidget* w) {
        if (!w)
            return;
        log(QStringLiteral("double click ") + Describe(w));
        // Window and position are taken before the first click, because that click may remove `w`
        // or close its window. The second half works from these two alone.
        QPointer<QWidget> window = w->window();
        const QPoint at = w->mapTo(window, w->rect().center());
        // The models' counts from before both clicks are what the checks at the end compare with,
        // so one step forward is allowed and two are not.
        const int choicesBefore = set_->screenAs<DeedsScreen>(kNowAndLater)->sheet().ChoiceCount();
        const int answeredBefore =
            set_->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered();
        const bool onCard = qobject_cast<DeedCard*>(w);
        const int ticks = ticks_;
        QTest::mouseClick(w, Qt::LeftButton);
        // A window that the first click opened stands in the way of the second.
        if (ticks_ != ticks || !window || !window->isVisible() ||
            QApplication::activeModalWidget() != window)
            return;
        QWidget* second = window->childAt(at);
        // With no control left at that place the press lands on the window itself. The position is
        // then mapped to whichever widget receives it, since test events take local coordinates.
        if (!second)
            second = window;
        QTest::mouseDClick(second, Qt::LeftButton, {}, second->mapFrom(window, at));
        QTest::mouseRelease(second, Qt::LeftButton, {}, second->mapFrom(window, at));
        // The second click of a double click never chooses a second time.
        if (onCard)
            expect(set_->screenAs<DeedsScreen>(kNowAndLater)->sheet().ChoiceCount() <=
                       choicesBefore + 1,
                   QStringLiteral("a double click chose twice"));
        expect(set_->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered() <=
                   answeredBefore + 1,
               QStringLiteral("a double click answered two pairs"));
    }

    void key(QWidget* top) {
        // The application's focus may be in another window or nowhere. The key then goes to the
        // window's own focus widget or, failing that, to the window, so that it reaches `top` in
        // any case.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != top)
            focus = top->focusWidget() ? top->focusWidget() : top;
        const int roll = pick(100);
        Qt::Key k;
        Qt::KeyboardModifiers modifiers;
        // In 100 keys there are 35 digits, 20 Tab, 5 Shift+Tab, 15 Space, 13 Return, 10 arrows and
        // 2 Escape. Four digits in five are drawn from 0 to 5, the others from 0 to 9.
        if (roll < 35)
            k = static_cast<Qt::Key>(Qt::Key_0 + (chance(0.8) ? pick(6) : pick(10)));
        else if (roll < 55)
            k = Qt::Key_Tab;
        else if (roll < 60)
            k = Qt::Key_Tab, modifiers = Qt::ShiftModifier;
        else if (roll < 75)
            k = Qt::Key_Space;
        else if (roll < 88)
            k = Qt::Key_Return;
        else if (roll < 98)
            k = chance(0.5) ? Qt::Key_Down : Qt::Key_Right;
        else
            k = Qt::Key_Escape;
        // In a run without saving, a key that would press the save button becomes Tab. This has to
        // stand before the log line, so that the trail names the key really sent.
        if (!savingAllowed_ && ((k == Qt::Key_Return && EnterSaves(top, focus)) ||
                                (k == Qt::Key_Space && Saves(focus))))
            k = Qt::Key_Tab;
        log(QStringLiteral("key %1 on %2")
                .arg(QKeySequence(k | modifiers).toString(), Describe(focus)));
        QTest::keyClick(focus, k, modifiers);
        if (top == set_->freeChoice() && k == Qt::Key_Escape)
            popupStaysOpen("Escape");
    }

    // The close box, the window manager's close request (Alt+F4), Escape or reject().
    void closeBy(QWidget* top) {
        // The four ways take different paths in Qt: close() sends a close event and then hides the
        // window, the bare event reaches only the closing handler, Escape goes through the focused
        // control and reject() skips the close event. The pop-up must withstand them all.
        const int how = pick(4);
        const char* names[] = {"close()", "close request", "Escape", "reject()"};
        log(QStringLiteral("close %1 by %2").arg(top->objectName(), QLatin1String(names[how])));
        if (how == 0) {
            top->close();
        } else if (how == 1) {
            QCloseEvent event;
            QApplication::sendEvent(top, &event);
        } else if (how == 2) {
            QWidget* focus = top->focusWidget();
            QTest::keyClick(focus ? focus : top, Qt::Key_Escape);
        } else {
            static_cast<QDialog*>(top)->reject();
        }
        if (top == set_->freeChoice())
            popupStaysOpen(names[how]);
    }

    void popupStaysOpen(const char* what) {
        // Visible alone would not do: a pop-up still on screen with its last step finished would
        // be as wrong as one that closed early.
        expect(set_->freeChoice()->isVisible() && !set_->freeChoice()->freeChoice().finished(),
               QStringLiteral("the pop-up closed on %1 before its step ended")
                   .arg(QString::fromLatin1(what)));
    }

    // The refusal notice and the error box: its button, Enter, Escape or the close box.
    void answerNotice(QWidget* top) {
        // Boxes are counted as they are answered. `top` can still be used after it closes, because
        // its exec() returns only after this tick has.
        if (qobject_cast<QMessageBox*>(top))
            ++errorBoxesThisRun_;
        const int how = pick(4);
        log(QStringLiteral("answer %1 by %2").arg(top->objectName()).arg(how));
        QWidget* focus = top->focusWidget() ? top->focusWidget() : top;
        switch (how) {
        case 0:
            if (auto* box = qobject_cast<QMessageBox*>(top))
                box->button(QMessageBox::Ok)->click();
            else
                top->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            break;
        case 1:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        default:
            top->close();
            break;
        }
        // All four ways must close a notice at once, unlike the free choice pop-up.
        expect(!top->isVisible(), top->objectName() + QStringLiteral(" did not close"));
    }

    // ---- the checks after a run ----

    // The controls of a screen by name, gathered once per screen set (no screen makes controls
    // after it is built); a control deleted since drops out by itself.
    template <class T = QWidget> T* on(QWidget* screen, const QString& name) {
        // The index is keyed by the screen's address, which a later set may use again, so wire()
        // clears it. It holds QObject because button groups are not widgets. Where two objects
        // share a name the first found is kept; an unknown name, a deleted object or a wrong type
        // gives null.
        auto found = index_.find(screen);
        if (found == index_.end()) {
            QHash<QString, QPointer<QObject>> names;
            for (QObject* o : screen->findChildren<QObject*>())
                if (!o->objectName().isEmpty() && !names.contains(o->objectName()))
                    names.insert(o->objectName(), o);
            found = index_.emplace(screen, std::move(names)).first;
        }
        return qobject_cast<T*>(found->second.value(name).data());
    }

    // Marks pile up until wire() clears them, and marking a control again changes nothing.
    // checkRemoved() thus goes on testing it in every later run of the set.
    void markRemoved(QWidget* screen, const QString& name) { removed_.insert({screen, name}); }

    void check() {
        // Safe to delete what was removed: below this tick there is at most the main menu's
        // click that opened the screen on top (tick() waits until a closed window's exec() has
        // returned), never the handler of a removed control.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Remembers whether a failure was there on entry, so that the state of the screens is
        // added only to one found by this check.
        const int before = failure_.isEmpty() ? 0 : 1;
        int open = 0;
        for (Screen* s : questionnaires())
            open += s->isVisible();
        expect(open <= 1, QStringLiteral("%1 questionnaires open at once").arg(open));
        expect(set_->mainMenu()->isVisible() == (open == 0),
               QStringLiteral("main screen visible: %1 with %2 questionnaires open")
                   .arg(set_->mainMenu()->isVisible())
                   .arg(open));
        // Start and one closing give 2 showings for 1 hide, which is 1 + 1. While a questionnaire
        // is open neither count has moved. A second showing for one closing, or none, breaks the
        // equality even though the final picture looks right.
        expect(mainShows_ == 1 + questionnaireHides_,
               QStringLiteral("the main screen came back %1 times for %2 closings")
                   .arg(mainShows_ - 1)
                   .arg(questionnaireHides_));
        expect(!set_->freeChoice()->isVisible() && !set_->refusal()->isVisible(),
               QStringLiteral("the pop-up or the notice is still open"));
        for (RatingScreen* r : ratings())
            checkRating(r);
        checkValues();
        checkDeeds();
        checkRemoved();
        checkSaves();
        if (before == 0 && !failure_.isEmpty())
            failure_ += QStringLiteral("\n(") + stateLine() + QLatin1Char(')');
    }

    // After each event, a quick look at the screen it landed on: the page, pair or cards on show
    // and the bar. The full comparison waits for the end of the run.
    void glance(QWidget* top) {
        if (auto* r = qobject_cast<RatingScreen*>(top)) {
            const RatingSheet& sheet = r->sheet();
            if (sheet.resultShown())
                return;
            // Pages count from 1 and the vector from 0, hence page - 1 below. Only this page's
            // statements are compared after each event; checkRating() goes through all of them.
            const int page = sheet.currentPage();
            auto* panel = on(r, QStringLiteral("Panel%1").arg(page));
            expect(panel && panel->isVisible(),
                   QStringLiteral("%1: page %2 not shown").arg(r->objectName()).arg(page));
            const RatingPage& p = sheet.questionnaire().pages.at(size_t(page - 1));
            for (int n = p.first; n < p.first + p.count; ++n) {
                auto* group = on<QButtonGroup>(r, QStringLiteral("Options%1").arg(n));
                // QButtonGroup gives -1 when nothing is checked, so an unrated statement is turned
                // into -1 as well.
                expect(group && group->checkedId() == sheet.rating(n).value_or(-1),
                       QStringLiteral("%1: statement %2 shows another option than its rating")
                           .arg(r->objectName())
                           .arg(n));
            }
        } else if (auto* pairs = qobject_cast<ValuePairsScreen*>(top)) {
            // Read from the screen's own model, not the mirror. The first button stands for its
            // pair here; checkValues() looks at both.
            const PairSequence& sequence = pairs->sequence();
            if (sequence.finished())
                return;
            auto* bar = on<QProgressBar>(top, QStringLiteral("ProgressBar1"));
            auto* panel = on(top, QStringLiteral("Panel%1").arg(sequence.visiblePanel()));
            auto* first = on(top, QStringLiteral("BitBtn%1")
                                      .arg(PairButtonNumber(sequence.enabledPair(), Side::First)));
            expect(bar->value() == sequence.answered() && panel && panel->isVisible() && first &&
                       first->isEnabled(),
                   QStringLiteral("TForm2: bar %1, pair %2 not on offer")
                       .arg(bar->value())
                       .arg(sequence.enabledPair()));
        } else if (auto* deeds = qobject_cast<DeedsScreen*>(top)) {
            // Empty once there is no pair left to offer, and then there are no cards or bar to
            // compare.
            const std::optional<DeedPair> pair = deeds->sheet().PairOnShow();
            if (!pair)
                return;
            auto* bar = on<QProgressBar>(top, QStringLiteral("ProgressBar1"));
            auto* now = on(top, QStringLiteral("Panel%1").arg(CardNumber(pair->now)));
            auto* later = on(top, QStringLiteral("Panel%1").arg(CardNumber(pair->later)));
            expect(bar->value() == deeds->sheet().ChoiceCount() && now && now->isVisible() &&
                       later && later->isVisible(),
                   QStringLiteral("TForm5: bar %1 for %2 choices, or the pair not shown")
                       .arg(bar->value())
                       .arg(deeds->sheet().ChoiceCount()));
        }
    }

    QString stateLine() {
        QStringList parts;
        for (RatingScreen* r : ratings())
            parts << QStringLiteral("%1 page %2%3")
                         .arg(r->objectName())
                         .arg(r->sheet().currentPage())
                         .arg(r->sheet().resultShown() ? QStringLiteral(" result") : QString());
        parts << QStringLiteral("TForm2 %1 pairs, step %2")
                     .arg(set_->screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered())
                     .arg(set_->freeChoice()->freeChoice().currentStep());
        parts << QStringLiteral("TForm5 %1 choices")
                     .arg(set_->screenAs<DeedsScreen>(kNowAndLater)->sheet().ChoiceCount());
        return parts.join(QStringLiteral("; "));
    }

    // Compares a whole rating screen with its sheet, open or closed: isVisibleTo() asks whether a
    // control would show if the screen did, where isVisible() is false for everything on a closed
    // screen.
    void checkRating(RatingScreen* r) {
        const RatingSheet& sheet = r->sheet();
        const RatingQuestionnaire& q = sheet.questionnaire();
        const int pages = static_cast<int>(q.pages.size());
        const QString name = r->objectName();
        for (int p = 1; p <= pages; ++p) {
            auto* panel = on(r, QStringLiteral("Panel%1").arg(p));
            const bool shown = !sheet.resultShown() && p == sheet.currentPage();
            expect(panel && panel->isVisibleTo(r) == shown,
                   QStringLiteral("%1: Panel%2 shown is not %3").arg(name).arg(p).arg(shown));
            // The button of page p is numbered one higher: page 1 has Button2. Buttons of pages
            // already left, and all of them with the result, are marked as removed; the others
            // must exist, shown only on the current page.
            const QString button = QStringLiteral("Button%1").arg(p + 1);
            if (sheet.resultShown() || p < sheet.currentPage()) {
                markRemoved(r, button);
            } else {
                auto* b = on(r, button);
                expect(b && b->isVisibleTo(r) == shown && (!shown || b->isEnabled()),
                       QStringLiteral("%1: %2 shown is not %3").arg(name, button).arg(shown));
            }
        }
        const bool result = sheet.resultShown();
        for (const char* control : {"StringGrid1", "BitBtn1", "Memo2"})
            expect(on(r, QString::fromLatin1(control))->isVisibleTo(r) == result,
                   QStringLiteral("%1: %2 shown is not %3").arg(name).arg(control).arg(result));
        expect(on(r, QStringLiteral("Memo1"))->isVisibleTo(r) != result,
               name + QStringLiteral(": instruction shown with the result"));
        for (int n = 1; n <= q.statementCount; ++n) {
            auto* group = on<QButtonGroup>(r, QStringLiteral("Options%1").arg(n));
            // A missing group gives -2, which differs from the -1 of an unrated statement, so it
            // fails the comparison in either case.
            const int checked = group ? group->checkedId() : -2;
            expect(checked == sheet.rating(n).value_or(-1),
                   QStringLiteral("%1: statement %2 shows option %3, rated %4")
                       .arg(name)
                       .arg(n)
                       .arg(checked)
                       .arg(sheet.rating(n).value_or(-1)));
        }
        if (result) {
            // Row and scale numbers agree from 1 on. Column 1 is compared as text, in the same
            // form that ScoreText() gives.
            auto* grid = on<ResultGrid>(r, QStringLiteral("StringGrid1"));
            for (int row = 1; row <= static_cast<int>(q.scales.size()); ++row)
                expect(grid->cell(row, 1) ==
                           QString::fromStdString(ScoreText(sheet.ScaleScore(row))),
                       QStringLiteral("%1: row %2 shows %3")
                           .arg(name)
                           .arg(row)
                           .arg(grid->cell(row, 1)));
        }
    }

    void checkValues() {
        ValuePairsScreen* pairs = set_->screenAs<ValuePairsScreen>(kHowAreYou);
        FreeChoicePopup* popup = set_->freeChoice();
        const PairSequence& sequence = pairs->sequence();
        const FreeChoice& choice = popup->freeChoice();
        const int answered = sequence.answered();
        // A step follows pairs 10, 20, 30, 40 and 45 and is over before the next pair.
        const int expectedStep =
            answered == kPairCount ? kStepCount + 1 : answered / kPairsPerPanel + 1;
        expect(choice.currentStep() == expectedStep,
               QStringLiteral("pop-up at step %1 after %2 pairs")
                   .arg(choice.currentStep())
                   .arg(answered));
        expect(!choice.taken(PickSide::Left) && !choice.taken(PickSide::Right),
               QStringLiteral("a step half taken with the pop-up closed"));
        // The models and the mirror saw the same presses by different ways. A difference means
        // that a screen lost one, took one twice or let one through that it should have refused.
        expect(mirror_.sequence.answered() == answered &&
                   mirror_.choice.currentStep() == choice.currentStep(),
               QStringLiteral("the screens answered %1 pairs and reached step %2; the presses and "
                              "picks made %3 and %4")
                   .arg(answered)
                   .arg(choice.currentStep())
                   .arg(mirror_.sequence.answered())
                   .arg(mirror_.choice.currentStep()));
        // Expected at every check, also halfway through and after a reopening has set the tallies
        // back, not only with the result.
        expect(mirror_.run.tallies.Sum() == 150,
               QStringLiteral("tallies add up to %1").arg(mirror_.run.tallies.Sum()));

        // The result follows the last free choice, not the last pair: after pair 45 one more step
        // has to be taken.
        const bool result = choice.finished();
        const int visible = sequence.visiblePanel();
        for (int p = 1; p <= kPanelCount; ++p) {
            const QString panel = QStringLiteral("Panel%1").arg(p);
            // A panel that is passed takes the buttons of its pairs with it, so both buttons of
            // each are marked too. With the result this holds for every panel.
            if (result || p < visible) {
                markRemoved(pairs, panel);
                for (const ValuePair& pair : ValuePairSequence())
                    if (pair.panel == p) {
                        markRemoved(pairs, QStringLiteral("BitBtn%1")
                                               .arg(PairButtonNumber(pair.number, Side::First)));
                        markRemoved(pairs, QStringLiteral("BitBtn%1")
                                               .arg(PairButtonNumber(pair.number, Side::Second)));
                    }
                continue;
            }
            auto* frame = on(pairs, panel);
            expect(frame && frame->isVisibleTo(pairs) == (p == visible),
                   QStringLiteral("TForm2: %1 shown is not %2").arg(panel).arg(p == visible));
        }
        if (!result) {
            for (const ValuePair& pair : ValuePairSequence()) {
                // Panels not reached yet already hold their buttons, which must be disabled;
                // across all that remain, only the two of the pair on offer may be enabled.
                if (pair.panel < visible)
                    continue;
                for (int b : {PairButtonNumber(pair.number, Side::First),
                              PairButtonNumber(pair.number, Side::Second)}) {
                    auto* button = on(pairs, QStringLiteral("BitBtn%1").arg(b));
                    expect(
                        button && button->isEnabled() == (pair.number == sequence.enabledPair()),
                        QStringLiteral("TForm2: BitBtn%1 enabled is wrong with %2 pairs answered")
                            .arg(b)
                            .arg(answered));
                }
            }
            auto* bar = on<QProgressBar>(pairs, QStringLiteral("ProgressBar1"));
            expect(bar->isVisibleTo(pairs) && bar->value() == answered,
                   QStringLiteral("TForm2: the bar shows %1 for %2 pairs")
                       .arg(bar->value())
                       .arg(answered));
        }
        for (const char* control : {"StringGrid1", "BitBtn91", "Memo2"})
            expect(on(pairs, QString::fromLatin1(control))->isVisibleTo(pairs) == result,
                   QStringLiteral("TForm2: %1 shown is not %2").arg(control).arg(result));
        if (result) {
            expect(!on(pairs, QStringLiteral("ProgressBar1"))->isVisibleTo(pairs),
                   QStringLiteral("TForm2: the bar shown with the result"));
            auto* grid = on<ResultGrid>(pairs, QStringLiteral("StringGrid1"));
            // The mirror's copy from the last pick is compared, since the mirror's running tallies
            // may have been reset by a later opening.
            const auto& rows = mirror_.result;
            int sum = 0;
            for (int row = 1; row <= kValueCount; ++row) {
                sum += grid->cell(row, 1).toInt();
                expect(grid->cell(row, 0) == Text(rows[size_t(row - 1)].label) &&
                           grid->cell(row, 1) ==
                               QString::fromStdString(rows[size_t(row - 1)].score),
                       QStringLiteral("TForm2: row %1 shows %2 %3, the choices made %4")
                           .arg(row)
                           .arg(grid->cell(row, 0), grid->cell(row, 1),
                                QString::fromStdString(rows[size_t(row - 1)].score)));
            }
            expect(sum == 150, QStringLiteral("TForm2: the table adds up to %1").arg(sum));
        }

        // The pop-up: finished steps gone for good, the current one shown, the rest waiting.
        for (int s = 1; s <= kStepCount; ++s) {
            const FreeChoiceStep& st = Step(s);
            for (PickSide side : {PickSide::Left, PickSide::Right}) {
                for (const QString& control :
                     {QStringLiteral("ComboBox%1").arg(PickControlNumber(st.number, side)),
                      QStringLiteral("BitBtn%1").arg(PickControlNumber(st.number, side))}) {
                    // For each step this covers a list and a button on both sides. Earlier steps
                    // are only marked here and tested in checkRemoved(); later ones must exist but
                    // stay hidden.
                    if (s < choice.currentStep()) {
                        markRemoved(popup, control);
                        continue;
                    }
                    auto* w = on(popup, control);
                    const bool shown = s == choice.currentStep();
                    expect(w && w->isVisibleTo(popup) == shown && (!shown || w->isEnabled()),
                           QStringLiteral("TForm9: %1 shown is not %2").arg(control).arg(shown));
                }
            }
            // Neighbouring steps can share a memo, so it counts as removed only when the next step
            // uses another one. The test for the last step comes before Step(s + 1), which would
            // otherwise ask for a step past the end.
            if (s < choice.currentStep() && s < kStepCount && Step(s + 1).memo != st.memo)
                markRemoved(popup, QStringLiteral("Memo%1").arg(st.memo));
        }
        // When finished, the current step is one past the last and has no entry to read, so this
        // part is left out.
        if (!result) {
            const FreeChoiceStep& st = Step(choice.currentStep());
            auto* memo = on(popup, QStringLiteral("Memo%1").arg(st.memo));
            expect(memo && memo->isVisibleTo(popup),
                   QStringLiteral("TForm9: Memo%1 hidden at step %2").arg(st.memo).arg(st.number));
            expect(on<QLabel>(popup, QStringLiteral("Label1"))->text() ==
                           QString::fromStdString(st.amountText(PickSide::Left)) &&
                       on<QLabel>(popup, QStringLiteral("Label2"))->text() ==
                           QString::fromStdString(st.amountText(PickSide::Right)),
                   QStringLiteral("TForm9: the amounts of step %1 not shown").arg(st.number));
        }
    }

    void checkDeeds() {
        DeedsScreen* deeds = set_->screenAs<DeedsScreen>(kNowAndLater);
        const DeedSheet& sheet = deeds->sheet();
        const std::optional<DeedPair> pair = sheet.PairOnShow();
        // Both lists are sorted as text before they are compared, because the cards are found in
        // the order of the widget tree. With no pair on show the expected list is empty, so a card
        // left behind is found as well.
        QStringList shown;
        for (DeedCard* card : deeds->findChildren<DeedCard*>())
            if (card->isVisibleTo(deeds))
                shown << card->objectName();
        shown.sort();
        QStringList expected;
        if (pair)
            expected << QStringLiteral("Panel%1").arg(CardNumber(pair->now))
                     << QStringLiteral("Panel%1").arg(CardNumber(pair->later));
        expected.sort();
        expect(shown == expected,
               QStringLiteral("TForm5 shows the cards %1, the pair on show is %2")
                   .arg(shown.join(','), expected.join(',')));
        // Each choice must count for exactly one deed, so the tallies add up to the number of
        // choices, and no deed can be chosen more often than it is offered.
        int sum = 0;
        for (int deed = 0; deed < kDeedCount; ++deed) {
            sum += sheet.tally(deed);
            expect(
                sheet.tally(deed) <= kOffersPerDeed,
                QStringLiteral("TForm5: deed %1 chosen %2 times").arg(deed).arg(sheet.tally(deed)));
        }
        expect(
            sum == sheet.ChoiceCount(),
            QStringLiteral("TForm5: %1 choices counted for %2").arg(sum).arg(sheet.ChoiceCount()));
        auto* bar = on<QProgressBar>(deeds, QStringLiteral("ProgressBar1"));
        const bool finished = sheet.finished();
        // The bar's value is compared only while the bar is due to be shown.
        expect(bar->isVisibleTo(deeds) != finished &&
                   (finished || bar->value() == sheet.ChoiceCount()),
               QStringLiteral("TForm5: the bar shows %1 for %2 choices")
                   .arg(bar->value())
                   .arg(sheet.ChoiceCount()));
        for (const char* control : {"Panel21", "Panel22", "BitBtn2", "Memo2"})
            expect(on(deeds, QString::fromLatin1(control))->isVisibleTo(deeds) == finished,
                   QStringLiteral("TForm5: %1 shown is not %2").arg(control).arg(finished));
        if (finished)
            for (int deed = 0; deed < kDeedCount; ++deed) {
                // Deeds count from 0 and gauges from 1: deed 0 is shown by Gauge1.
                auto* gauge = on<Gauge>(deeds, QStringLiteral("Gauge%1").arg(deed + 1));
                expect(gauge && gauge->value() == sheet.tally(deed),
                       QStringLiteral("TForm5: Gauge%1 shows %2, chosen %3")
                           .arg(deed + 1)
                           .arg(gauge ? gauge->value() : -1)
                           .arg(sheet.tally(deed)));
            }
    }

    // A control once removed for good is gone, or at least hidden and disabled on its way out.
    void checkRemoved() {
        for (const auto& [screen, control] : removed_) {
            // Searches the live widget tree and not the index from on(), so a new control made
            // under the old name is caught too.
            QWidget* w = screen->findChild<QWidget*>(control);
            // Being hidden is not enough, because on a closed screen every control is invisible.
            // One that still exists must also be disabled.
            expect(!w || (!w->isVisible() && !w->isEnabled()),
                   QStringLiteral("%1/%2 came back after its removal")
                       .arg(screen->objectName(), control));
        }
    }

    // Each save either wrote its picture or told so in the error box.
    void checkSaves() {
        // blocked_ changes only in startRun(), so one state holds for all the saves of the run.
        // While blocked, the folder must have survived the attempt to write over it.
        for (const QString& file : savesThisRun_) {
            const QFileInfo info(QDir(folder_).filePath(file));
            if (blocked_)
                expect(info.isDir(),
                       QStringLiteral("the folder in the way of %1 is gone").arg(file));
            else
                expect(info.isFile() && info.size() > 0,
                       QStringLiteral("saved, but %1 is not there").arg(file));
        }
        // At least one box per failed save is asked for; a save that fails in silence leaves the
        // count short.
        if (blocked_)
            expect(errorBoxesThisRun_ >= static_cast<int>(savesThisRun_.size()),
                   QStringLiteral("%1 saves failed with %2 error boxes")
                       .arg(savesThisRun_.size())
                       .arg(errorBoxesThisRun_));
    }

    quint64 seed_;
    // The one source of chance for all the runs. It is not seeded again for a new screen set, so a
    // failure in a late run is reached by playing the earlier ones again.
    std::mt19937_64 rng_;
    QString folder_;
    // Set only while play() is running.
    ScreenSet* set_ = nullptr;
    // Points to the local loop of play(), and is null outside it and from the moment unwind() has
    // ended it.
    QEventLoop* loop_ = nullptr;
    int run_ = 0;
    // One past the last run to play on this set.
    int lastRun_ = 0;
    // Shared by nested ticks: a run begun on the main menu goes on inside the questionnaire it
    // opened.
    int eventsLeft_ = 0;
    int totalEvents_ = 0;
    int results_ = 0;
    int saves_ = 0;
    int errorBoxes_ = 0;
    int depth_ = 0;
    int ticks_ = 0;
    int chain_ = 0;
    bool blocked_ = false;
    bool savingAllowed_ = true;
    std::vector<QString> savesThisRun_;
    int errorBoxesThisRun_ = 0;
    int mainShows_ = 0;
    int questionnaireHides_ = 0;
    ValueMirror mirror_;
    std::set<std::pair<QWidget*, QString>> removed_; // for the run of this screen set
    std::map<QWidget*, QHash<QString, QPointer<QObject>>> index_;
    std::deque<QString> trail_;
    QString failure_;
    std::map<QString, int> reached_;
};

// The offscreen platform warns at every window it cannot raise, size or grab for; those alone
// are dropped.
void QuietOffscreen() {
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing. Other messages go on to the handler that was there before. Install this once only:
    // a second call would get this handler back as the earlier one, and it would then call itself.
    static QtMessageHandler standard = nullptr;
    standard = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (standard)
                standard(type, context, message);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        });
}

} // namespace

class RandomEvents : public QObject {
    Q_OBJECT
private slots:
    // Done in here, when the test library's own message handler is in place, so that forwarded
    // messages still reach the test log.
    void initTestCase() { QuietOffscreen(); }

    // Plays all the runs as one test. One Monkey serves every screen set and so carries the random
    // stream, the totals and the state of the folder from one to the next.
    void randomRunsAgreeWithTheModels() {
        const quint64 seed = SeedFromEnvironment();
        const int runs = RunsFromEnvironment();
        qInfo("seed %llu, %d runs (TEST_SEED=%llu replays them)", seed, runs, seed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        // Declared after the temporary folder and therefore run before that is deleted, also when
        // a check returns early: the process has left the folder by the time it is removed.
        auto restore = qScopeGuard([&] { QDir::setCurrent(before); });

        QElapsedTimer clock;
        clock.start();
        Monkey monkey(seed, folder.path());
        QString failure;
        // 250 runs would be played as 0 to 99, 100 to 199 and 200 to 249, the last set getting
        // min(100, 50) = 50. The first failure ends the loop.
        for (int first = 0; first < runs && failure.isEmpty(); first += kRunsPerSet) {
            ScreenSet set;
            set.mainMenu()->show();
            // Shown before play() so that the opening Show event is not counted on top of the one
            // wire() starts from.
            QVERIFY(QTest::qWaitForWindowExposed(set.mainMenu()));
            failure = monkey.play(set, first, std::min(kRunsPerSet, runs - first));
            // Deletions still waiting are carried out while the screen set they belong to exists.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!failure.isEmpty()) {
            // Only the first line, with seed, run and message, goes to QFAIL.
            qCritical("%s", qPrintable(failure)); // in full: a test message is cut short
            QFAIL(qPrintable(failure.section(QLatin1Char('\n'), 0, 0)));
        }
        QStringList reached;
        for (const auto& [screen, events] : monkey.reached())
            reached << QStringLiteral("%1 %2").arg(screen).arg(events);
        // The number of sets is rounded up, since a part of a hundred takes a set of its own: 250
        // runs give 349 / 100 = 3.
        qInfo("%d events in %lld ms; %d results reached in %d screen sets; %d saves, %d error "
              "boxes; events per screen: %s",
              monkey.events(), clock.elapsed(), monkey.results(),
              (runs + kRunsPerSet - 1) / kRunsPerSet, monkey.saves(), monkey.errorBoxes(),
              qPrintable(reached.join(QStringLiteral(", "))));
    }
};

VORTALIS_TEST_MAIN(RandomEvents)
#include "tst_random_events.moc"
