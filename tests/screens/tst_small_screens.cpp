// Screens smaller than the windows. Every window stays inside the available area of its screen,
// every control a person presses can be scrolled onto the screen and clicked with the mouse, the
// keyboard focus scrolls into view, and each saved picture is the one saved on a large screen.
// The suite runs this program on one 1920 x 1200 screen, where nothing scrolls, and on 1366 x
// 768, 1024 x 768 and 1280 x 984 (1280 x 1024 less a 40-pixel panel) screens, each beside a
// 1920 x 1200 one that gives the large-screen pictures; and once under a window manager on a
// 1280 x 1024 screen with a 40-pixel panel, where the frames and places are the real ones.
#include <QCommandLinkButton>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "core/Questionnaires.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "output/Snapshot.h"
#include "rating/RefusalNotice.h"
#include "ui/Text.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

QScreen* Extreme(bool smallest) {
    const auto screens = QGuiApplication::screens();
    const auto area = [](QScreen* s) { return s->geometry().width() * s->geometry().height(); };
    return *std::min_element(screens.begin(), screens.end(), [&](QScreen* a, QScreen* b) {
        return smallest ? area(a) < area(b) : area(a) > area(b);
    });
}
QScreen* SmallScreen() {
    return Extreme(true);
}
QScreen* LargeScreen() {
    return Extreme(false);
}

// The scroll area a window's client area lies in, while it scrolls.
QScrollArea* ScrollOf(QWidget* window) {
    auto* scroll = window->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return scroll && scroll->isVisible() ? scroll : nullptr;
}

