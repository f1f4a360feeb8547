// Modal discipline: the free-choice pop-up stays until its step ends, the refusal notice closes
// without changing anything, and a questionnaire screen closed by any means runs its close handler
// once and brings the main screen back.
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedCard.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "output/Snapshot.h"
#include "rating/RefusalNotice.h"
#include "ui/MessageBox.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// Stands in for the main screen and counts how often it is asked to show: once per run of a
// screen's close handler, whether or not it was hidden.
class CountingMain : public QMainWindow {
public:
    // Counts requests to show, not changes on screen: a show() on a main screen that is already
    // visible still adds one. That makes a close handler that runs twice visible to a test.
    int shows = 0;
    // Counts the show events that really arrive. Two show() calls in a row on a hidden window
    // raise shows by 2 but this by 1.
    int showEvents = 0;
    // QWidget::show() ends in this virtual function, so overriding it catches the call whatever
    // the window's state. Hiding passes through here too and is not counted.
    void setVisible(bool visible) override {
        if (visible)
            ++shows;
        QMainWindow::setVisible(visible);
    }

protected:
    void showEvent(QShowEvent* event) override {
        ++showEvents;
        QMainWindow::showEvent(event);
    }
};

// The screens of the table, made and wired as the screen set makes them, over the counting main
// screen.
struct Screens {
    // The screens are looked up as direct children of this window, so byName() finds only those
    // made with it as their parent.
    CountingMain main;
    ValueRunState values;
    // Filled in table order and never reordered, because ScreenRowOf() gives the index used by
    // of() and shared().
    std::vector<Screen*> made; // by row of the table
    RefusalNotice* notice;
    ValuePairsScreen* pairs;
    FreeChoicePopup* popup;
    DeedsScreen* deeds;
    ReferenceScreen* reference;

    Screens() {
        // The three lambdas look a screen up when they are called, not when they are set, so a
        // screen may be handed them before the one they return has been made. They capture this,
        // so the struct has to stay where it was built.
        ScreenMaking with;
        with.mainScreen = &main;
        with.values = &values;
        with.refusal = [this] { return shared<RefusalNotice>(SharedScreen::Refusal); };
        with.freeChoice = [this] { return shared<FreeChoicePopup>(SharedScreen::FreeChoice); };
        with.valuePairs = [this] { return qobject_cast<ValuePairsScreen*>(of(kHowAreYou)); };
        for (const ScreenRow& row : ScreenRows())
            made.push_back(row.make(with));
        // The pointers are taken only after the loop, when every row has its screen. The
        // qobject_cast results are null if a row holds another class; the static_cast inside
        // shared() makes no such check.
        notice = shared<RefusalNotice>(SharedScreen::Refusal);
        pairs = qobject_cast<ValuePairsScreen*>(of(kHowAreYou));
        popup = shared<FreeChoicePopup>(SharedScreen::FreeChoice);
        deeds = qobject_cast<DeedsScreen*>(of(kNowAndLater));
        reference = shared<ReferenceScreen>(SharedScreen::Reference);
    }
    // Uses at(), so asking for a row not made yet throws instead of reading past the end.
    Screen* of(const Questionnaire& row) const { return made.at(ScreenRowOf(row)); }
    // Gives null for a row that is not in the vector yet, which can happen while the constructor
    // is still filling it. Form must be the class that row really makes, since the cast is
    // unchecked.
    template <class Form> Form* shared(SharedScreen which) const {
        const std::size_t row = ScreenRowOf(which);
        return row < made.size() ? static_cast<Form*>(made[row]) : nullptr;
    }
    Screen* byName(const QString& name) const {
        return main.findChild<Screen*>(name, Qt::FindDirectChildrenOnly);
    }
};

// Carries out the pending deleteLater() calls, and no other posted event, for all objects. Outside
// an event loop, controls already given up would otherwise live on, and a findChild() by name
// could still return them.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Brings each questionnaire to its result view, shown without the main menu's modal loop.
void CompleteRating(RatingScreen* screen) {
    // show() returns at once, unlike showModally(), so the clicks below can be made in plain
    // sequence without a callback.
    screen->show();
    const auto& pages = screen->sheet().questionnaire().pages;
    // The loop index starts at 0 while the button names start at 2: index 0 is finished by
    // Button2, index 1 by Button3. Every statement of a page is rated before its button is
    // clicked, since a page with one left out brings up the refusal notice.
    for (size_t page = 0; page < pages.size(); ++page) {
        // The button ids run from 0 to 5 and follow the statement number, so the answers vary:
        // statement 5 gets button 5, statement 6 gets button 0, statement 7 gets button 1.
        for (int n = pages[page].first; n < pages[page].first + pages[page].count; ++n)
            screen->findChild<QButtonGroup*>(QStringLiteral("Options%1").arg(n))
                ->button(n % 6)
                ->setChecked(true);
        screen->findChild<QPushButton*>(QStringLiteral("Button%1").arg(page + 2))->click();
        Settle();
    }
    // The screen is only hidden, so its sheet is still at the result when the test opens it again
    // with showModally().
    screen->hide();
}

// A questionnaire screen's "Вернуться в главное меню".
QPushButton* ReturnButtonOf(QWidget* screen) {
    // Finds the button by its caption, not its object name, so a change of the caption has to be
    // made here as well. The first match is returned; a screen without one fails the test.
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Вернуться в главное меню"))
            return b;
    FailTest(screen->objectName() + QStringLiteral(" has no return button"));
}

// The values travel through the test table as int and are cast back in the test. The last three
// act on the result view, so the questionnaire must be completed before they are used.
enum class Means {
    ReturnButton,
    CloseBox,
    Escape,
    CloseEvent,
    SaveButton,
    EnterOnResult,
    FailedSave
};

// The text becomes part of the row's name in the test output. The switch has no default, so a
// compiler that warns about unhandled enum values can point out a means added without a name.
const char* MeansName(Means m) {
    switch (m) {
    case Means::ReturnButton:
        return "return button";
    case Means::CloseBox:
        return "close box";
    case Means::Escape:
        return "Escape";
    case Means::CloseEvent:
        return "close event";
    case Means::SaveButton:
        return "save button";
    case Means::EnterOnResult:
        return "Enter on the result";
    case Means::FailedSave:
        return "save that fails";
    }
    return "";
}

// Sends the key where the keyboard would: to the widget holding the window's focus, from which an
// unused key passes up to its parents. Without a focus widget the window itself gets it.
void KeyToFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

// A close request as the window manager sends it (Alt+F4, the close box); returns whether the
// window accepted it.
bool SendCloseRequest(QWidget* window) {
    // The event starts out accepted, so false means that the window refused it. Sending it
    // directly leaves out QWidget::close(), which would hide the window after an accepted event;
    // here only the window's own handler can close it.
    QCloseEvent event;
    QApplication::sendEvent(window, &event);
    return event.isAccepted();
}

} // namespace

// Tests that open a modal window arm AnswerNextModal() first, because the opening call does not
// return until the window closes. The callback acts on the window and notes what it sees, and the
// checks follow once the call is back. A failed QVERIFY inside the callback would leave only the
// callback, not the test.
class ModalDiscipline : public QObject {
    Q_OBJECT
private slots:
    // Nothing but the end of its step closes the pop-up: before the first pick, and between the
    // two picks of a step.
    void popUpStaysUntilItsStepEnds_data() {
        QTest::addColumn<QString>("means");
        QTest::addColumn<bool>("afterOnePick");
        // Seven means, each before and after a pick, make 14 rows. The texts must match the
        // comparisons in the test word for word; any text not compared there takes the last
        // branch, the memo one.
        for (const char* means : {"Escape on the pop-up", "Escape on its list", "Alt+F4 key",
                                  "close box", "close request", "reject()", "Enter on its memo"}) {
            QTest::newRow((QByteArray(means) + " before a pick").constData()) << means << false;
            QTest::newRow((QByteArray(means) + " after one pick").constData()) << means << true;
        }
    }