// The part of a window's client area on view, in global coordinates.
QRect InView(QWidget* window) {
    if (QScrollArea* scroll = ScrollOf(window)) {
        QWidget* port = scroll->viewport();
        return QRect(port->mapToGlobal(QPoint(0, 0)), port->size());
    }
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

QRect GlobalRect(QWidget* control) {
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

QString Describe(QRect r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture file a result screen saves.
QString ResultFile(const Screen* screen) {
    return Text(screen->questionnaire()->resultFile);
}

// A person with a mouse and one screen: each control is brought into view with the wheel over
// the window and clicked where it shows. Whatever goes wrong is written down, not thrown, since
// most of it happens inside modal loops.
class Mouse {
public:
    explicit Mouse(QScreen* screen) : screen_(screen) {}
    QStringList problems;

    // The screen set shows every window on this mouse's screen: a window belongs to the screen
    // it stands on.
    void claim(ScreenSet& set) {
        for (QWidget* w : EveryWindow(set)) {
            w->setScreen(screen_);
            w->move(screen_->geometry().topLeft());
        }
    }

    // The window, frame included, lies inside the available area and is no larger.
    void checkPlace(QWidget* window) {
        const QRect area = screen_->availableGeometry();
        const auto outer = [window] {
            return QRect(window->pos(), window->size() + FrameOf(window));
        };
        // A window manager frames and places a window a moment after it is shown, and activates
        // it once it has: until then the window may stand where it was shown, inside the area by
        // chance, or be framed and moved again after the check.
        if (!QTest::qWaitForWindowActive(window))
            fail(QStringLiteral("%1 never became the active window").arg(window->objectName()));
        const bool placed =
            QTest::qWaitFor([&] { return window->isVisible() && area.contains(outer()); }, 2000);
        if (!placed)
            fail(QStringLiteral("%1 at %2 is not inside %3")
                     .arg(window->objectName(), Describe(outer()), Describe(area)));
        // Where the client area fits, the window is the client area exactly.
        // The window is fitted again once the window manager has told its real frame, which a
        // busy machine can delay past the placement itself: wait for that answer, too.
        if (auto* screen = qobject_cast<Screen*>(window)) {
            const auto consistent = [&] {
                const QSize room = area.size() - FrameOf(window);
                const QSize client = screen->client()->size();
                const bool fits =
                    client.width() <= room.width() && client.height() <= room.height();
                return fits != screen->scrolled() && (!fits || screen->size() == client);
            };
            if (!QTest::qWaitFor(consistent, 2000))
                fail(QStringLiteral("%1 scrolls where it should not, or the other way round")
                         .arg(window->objectName()));
        }
    }

    // Scrolls the control wholly into view with the wheel, as a person would.
    bool reach(QWidget* control, const QString& what) {
        if (!control || !control->isVisible())
            return fail(QStringLiteral("%1 is not on show").arg(what));
        QWidget* window = control->window();
        for (int turn = 0; turn < 200; ++turn) {
            const QRect view = InView(window);
            const QRect at = GlobalRect(control);
            if (view.contains(at)) {
                if (!screen_->availableGeometry().contains(at))
                    return fail(
                        QStringLiteral("%1 at %2 is off the screen").arg(what, Describe(at)));
                return true;
            }
            QScrollArea* scroll = ScrollOf(window);
            if (!scroll)
                return fail(QStringLiteral("%1 at %2 is out of view %3 and nothing scrolls")
                                .arg(what, Describe(at), Describe(view)));
            // One notch of the wheel at a time; a notch to the side scrolls across.
            QPoint notch;
            if (at.bottom() > view.bottom())
                notch = QPoint(0, -120);
            else if (at.top() < view.top())
                notch = QPoint(0, 120);
            else if (at.right() > view.right())
                notch = QPoint(-120, 0);
            else
                notch = QPoint(120, 0);
            const QPoint before(scroll->horizontalScrollBar()->value(),
                                scroll->verticalScrollBar()->value());
            QWidget* port = scroll->viewport();
            const QPointF middle = port->rect().center();
            QWheelEvent wheel(middle, port->mapToGlobal(middle), QPoint(), notch, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(port, &wheel);
            if (before == QPoint(scroll->horizontalScrollBar()->value(),
                                 scroll->verticalScrollBar()->value()))
                return fail(QStringLiteral("the wheel does not bring %1 into view").arg(what));
        }
        return fail(QStringLiteral("%1 never comes into view").arg(what));
    }

    // Brings the control into view and clicks it there through the window, so that the click
    // lands on whatever is under the pointer.
    bool click(QWidget* control, const QString& what) {
        if (!reach(control, what))
            return false;
        QWidget* window = control->window();
        // An option is clicked on its round indicator, every other control in its middle.
        const QPoint inside =
            qobject_cast<QRadioButton*>(control)
                ? QPoint(std::min(10, control->width() / 2), control->height() / 2)
                : control->rect().center();
        const QPoint at = control->mapTo(window, inside);
        QWidget* hit = window->childAt(at);
        if (hit != control && !control->isAncestorOf(hit))
            return fail(QStringLiteral("%1 is covered by %2")
                            .arg(what, hit ? hit->objectName() : "nothing"));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        return true;
    }

    bool fail(const QString& problem) {
        if (problems.size() < 20)
            problems << problem;
        return false;
    }

private:
    QScreen* screen_;
};

QWidget* StartButton(ScreenSet& set, const char* name) {
    return set.mainMenu()
        ->findChild<QWidget*>(QStringLiteral("MainArea"))
        ->findChild<QWidget*>(QString::fromLatin1(name));
}

// Opens a screen from its "Начать" with the mouse and runs `drive` inside its modal loop; the
// screen is closed afterwards whatever happened, so that a failure never hangs the test.
void Open(Mouse& mouse, ScreenSet& set, const char* start, Screen* screen,
          const std::function<void()>& drive) {
    mouse.checkPlace(set.mainMenu());
    AnswerNextModal(
        [&mouse, screen, drive](QWidget* modal) {
            if (modal != screen)
                mouse.fail(QStringLiteral("%1 opened instead of %2")
                               .arg(modal->objectName(), screen->objectName()));
            else
                drive();
            if (screen->isVisible())
                screen->reject();
        },
        set.mainMenu());
    mouse.click(StartButton(set, start), QString::fromLatin1(start));
}

// A rating questionnaire from the main menu to its saved picture, with the mouse alone; an
// unrated page is tried first, which brings up the refusal notice.
QByteArray RatingByMouse(QScreen* on, QStringList* problems, const Questionnaire& row) {
    InTemporaryFolder folder;
    ScreenSet set;
    Mouse mouse(on);
    mouse.claim(set);
    set.mainMenu()->show();
    auto* s = set.screenAs<RatingScreen>(row);
    Open(mouse, set, StartButtonOf(row).toLatin1().constData(), s, [&] {
        mouse.checkPlace(s);
        AnswerNextModal([&](QWidget* notice) {
            mouse.checkPlace(notice);
            mouse.click(Control<QWidget>(notice, "Button1"), "Вернуться");
            if (notice->isVisible())
                static_cast<QDialog*>(notice)->reject();
        });
        mouse.click(Control<QWidget>(s, "Button2"), "the first page button");

        const auto& pages = s->sheet().questionnaire().pages;
        for (size_t page = 0; page < pages.size() && mouse.problems.isEmpty(); ++page) {
            for (int n = pages[page].first; n < pages[page].first + pages[page].count; ++n) {
                const auto options = Control<QWidget>(s, QStringLiteral("RadioGroup%1").arg(n))
                                         ->findChildren<QRadioButton*>();
                mouse.click(options.at((n * 7) % 6), QStringLiteral("statement %1").arg(n));
            }
            mouse.click(Control<QWidget>(s, QStringLiteral("Button%1").arg(page + 2)),
                        QStringLiteral("page button %1").arg(page + 1));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mouse.checkPlace(s);
        }
        if (!s->sheet().resultShown())
            mouse.fail(QStringLiteral("%1: no result").arg(s->objectName()));
        mouse.reach(Control<QWidget>(s, "Button1"), "Вернуться в главное меню");
        mouse.click(Control<QWidget>(s, "BitBtn1"), "Сохранить результат");
    });
    *problems << mouse.problems;
    return ReadFile(ResultFile(s));
}

// «Сейчас и потом» from the main menu to its saved picture, with the mouse alone.
QByteArray DeedsByMouse(QScreen* on, QStringList* problems) {
    InTemporaryFolder folder;
    ScreenSet set;
    Mouse mouse(on);
    mouse.claim(set);
    set.mainMenu()->show();
    DeedsScreen* s = set.screenAs<DeedsScreen>(kNowAndLater);
    Open(mouse, set, "Button4", s, [&] {
        mouse.checkPlace(s);
        while (const std::optional<DeedPair> pair = s->sheet().PairOnShow()) {
            const int count = s->sheet().ChoiceCount();
            const int deed = count % 3 ? pair->now : pair->later;
            mouse.click(Control<QWidget>(s, QStringLiteral("Panel%1").arg(CardNumber(deed))),
                        QStringLiteral("card %1").arg(CardNumber(deed)));
            if (s->sheet().ChoiceCount() == count) {
                mouse.fail(QStringLiteral("a card click chose nothing"));
                return;
            }
        }
        mouse.checkPlace(s);
        mouse.reach(Control<QWidget>(s, "BitBtn1"), "Вернуться в главное меню");
        mouse.click(Control<QWidget>(s, "BitBtn2"), "Сохранить результат");
    });
    *problems << mouse.problems;
    return ReadFile(ResultFile(s));
}

// «Как поживаешь?» from the main menu to its saved picture by mouse, the pop-up answered each
// time it comes; returns the size of the saved picture.
QSize ValuesByMouse(QScreen* on, QStringList* problems) {
    InTemporaryFolder folder;
    ScreenSet set;
    Mouse mouse(on);
    mouse.claim(set);
    set.mainMenu()->show();
    ValuePairsScreen* s = set.screenAs<ValuePairsScreen>(kHowAreYou);
    FreeChoicePopup* popup = set.freeChoice();
    const auto answerPopUp = [&](QWidget* modal) {
        mouse.checkPlace(modal);
        // Over the middle of the pairs screen, which leaves room for it on every screen tried;
        // a window manager may add the pairs screen's frame after the pop-up was placed.
        const QPoint over = s->frameGeometry().center();
        const QPoint middle = modal->frameGeometry().center();
        const QPoint off = over - middle;
        if (std::abs(off.x()) > kWindowFrame.width() / 2 + 1 ||
            std::abs(off.y()) > kWindowFrame.height() / 2 + 1)
            mouse.fail(QStringLiteral("the pop-up stands at %1, not over the pairs screen at %2")
                           .arg(Describe(modal->frameGeometry()), Describe(s->frameGeometry())));
        const int step = popup->freeChoice().currentStep();
        for (int button : {2 * step - 1, 2 * step})
            mouse.click(Control<QWidget>(modal, QStringLiteral("BitBtn%1").arg(button)),
                        QStringLiteral("Выбрать %1").arg(button));
        // A pop-up the mouse could not finish is finished here, so that the test goes on.
        for (int button : {2 * step - 1, 2 * step}) {
            if (modal->isVisible())
                popup->PickButtonClick(button);
        }
    };
    Open(mouse, set, "Button1", s, [&] {
        mouse.checkPlace(s);
        while (const int pair = s->sequence().enabledPair()) {
            for (const FreeChoiceStep& step : FreeChoiceSteps()) {
                if (step.afterPair == pair)
                    AnswerNextModal(answerPopUp, s);
            }
            const int button = PairButtonNumber(pair, pair % 2 ? Side::First : Side::Second);
            mouse.click(Control<QWidget>(s, QStringLiteral("BitBtn%1").arg(button)),
                        QStringLiteral("pair %1").arg(pair));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (s->sequence().answered() != pair) {
                mouse.fail(QStringLiteral("pair %1 was not answered").arg(pair));
                return;
            }
        }
        mouse.checkPlace(s);
        mouse.reach(Control<QWidget>(s, "Button1"), "Вернуться в главное меню");
        mouse.click(Control<QWidget>(s, "BitBtn91"), "Сохранить результат");
    });
    *problems << mouse.problems;
    return QImage(ResultFile(s)).size();
}

} // namespace

class SmallScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Under a window manager (the suite runs this so once), a panel along the bottom of the
        // screen, VORTALIS_TEST_PANEL pixels high, takes its part of the available area.
        if (const int high = qEnvironmentVariableIntValue("VORTALIS_TEST_PANEL")) {
            QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
            QScreen* screen = QGuiApplication::primaryScreen();
            const QRect whole = screen->geometry();
            panel_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
            panel_->setGeometry(whole.x(), whole.bottom() + 1 - high, whole.width(), high);
            const QString id = QString::number(panel_->winId());
            const QString strut = QStringLiteral("0,0,0,%1,0,0,0,0,0,0,%2,%3")
                                      .arg(high)
                                      .arg(whole.x())
                                      .arg(whole.right());
            QCOMPARE(
                QProcess::execute("xprop", {"-id", id, "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set",
                                            "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"}),
                0);
            QCOMPARE(QProcess::execute("xprop", {"-id", id, "-f", "_NET_WM_STRUT_PARTIAL", "32c",
                                                 "-set", "_NET_WM_STRUT_PARTIAL", strut}),
                     0);
            panel_->show();
            QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry().height(), whole.height() - high,
                                      10000);
        }
        qInfo("screen %dx%d, available %dx%d", SmallScreen()->geometry().width(),
              SmallScreen()->geometry().height(), SmallScreen()->availableGeometry().width(),
              SmallScreen()->availableGeometry().height());
    }

    void windowSizeForAClientArea_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("window");
        const QSize client(1111, 986);
        QTest::newRow("fits") << client << QSize(1904, 1162) << client;
        QTest::newRow("fits exactly") << client << client << client;
        QTest::newRow("too tall") << client << QSize(1350, 690) << QSize(1111 + 15, 690);
        QTest::newRow("too tall, the bar makes it too wide")
            << client << QSize(1120, 690) << QSize(1120, 690);
        QTest::newRow("too wide") << QSize(1111, 500) << QSize(1008, 690) << QSize(1008, 500 + 15);
        QTest::newRow("too wide, the bar makes it too tall")
            << QSize(1111, 680) << QSize(1008, 690) << QSize(1008, 690);
        QTest::newRow("both") << client << QSize(1008, 690) << QSize(1008, 690);
    }
    void windowSizeForAClientArea() {
        QFETCH(QSize, client);
        QFETCH(QSize, room);
        QFETCH(QSize, window);
        QCOMPARE(ScrolledWindowSize(client, room, QSize(15, 15)), window);
    }

    // Every rating questionnaire, the refusal notice on the way, from the main menu to the saved
    // picture, by mouse; the picture is byte for byte the large screen's.
    void ratingQuestionnairesByMouse_data() {
        QTest::addColumn<int>("entry"); // of the main menu, from the top
        for (size_t entry = 0; entry < kQuestionnaires.size(); ++entry) {
            if (kQuestionnaires[entry]->kind == QuestionnaireKind::Rating)
                QTest::newRow(std::string(kQuestionnaires[entry]->title).c_str())
                    << static_cast<int>(entry);
        }
    }
    void ratingQuestionnairesByMouse() {
        QFETCH(int, entry);
        const Questionnaire& row = *kQuestionnaires.at(static_cast<size_t>(entry));
        QStringList problems;
        const QByteArray small = RatingByMouse(SmallScreen(), &problems, row);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        const QByteArray large = RatingByMouse(LargeScreen(), &problems, row);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(small.size() > 54);
        QVERIFY(small == large);
    }

    void nowAndLaterByMouse() {
        QStringList problems;
        const QByteArray small = DeedsByMouse(SmallScreen(), &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        const QByteArray large = DeedsByMouse(LargeScreen(), &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(small.size() > 54);
        QVERIFY(small == large);
    }

    // The whole-screen picture is still the primary screen, whichever screen the window is on.
    void howAreYouByMouse() {
        QStringList problems;
        const QSize picture = ValuesByMouse(SmallScreen(), &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QScreen* primary = QGuiApplication::primaryScreen();
        QCOMPARE(picture, primary->geometry().size() * primary->devicePixelRatio());
    }

    // "Меню" and "Для справки" on the main screen, and the reference screen's own button.
    void mainScreenByMouse() {
        ScreenSet set;
        Mouse mouse(SmallScreen());
        mouse.claim(set);
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowExposed(set.mainMenu()));
        mouse.checkPlace(set.mainMenu());

        // The menu bar stays above the scrolled client area: "Меню" is always on the screen.
        QMenuBar* bar = set.mainMenu()->menuBar();
        auto* menu = set.mainMenu()->findChild<QMenu*>("N1");
        const QRect title = bar->actionGeometry(menu->menuAction());
        const QRect onScreen(bar->mapToGlobal(title.topLeft()), title.size());
        QVERIFY2(SmallScreen()->availableGeometry().contains(onScreen),
                 qPrintable(Describe(onScreen)));
        const QPoint at = bar->mapTo(set.mainMenu(), title.center());
        QCOMPARE(set.mainMenu()->childAt(at), static_cast<QWidget*>(bar));
        QTest::mouseClick(set.mainMenu()->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(SmallScreen()->availableGeometry().contains(menu->geometry()));
        menu->hide();

        AnswerNextModal(
            [&](QWidget* modal) {
                mouse.checkPlace(modal);
                mouse.click(Control<QWidget>(modal, "BitBtn1"), "Вернуться в главное меню");
                if (modal->isVisible())
                    static_cast<QDialog*>(modal)->reject();
            },
            set.mainMenu());
        mouse.click(StartButton(set, "BitBtn1"), "Для справки");
        QVERIFY2(mouse.problems.isEmpty(), qPrintable(mouse.problems.join(QLatin1Char('\n'))));
        QVERIFY(!set.reference()->isVisible());
    }

    // The control that gets the keyboard focus is scrolled into view, and the keys a control
    // leaves alone scroll the client area.
    void keyboardFocusScrollsIntoView() {
        ScreenSet set;
        Mouse mouse(SmallScreen());
        mouse.claim(set);
        const auto inView = [](QWidget* control) {
            return InView(control->window()).contains(GlobalRect(control));
        };

        // Tab on the main screen reaches the last "Начать".
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowExposed(set.mainMenu()));
        QWidget* last =
            StartButton(set, StartButtonOf(*kQuestionnaires.back()).toLatin1().constData());
        for (int i = 0; i < 10 && QApplication::focusWidget() != last; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : set.mainMenu(),
                            Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), last);
        QVERIFY(inView(last));
        set.mainMenu()->hide();

        RatingScreen* s = set.screenAs<RatingScreen>(kSpheresOfWork);
        s->centreOnScreen();
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        mouse.checkPlace(s);
        // Digits rate the statements one after another down the page; after the last the page
        // button has the focus, in view.
        Control<QWidget>(s, "RadioGroup1")->findChildren<QRadioButton*>().first()->setFocus();
        const RatingPage& page = s->sheet().questionnaire().pages.front();
        for (int n = page.first; n < page.first + page.count; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
            QVERIFY2(inView(QApplication::focusWidget()), qPrintable(QString::number(n)));
        }
        QWidget* next = Control<QWidget>(s, "Button2");
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY(inView(next));
        if (QScrollArea* scroll = ScrollOf(s)) {
            // Page Down and Page Up, which a button leaves alone, scroll the area.
            QScrollBar* bar = scroll->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            bar->setValue(0);
            QTest::keyClick(next, Qt::Key_PageDown);
            const int down = bar->value();
            QVERIFY(down > 0);
            QTest::keyClick(next, Qt::Key_PageUp);
            QVERIFY(bar->value() < down);
            // Shift+Tab to the last statement brings it back into view.
            QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY(inView(QApplication::focusWidget()));
        }
        // The result: "Сохранить результат" has the focus, in view.
        CompleteRatingPages(s);
        QWidget* save = Control<QWidget>(s, "BitBtn1");
        QCOMPARE(QApplication::focusWidget(), save);
        QVERIFY(inView(save));
        mouse.checkPlace(s);
        s->hide();

        DeedsScreen* deeds = set.screenAs<DeedsScreen>(kNowAndLater);
        deeds->centreOnScreen();
        deeds->show();
        QVERIFY(QTest::qWaitForWindowExposed(deeds));
        while (const std::optional<DeedPair> pair = deeds->sheet().PairOnShow())
            deeds->PanelClick(pair->now, 0);
        QWidget* saveDeeds = Control<QWidget>(deeds, "BitBtn2");
        QCOMPARE(QApplication::focusWidget(), saveDeeds);
        QVERIFY(inView(saveDeeds));
        mouse.checkPlace(deeds);
        QVERIFY2(mouse.problems.isEmpty(), qPrintable(mouse.problems.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<QWidget> panel_;
};

VORTALIS_TEST_MAIN(SmallScreens)
#include "tst_small_screens.moc"