    void popUpStaysUntilItsStepEnds() {
        QFETCH(QString, means);
        QFETCH(bool, afterOnePick);
        Screens s;
        // One show and one hide leave the main screen as it is while a questionnaire is open, with
        // shows at 1. The checks at the end expect that same 1.
        s.main.show();
        s.main.hide();
        s.pairs->show();
        // Through pair 19: step 2, with step 1's controls gone for good.
        for (int k = 1; k <= 19; ++k) {
            if (k == 10)
                AnswerNextModal(FinishFreeChoiceStep, s.pairs);
            s.pairs->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(2 * k))->click();
            Settle();
        }
        // The step number moves on when a step ends, so it already reads 2 although the pop-up
        // opens for that step only at pair 20.
        QCOMPARE(s.popup->freeChoice().currentStep(), 2);

        struct Seen {
            bool reached = false;
            bool visible = false;
            bool modal = false;
            // Starts as true so that a close request that was never sent cannot pass for a refused
            // one.
            bool requestAccepted = true;
            int step = 0;
            bool left = false;
            bool right = true;
            bool controlsShown = false;
            std::array<std::int32_t, kValueCount> tallies{};
            std::array<std::int32_t, kValueCount> talliesBefore{};
        } seen;
        AnswerNextModal(
            [&](QWidget* modal) {
                seen.reached = modal == s.popup;
                if (afterOnePick)
                    s.popup->findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
                // Taken after the optional pick, so the comparison further down shows only what
                // the attempt to close did, not what the pick did.
                seen.talliesBefore = s.values.tallies.all();
                auto* list = s.popup->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
                if (means == QLatin1String("Escape on the pop-up")) {
                    QTest::keyClick(s.popup, Qt::Key_Escape);
                } else if (means == QLatin1String("Escape on its list")) {
                    list->setFocus();
                    QTest::keyClick(list, Qt::Key_Escape);
                } else if (means == QLatin1String("Alt+F4 key")) {
                    // The key press is delivered inside Qt and reaches the focus widget as an
                    // ordinary key. What the window manager makes of Alt+F4 is the separate "close
                    // request" case.
                    KeyToFocus(s.popup, Qt::Key_F4, Qt::AltModifier);
                } else if (means == QLatin1String("close box")) {
                    s.popup->close();
                } else if (means == QLatin1String("close request")) {
                    seen.requestAccepted = SendCloseRequest(s.popup);
                } else if (means == QLatin1String("reject()")) {
                    s.popup->reject();
                } else {
                    // Sends both Escape and Enter from the memo, though the row is named after
                    // Enter alone.
                    auto* memo = s.popup->findChild<QWidget*>(QStringLiteral("Memo1"));
                    memo->setFocus();
                    QTest::keyClick(memo, Qt::Key_Escape);
                    QTest::keyClick(memo, Qt::Key_Return);
                }
                // Lets anything the attempt has queued run first, so that a delayed close would
                // show in the values read next.
                QCoreApplication::processEvents();
                seen.visible = s.popup->isVisible();
                seen.modal = QApplication::activeModalWidget() == s.popup;
                seen.step = s.popup->freeChoice().currentStep();
                seen.left = s.popup->freeChoice().taken(PickSide::Left);
                seen.right = s.popup->freeChoice().taken(PickSide::Right);
                seen.tallies = s.values.tallies.all();
                seen.controlsShown = true;
                // All four controls must be visible. One that cannot be found counts as not shown,
                // because the null test comes before isVisible().
                for (const char* name : {"ComboBox3", "ComboBox4", "BitBtn3", "BitBtn4"}) {
                    auto* w = s.popup->findChild<QWidget*>(QString::fromLatin1(name));
                    seen.controlsShown = seen.controlsShown && w && w->isVisible();
                }
                // Ends the step in the regular way, which closes the pop-up. Without it the click
                // on BitBtn40 would never return.
                FinishFreeChoiceStep(modal);
            },
            s.pairs);
        // Pair 20 opens the pop-up for step 2. The callback runs inside this click, so seen is
        // complete when the click returns.
        s.pairs->findChild<QPushButton*>(QStringLiteral("BitBtn40"))->click();

        QVERIFY(seen.reached);
        QVERIFY(seen.visible);
        QVERIFY(seen.modal);
        if (means == QLatin1String("close request"))
            QVERIFY(!seen.requestAccepted);
        QCOMPARE(seen.step, 2);
        QVERIFY(!seen.left);
        // BitBtn4 picks the right side, so that side is taken exactly in the rows with one pick,
        // while the left stays free in all of them.
        QCOMPARE(seen.right, afterOnePick);
        QVERIFY(seen.controlsShown);
        QCOMPARE(seen.tallies, seen.talliesBefore);
        // The step's own end closes it; the pairs screen stays, the main screen stays hidden.
        QVERIFY(!s.popup->isVisible());
        QCOMPARE(s.popup->freeChoice().currentStep(), 3);
        QCOMPARE(s.values.tallies.Sum(), 150);
        QVERIFY(s.pairs->isVisible());
        QCOMPARE(s.main.shows, 1);
        QVERIFY(!s.main.isVisible());
        // Once closed, the same requests do nothing more.
        s.popup->reject();
        s.popup->close();
        QCOMPARE(s.main.shows, 1);
        QVERIFY(!s.popup->isVisible());
        s.pairs->reject();
    }

    // The refusal notice closes by its button, Enter, Escape and the close box; the page, its
    // ratings and its controls stay as they were, and the main screen stays hidden.
    void refusalNoticeChangesNothing_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("means");
        // Each means is tried on the first page of TForm4. The extra row repeats Escape on the
        // second page of TForm8, where ratings from an earlier page have to survive too.
        for (const char* means : {"button", "Enter", "Escape", "close box", "close request"})
            QTest::newRow((QByteArray("means ") + means).constData()) << "TForm4" << means;
        QTest::newRow("independence, page 2, Escape") << "TForm8"
                                                      << "Escape";
    }

    void refusalNoticeChangesNothing() {
        QFETCH(QString, screen);
        QFETCH(QString, means);
        Screens s;
        s.main.show();
        s.main.hide();
        auto* rating = static_cast<RatingScreen*>(s.byName(screen));
        rating->show();
        int page = 1;
        // Page 2 is reached only through a complete page 1, so statements 1 to 10 are rated before
        // Button2 is clicked. Settle() then removes what that page change gave up.
        if (screen == QLatin1String("TForm8")) {
            for (int n = 1; n <= 10; ++n)
                rating->findChild<QButtonGroup*>(QStringLiteral("Options%1").arg(n))
                    ->button(3)
                    ->setChecked(true);
            rating->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            Settle();
            page = 2;
        }
        // page counts from 1 and the list from 0, hence the minus one.
        const RatingPage& p = rating->sheet().questionnaire().pages.at(size_t(page - 1));
        // Every statement but the page's last one.
        for (int n = p.first; n < p.first + p.count - 1; ++n)
            rating->findChild<QButtonGroup*>(QStringLiteral("Options%1").arg(n))
                ->button(n % 6)
                ->setChecked(true);
        // Reads every statement of the questionnaire, not just this page, with -1 for an unrated
        // one. A rating that is lost, added or changed anywhere makes the two lists differ.
        auto ratings = [&] {
            QList<int> all;
            for (int n = 1; n <= rating->sheet().questionnaire().statementCount; ++n)
                all << rating->sheet().rating(n).value_or(-1);
            return all;
        };
        const QList<int> before = ratings();
        // The button that finishes page 1 is Button2, and the one for page 2 is Button3. The
        // pointer is used again after the refusal, when the button must still be there.
        QPushButton* pageButton =
            rating->findChild<QPushButton*>(QStringLiteral("Button%1").arg(page + 1));

        bool reached = false;
        bool mainHiddenMeanwhile = false;
        AnswerNextModal(
            [&](QWidget* modal) {
                reached = modal == s.notice;
                mainHiddenMeanwhile = !s.main.isVisible();
                if (means == QLatin1String("button"))
                    s.notice->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                else if (means == QLatin1String("Enter"))
                    KeyToFocus(modal, Qt::Key_Return);
                else if (means == QLatin1String("Escape"))
                    KeyToFocus(modal, Qt::Key_Escape);
                else if (means == QLatin1String("close box"))
                    modal->close();
                else
                    SendCloseRequest(modal);
            },
            rating);
        pageButton->click();

        QVERIFY(reached);
        QVERIFY(mainHiddenMeanwhile);
        QVERIFY(!s.notice->isVisible());
        QCOMPARE(s.main.shows, 1); // the one show() above: the notice has no close handler
        QVERIFY(!s.main.isVisible());
        QVERIFY(rating->isVisible());
        // With the notice gone the questionnaire is the active modal window again, so input
        // returns to it and not to the main screen.
        QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(rating));
        QCOMPARE(rating->sheet().currentPage(), page);
        QVERIFY(!rating->sheet().resultShown());
        QCOMPARE(ratings(), before);
        // Runs before the controls are checked, so a page that had been marked for deletion would
        // be gone by now and fail the next lines.
        Settle();
        QVERIFY(rating->findChild<QWidget*>(QStringLiteral("Panel%1").arg(page))->isVisible());
        QVERIFY(pageButton->isVisible() && pageButton->isEnabled());
        // The keyboard is back where the page needs an answer: the statement left unrated.
        QVERIFY(rating->focusWidget());
        // The focus lies on a button inside a group box, so the parent's name tells the statement.
        // With first 1 and count 10 this is RadioGroup10, the one the loop left out.
        QCOMPARE(rating->focusWidget()->parentWidget()->objectName(),
                 QStringLiteral("RadioGroup%1").arg(p.first + p.count - 1));
        // Closing the questionnaire itself does run a close handler, which takes shows from 1 to
        // 2. This shows that the counter would have caught one run by the notice.
        rating->reject();
        QCOMPARE(s.main.shows, 2);
    }

    // Every questionnaire screen, closed by each means: its close handler runs once (the main
    // screen is asked to show once), the main screen is back, and nothing runs it again.
    void closingRunsTheCloseHandlerOnce_data() {
        QTest::addColumn<int>("entry"); // of the main menu, from the top
        QTest::addColumn<int>("means");
        // Pairs every questionnaire with all seven means, so a questionnaire added to the list is
        // covered without a change here.
        for (size_t entry = 0; entry < kQuestionnaires.size(); ++entry) {
            const std::string title(kQuestionnaires[entry]->title);
            for (Means m : {Means::ReturnButton, Means::CloseBox, Means::Escape, Means::CloseEvent,
                            Means::SaveButton, Means::EnterOnResult, Means::FailedSave})
                QTest::addRow("%s, %s", title.c_str(), MeansName(m))
                    << static_cast<int>(entry) << int(m);
        }
    }

    void closingRunsTheCloseHandlerOnce() {
        QFETCH(int, entry);
        QFETCH(int, means);
        const Means m = Means(means);
        const bool saves =
            m == Means::SaveButton || m == Means::EnterOnResult || m == Means::FailedSave;
        // Declared before the screens and so destroyed after them; the picture is looked for in
        // this folder.
        InTemporaryFolder folder;
        Screens s;
        Screen* target = s.of(*kQuestionnaires.at(static_cast<size_t>(entry)));
        QVERIFY(target);
        const QString file = ResultFileOf(target);
        // The means that save need a result to save, so the questionnaire is completed first. The
        // others close the screen without any answers given.
        if (saves) {
            if (auto* rating = qobject_cast<RatingScreen*>(target))
                CompleteRating(rating);
            else
                CompleteQuestionnaire(target);
        }
        if (m == Means::FailedSave) // a folder in the way of the picture
            QVERIFY(QDir(folder.path()).mkdir(file));
        // Puts the main screen in the hidden state it has behind an open questionnaire, then
        // clears both counters, so that only the closing under test is counted.
        s.main.show();
        QCoreApplication::processEvents();
        s.main.hide();
        s.main.shows = 0;
        s.main.showEvents = 0;

        struct Seen {
            bool reached = false;
            bool mainHidden = false;
            bool errorBox = false;
        } seen;
        AnswerNextModal(
            [&](QWidget* modal) {
                seen.reached = modal == target;
                seen.mainHidden = !s.main.isVisible();
                // Looked up for every means but used only by those that save, where the screen
                // already stands at its result.
                QAbstractButton* save = SaveButtonOf(modal);
                switch (m) {
                case Means::ReturnButton:
                    ReturnButtonOf(modal)->click();
                    break;
                case Means::CloseBox:
                    modal->close();
                    break;
                case Means::Escape:
                    KeyToFocus(modal, Qt::Key_Escape);
                    break;
                case Means::CloseEvent:
                    SendCloseRequest(modal);
                    break;
                case Means::SaveButton:
                    save->click();
                    break;
                case Means::EnterOnResult:
                    // From the table where there is one: Enter there belongs to the dialog.
                    if (auto* grid = modal->findChild<QWidget*>(QStringLiteral("StringGrid1")))
                        grid->setFocus();
                    else
                        save->setFocus();
                    KeyToFocus(modal, Qt::Key_Return);
                    break;
                case Means::FailedSave:
                    // Armed before the click, because the error box opens while the click is still
                    // running. The box must have the questionnaire as its parent, not the hidden
                    // main screen.
                    AnswerNextErrorBox([&](QMessageBox& box) {
                        seen.errorBox = box.objectName() == QLatin1String("ErrorBox") &&
                                        box.parentWidget() == modal;
                    });
                    save->click();
                    AnswerNextErrorBox({});
                    break;
                }
            },
            nullptr);
        target->showModally();

        QVERIFY(seen.reached);
        QVERIFY(seen.mainHidden);
        QVERIFY(!target->isVisible());
        // The two counters check different things: shows catches a handler that runs twice,
        // showEvents proves that the main screen really came back from hidden.
        QCOMPARE(s.main.shows, 1);
        QCOMPARE(s.main.showEvents, 1);
        QVERIFY(s.main.isVisible());
        // A save that fails still closes the screen with the same result as one that succeeds.
        // Every means without saving ends as Rejected.
        QCOMPARE(target->result(), saves ? kModalResultYes : int(QDialog::Rejected));
        const QFileInfo picture(QDir(folder.path()).filePath(file));
        // isFile() is false for a folder, so the one put in the way for the failed save does not
        // count as a picture.
        QCOMPARE(picture.isFile(), m == Means::SaveButton || m == Means::EnterOnResult);
        QCOMPARE(seen.errorBox, m == Means::FailedSave);
        // Closing what is already closed runs nothing.
        target->close();
        // QDialog::reject() goes through done() even on a hidden dialog, so being closed already
        // is not enough in itself to keep a handler from running again.
        target->reject();
        SendCloseRequest(target);
        QCOMPARE(s.main.shows, 1);
    }

    // Through the real main menu: one Show event of the main screen per closing, and the main
    // screen is hidden exactly while a questionnaire is open, for every entry in turn.
    void mainMenuComesBackOncePerClosing() {
        ScreenSet set;
        set.mainMenu()->show();
        // Waits until the menu is on screen, so that its first Show event is over before the
        // counting filter is installed.
        QVERIFY(QTest::qWaitForWindowExposed(set.mainMenu()));
        int showEvents = 0;
        int hideEvents = 0;
        struct Counter : QObject {
            int* shows;
            int* hides;
            Counter(int* s, int* h) : shows(s), hides(h) {}
            // Each comparison adds 0 or 1 to its counter. Returning false passes the event on, so
            // the menu behaves as it would without the filter.
            bool eventFilter(QObject*, QEvent* e) override {
                *shows += e->type() == QEvent::Show;
                *hides += e->type() == QEvent::Hide;
                return false;
            }
        } counter(&showEvents, &hideEvents);
        set.mainMenu()->installEventFilter(&counter);
        int closings = 0;
        for (const Questionnaire* row : kQuestionnaires) {
            const QString entry = StartButtonOf(*row);
            // The three ways are Escape, close() and a bare close request. The same menu is used
            // throughout, so a fault left behind by one closing would show in the next.
            for (int how = 0; how < 3; ++how) {
                bool hiddenWhileOpen = false;
                AnswerNextModal(
                    [&](QWidget* modal) {
                        hiddenWhileOpen = !set.mainMenu()->isVisible();
                        if (how == 0)
                            KeyToFocus(modal, Qt::Key_Escape);
                        else if (how == 1)
                            modal->close();
                        else
                            SendCloseRequest(modal);
                    },
                    nullptr);
                // The click returns only after the questionnaire has closed, so the checks below
                // see the menu as the closing left it.
                QTest::mouseClick(Control<QPushButton>(set.mainMenu(), entry), Qt::LeftButton);
                ++closings;
                QVERIFY2(hiddenWhileOpen, qPrintable(entry));
                QVERIFY2(set.mainMenu()->isVisible(), qPrintable(entry));
                // Both totals are compared after every closing, not just at the end: they stand at
                // 3 after the first questionnaire and 6 after the second. An extra or missing
                // event is therefore reported at the entry that caused it.
                QCOMPARE(showEvents, closings);
                QCOMPARE(hideEvents, closings);
                QVERIFY(!QApplication::activeModalWidget());
            }
        }
        set.mainMenu()->removeEventFilter(&counter);
    }

    // The reference screen has no close handler: the main screen stays as it is.
    void referenceScreenLeavesTheMainScreenAlone_data() {
        QTest::addColumn<QString>("means");
        for (const char* means : {"button", "Escape", "close box", "close request"})
            QTest::newRow(means) << means;
    }

    void referenceScreenLeavesTheMainScreenAlone() {
        QFETCH(QString, means);
        Screens s;
        // The main screen stays visible here, unlike in the questionnaire tests. The counter is
        // cleared so that this show() is left out.
        s.main.show();
        s.main.shows = 0;
        bool reached = false;
        AnswerNextModal(
            [&](QWidget* modal) {
                reached = modal == s.reference;
                if (means == QLatin1String("button"))
                    modal->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
                else if (means == QLatin1String("Escape"))
                    KeyToFocus(modal, Qt::Key_Escape);
                else if (means == QLatin1String("close box"))
                    modal->close();
                else
                    SendCloseRequest(modal);
            },
            nullptr);
        s.reference->showModally();
        QVERIFY(reached);
        QVERIFY(!s.reference->isVisible());
        QVERIFY(s.main.isVisible());
        // Checks shows and not showEvents, because a needless show() on a visible window sends no
        // event and would pass unnoticed.
        QCOMPARE(s.main.shows, 0);
    }
};

VORTALIS_TEST_MAIN(ModalDiscipline)
#include "tst_modal.moc"
