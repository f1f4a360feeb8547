// Every questionnaire taken with the keyboard alone, from the main menu to a saved picture and
// back: each key goes to the focused control, as a keyboard user's keys do. No mouse event, no call
// of a handler, no setChecked: only keys, and the window system's part of giving the focus back to
// the window below one that closed.
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <deque>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "output/Snapshot.h"
#include "rating/RefusalNotice.h"
#include "ui/MessageBox.h"
#include "ui/ResultGrid.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

QString Describe(const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    QString text = w->window()->objectName() + QLatin1Char('/') + w->objectName() +
                   QLatin1Char(':') + QString::fromLatin1(w->metaObject()->className());
    if (const QVariant n = w->property("statement"); n.isValid())
        text += QStringLiteral(" (statement %1, option %2)")
                    .arg(n.toInt())
                    .arg(static_cast<const QAbstractButton*>(w)->text());
    return text;
}

// Where a key goes: an open pop-up list or menu takes the keyboard, otherwise the focused control.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

int StatementOf(const QWidget* w) {
    return qobject_cast<const QRadioButton*>(w) ? w->property("statement").toInt() : 0;
}

// Plays a list of steps, one key at most per step, from a chain of zero timers. The next timer is
// started before a step runs, so a key that opens a modal screen (which blocks inside exec()) is
// followed by the next steps from inside that screen's own event loop.
class KeyPlayer : public QObject {
public:
    // A step that runs again on each tick until it returns true; it presses at most one key per
    // call and never one that opens a modal window.
    using Until = std::function<bool()>;

    void until(const QString& what, Until step) {
        steps_.push_back({what, std::move(step), false});
    }
    // A step that runs once and may open a modal window (it then returns when that closes).
    void once(const QString& what, std::function<void()> step) {
        steps_.push_back({what,
                          [step = std::move(step)] {
                              step();
                              return true;
                          },
                          true});
    }

    // Keys for the focused control.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& what = {}) {
        once(what.isEmpty() ? QKeySequence(key | modifiers).toString() : what,
             [this, key, modifiers] { press(key, modifiers); });
    }
    // Tab (or Shift+Tab) until `reached` holds for the focused control.
    void tabUntil(const QString& what, const std::function<bool(QWidget*)>& reached,
                  bool back = false) {
        auto presses = std::make_shared<int>(0);
        until(what, [this, what, reached, back, presses] {
            QWidget* focus = QApplication::focusWidget();
            if (focus && reached(focus))
                return true;
            if (++*presses > 80)
                return fail(QStringLiteral("no Tab reaches %1").arg(what));
            press(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            return false;
        });
    }
    void tabTo(QWidget* screen, const QString& name, bool back = false) {
        tabUntil(
            name,
            [screen, name](QWidget* w) { return w->window() == screen && w->objectName() == name; },
            back);
    }
    // Waits (200 ticks at most) for a state that the previous key brings about.
    void expect(const QString& what, const std::function<bool()>& holds) {
        auto ticks = std::make_shared<int>(0);
        until(what, [this, what, holds, ticks] {
            if (holds())
                return true;
            if (++*ticks > 200)
                fail(QStringLiteral("never came: %1 (focus on %2)")
                         .arg(what, Describe(QApplication::focusWidget())));
            return false;
        });
    }
    void expectFocus(QWidget* screen, const QString& name) {
        expect(QStringLiteral("focus on %1/%2").arg(screen->objectName(), name), [screen, name] {
            QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == screen && focus->objectName() == name &&
                   QApplication::activeModalWidget() == (screen->isModal() ? screen : nullptr);
        });
    }

    bool fail(const QString& message) {
        if (failure_.isEmpty())
            failure_ = QStringLiteral("step %1 \"%2\": %3")
                           .arg(index_)
                           .arg(index_ < steps_.size() ? steps_[index_].what : QString(), message);
        return false;
    }

    // Plays every step; returns the first failure, empty when every step held.
    QString play(int timeoutMs = 60000) {
        QEventLoop loop;
        loop_ = &loop;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [this] { fail(QStringLiteral("timed out")); });
        guard.start(timeoutMs);
        QTimer::singleShot(0, this, &KeyPlayer::tick);
        loop.exec();
        loop_ = nullptr;
        return failure_;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = KeyTarget();
        if (!focus) {
            fail(QStringLiteral("no control has the focus for %1")
                     .arg(QKeySequence(key | modifiers).toString()));
            return;
        }
        QTest::keyClick(focus, key, modifiers);
    }

private:
    struct Step {
        QString what;
        Until run;
        bool once;
    };

    void tick() {
        if (!loop_)
            return;
        // First the next tick: this one may block inside a modal screen's exec().
        QTimer::singleShot(0, this, &KeyPlayer::tick);
        if (!failure_.isEmpty() || index_ >= steps_.size()) {
            finish();
            return;
        }
        // The window system's part: when a window closes, the window below becomes active again.
        // The offscreen platform has no window manager to do that.
        if (!QApplication::activeWindow()) {
            QWidget* below = QApplication::activeModalWidget();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (!below && top->isVisible() && qobject_cast<MainMenu*>(top))
                    below = top;
            if (below)
                below->activateWindow();
            return;
        }
        const std::size_t current = index_;
        if (steps_[current].once) {
            ++index_;
            ++depth_;
            steps_[current].run();
            --depth_;
        } else if (steps_[current].run()) {
            ++index_;
        }
    }

    // Leaves every window closed (after a failure, by force) and stops once no step is blocked.
    void finish() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (auto* choice = qobject_cast<FreeChoicePopup*>(modal)) {
            // Its step must end before it closes.
            for (QPushButton* b : choice->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled())
                    b->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else if (depth_ == 0 && loop_) {
            loop_->quit();
            loop_ = nullptr;
        }
    }

    std::deque<Step> steps_;
    std::size_t index_ = 0;
    int depth_ = 0;
    QString failure_;
    QEventLoop* loop_ = nullptr;
};

// How a statement is rated: digits, or arrows to the option and Space to choose it.
enum class RateBy { Digits, Arrows };

int RatingFor(int statement) {
    return (statement * 7 + statement / 5) % 6;
}

// The statements of the current page, rated from the keyboard, until the page's button has focus.
void RatePage(KeyPlayer& keys, RatingScreen* screen, int page, RateBy by) {
    const RatingPage& p = screen->sheet().questionnaire().pages.at(static_cast<size_t>(page - 1));
    const QString button = QStringLiteral("Button%1").arg(page + 1);
    keys.tabUntil(QStringLiteral("statement %1").arg(p.first),
                  [first = p.first](QWidget* w) { return StatementOf(w) == first; });
    auto next = std::make_shared<int>(p.first);
    auto arrows = std::make_shared<int>(-1);
    keys.until(QStringLiteral("rate page %1").arg(page), [=, &keys] {
        QWidget* focus = QApplication::focusWidget();
        if (*next == p.first + p.count) {
            if (focus && focus->objectName() == button)
                return true;
            return keys.fail(
                QStringLiteral("after the last statement the focus is on %1").arg(Describe(focus)));
        }
        if (StatementOf(focus) != *next)
            return keys.fail(QStringLiteral("statement %1 expected to have the focus, not %2")
                                 .arg(*next)
                                 .arg(Describe(focus)));
        const int option = RatingFor(*next);
        if (by == RateBy::Digits) {
            keys.press(static_cast<Qt::Key>(Qt::Key_0 + option));
            ++*next;
            return false;
        }
        // Arrows: Right from option 0 to the wanted one, Space to choose it, Tab onwards.
        const int at = static_cast<QAbstractButton*>(focus)->text().toInt();
        if (*arrows < 0 && at != option) {
            keys.press(at < option ? Qt::Key_Right : Qt::Key_Left);
        } else if (*arrows < 0) {
            keys.press(Qt::Key_Space);
            *arrows = 0;
        } else {
            keys.press(Qt::Key_Tab);
            *arrows = -1;
            ++*next;
        }
        return false;
    });
}

// From the main menu: Tab to the entry's "Начать" and press Space or Enter.
void OpenFromMenu(KeyPlayer& keys, ScreenSet& set, const QString& entry, QWidget* screen,
                  Qt::Key press = Qt::Key_Space) {
    keys.tabTo(set.mainMenu(), entry);
    keys.key(press, {}, QKeySequence(press).toString() + QStringLiteral(" on ") + entry);
    keys.expect(screen->objectName() + QStringLiteral(" opened"), [screen] {
        QWidget* focus = QApplication::focusWidget();
        return QApplication::activeModalWidget() == screen && focus && focus->window() == screen;
    });
    // First opened, the screen has the focus on its instruction, at the top.
    keys.once(QStringLiteral("focus on the instruction"), [&keys, screen] {
        if (QApplication::focusWidget()->objectName() != QLatin1String("Memo1"))
            keys.fail(QStringLiteral("opened with the focus on ") +
                      Describe(QApplication::focusWidget()));
    });
}

// Enter on the result view: the picture is saved, the screen closes, the main menu comes back with
// the focus on the entry it was opened from.
void SaveAndReturn(KeyPlayer& keys, ScreenSet& set, QWidget* screen, const QString& entry) {
    keys.key(Qt::Key_Return, {}, QStringLiteral("Enter on the result"));
    keys.expect(QStringLiteral("back at the main menu"), [&set, screen] {
        return !screen->isVisible() && set.mainMenu()->isVisible() &&
               !QApplication::activeModalWidget();
    });
    keys.expectFocus(set.mainMenu(), entry);
}

QString SavedFile(const QWidget* screen) {
    return ResultFileOf(screen);
}

} // namespace

class Keyboard : public QObject {
    Q_OBJECT
private slots:
    void ratingQuestionnaire_data() {
        QTest::addColumn<int>("row"); // of the table of questionnaires, from the top
        QTest::addColumn<bool>("arrowsOnFirstPage");
        QTest::addColumn<bool>("openWithEnter");
        // Each rating questionnaire of the table, the first pages rated by arrows or by digits
        // and the screens opened by Enter or by Space in turn.
        int rating = 0;
        for (size_t row = 0; row < kQuestionnaires.size(); ++row) {
            if (kQuestionnaires[row]->kind != QuestionnaireKind::Rating)
                continue;
            QTest::newRow(std::string(kQuestionnaires[row]->title).c_str())
                << static_cast<int>(row) << (rating % 2 == 1) << (rating % 3 == 0);
            ++rating;
        }
    }

    // Digits 0-5 rate a statement and move on; after the last one the page's button has the focus
    // and Enter leaves the page; Enter on the result saves.
    void ratingQuestionnaire() {
        QFETCH(int, row);
        QFETCH(bool, arrowsOnFirstPage);
        QFETCH(bool, openWithEnter);
        InTemporaryFolder folder;
        ScreenSet set;
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        const Questionnaire& questionnaire = *kQuestionnaires.at(static_cast<size_t>(row));
        auto* screen = set.screenAs<RatingScreen>(questionnaire);
        const QString entry = StartButtonOf(questionnaire);
        const RatingQuestionnaire& q = screen->sheet().questionnaire();

        KeyPlayer keys;
        OpenFromMenu(keys, set, entry, screen, openWithEnter ? Qt::Key_Return : Qt::Key_Space);
        for (int page = 1; page <= static_cast<int>(q.pages.size()); ++page) {
            RatePage(keys, screen, page,
                     page == 1 && arrowsOnFirstPage ? RateBy::Arrows : RateBy::Digits);
            keys.key(Qt::Key_Return, {}, QStringLiteral("Enter on the page button"));
            if (page < static_cast<int>(q.pages.size()))
                keys.expect(QStringLiteral("page %1").arg(page + 1),
                            [screen, page] { return screen->sheet().currentPage() == page + 1; });
        }
        keys.expectFocus(screen, QStringLiteral("BitBtn1"));
        SaveAndReturn(keys, set, screen, entry);
        const QString failure = keys.play();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QVERIFY(screen->sheet().resultShown());
        for (int n = 1; n <= q.statementCount; ++n)
            QCOMPARE(screen->sheet().rating(n), Rating(RatingFor(n)));
        QCOMPARE(screen->result(), kModalResultYes);
        const QFileInfo saved(QDir(folder.path()).filePath(SavedFile(screen)));
        QVERIFY2(saved.isFile() && saved.size() > 0, qPrintable(saved.filePath()));
    }

    // Pairs by Space, Enter and Tab; the pop-up's lists by arrows, its "Выбрать" buttons by Space
    // and Enter; the result saved with Enter.
    void howAreYou() {
        InTemporaryFolder folder;
        ScreenSet set;
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        ValuePairsScreen* pairs = set.screenAs<ValuePairsScreen>(kHowAreYou);
        FreeChoicePopup* popup = set.freeChoice();

        // The same choices played on the rules alone give the table the screen must show.
        ValueRunState expected;
        PairSequence sequence;
        FreeChoice choice;

        KeyPlayer keys;
        OpenFromMenu(keys, set, QStringLiteral("Button1"), pairs, Qt::Key_Return);
        keys.tabTo(pairs, QStringLiteral("BitBtn1"));
        for (int k = 1; k <= kPairCount; ++k) {
            const bool second = k % 3 == 0 || k == kPairCount;
            keys.expectFocus(pairs,
                             QStringLiteral("BitBtn%1").arg(PairButtonNumber(k, Side::First)));
            if (second) {
                keys.key(Qt::Key_Tab);
                keys.expectFocus(pairs,
                                 QStringLiteral("BitBtn%1").arg(PairButtonNumber(k, Side::Second)));
            }
            keys.key(k % 2 ? Qt::Key_Space : Qt::Key_Return, {},
                     QStringLiteral("choose in pair %1").arg(k));
            const PressOutcome pressed =
                sequence.Press(k, second ? Side::Second : Side::First, expected);
            if (!pressed.showsFreeChoice)
                continue;

            // The pop-up: its step's left list has the focus. Some steps start on the right.
            const int step = choice.currentStep();
            const FreeChoiceStep& s = Step(step);
            const bool rightFirst = step % 2 == 0;
            const int left = (3 * step) % static_cast<int>(s.list.size());
            const int right = (5 * step + 1) % static_cast<int>(s.list.size());
            const QString leftList =
                QStringLiteral("ComboBox%1").arg(PickControlNumber(s.number, PickSide::Left));
            const QString rightList =
                QStringLiteral("ComboBox%1").arg(PickControlNumber(s.number, PickSide::Right));
            const QString leftPick =
                QStringLiteral("BitBtn%1").arg(PickControlNumber(s.number, PickSide::Left));
            const QString rightPick =
                QStringLiteral("BitBtn%1").arg(PickControlNumber(s.number, PickSide::Right));
            keys.expectFocus(popup, leftList);
            auto pickOn = [&](const QString& list, int position, const QString& button,
                              Qt::Key pressKey) {
                keys.tabTo(popup, list);
                for (int i = 0; i < position; ++i)
                    keys.key(Qt::Key_Down);
                keys.expect(list + QStringLiteral(" at %1").arg(position), [=] {
                    auto* box = popup->findChild<QComboBox*>(list);
                    return box && box->currentIndex() == position;
                });
                keys.tabTo(popup, button);
                keys.key(pressKey, {}, QStringLiteral("Выбрать: ") + button);
            };
            if (rightFirst) {
                pickOn(rightList, right, rightPick, Qt::Key_Return);
                keys.expectFocus(popup, leftList); // on to the side still open
                pickOn(leftList, left, leftPick, Qt::Key_Space);
            } else {
                pickOn(leftList, left, leftPick, Qt::Key_Space);
                keys.expectFocus(popup, rightList);
                pickOn(rightList, right, rightPick, Qt::Key_Return);
            }
            choice.Pick(step, rightFirst ? PickSide::Right : PickSide::Left,
                        rightFirst ? right : left, expected);
            choice.Pick(step, rightFirst ? PickSide::Left : PickSide::Right,
                        rightFirst ? left : right, expected);
            keys.expect(QStringLiteral("pop-up closed after step %1").arg(step),
                        [popup] { return !popup->isVisible(); });
        }
        keys.expectFocus(pairs, QStringLiteral("BitBtn91"));
        SaveAndReturn(keys, set, pairs, QStringLiteral("Button1"));
        const QString failure = keys.play();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QVERIFY(choice.finished());
        QVERIFY(popup->freeChoice().finished());
        QCOMPARE(pairs->sequence().answered(), kPairCount);
        auto* grid = pairs->findChild<ResultGrid*>(QStringLiteral("StringGrid1"));
        const auto rows = ValueResultRows(expected.tallies);
        QCOMPARE(expected.tallies.Sum(), 150);
        for (int row = 1; row <= kValueCount; ++row) {
            QCOMPARE(grid->cell(row, 0), Text(rows[static_cast<size_t>(row - 1)].label));
            QCOMPARE(grid->cell(row, 1),
                     QString::fromStdString(rows[static_cast<size_t>(row - 1)].score));
        }
        QCOMPARE(pairs->result(), kModalResultYes);
        const QFileInfo saved(QDir(folder.path()).filePath(SavedFile(pairs)));
        QVERIFY2(saved.isFile() && saved.size() > 0, qPrintable(saved.filePath()));
    }

    // Cards by Space and Enter; Tab and Shift+Tab between the two slots.
    void nowAndLater() {
        InTemporaryFolder folder;
        ScreenSet set;
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        DeedsScreen* deeds = set.screenAs<DeedsScreen>(kNowAndLater);
        auto cardName = [](int deed) { return QStringLiteral("Panel%1").arg(CardNumber(deed)); };

        DeedSheet expected;
        KeyPlayer keys;
        OpenFromMenu(keys, set, QStringLiteral("Button4"), deeds);
        keys.tabTo(deeds, cardName(DeedPairSequence()[0].now));
        DeedSide focused = DeedSide::Now;
        for (int c = 0; c < kDeedPairCount; ++c) {
            const DeedPair pair = DeedPairSequence()[static_cast<size_t>(c)];
            const DeedSide wanted = (c * 5 + c / 7) % 3 == 0 ? DeedSide::Later : DeedSide::Now;
            if (wanted != focused)
                keys.key(Qt::Key_Tab, wanted == DeedSide::Now ? Qt::ShiftModifier : Qt::NoModifier);
            const int deed = wanted == DeedSide::Now ? pair.now : pair.later;
            keys.expectFocus(deeds, cardName(deed));
            keys.key(c % 2 ? Qt::Key_Return : Qt::Key_Space, {},
                     QStringLiteral("choose %1").arg(QString::fromLatin1(DeedAt(deed).code)));
            expected.Choose(deed);
            focused = wanted; // the focus stays on the slot just chosen
        }
        keys.expectFocus(deeds, QStringLiteral("BitBtn2"));
        SaveAndReturn(keys, set, deeds, QStringLiteral("Button4"));
        const QString failure = keys.play();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QVERIFY(deeds->sheet().finished());
        QCOMPARE(deeds->sheet().tallies(), expected.tallies());
        QCOMPARE(deeds->result(), kModalResultYes);
        const QFileInfo saved(QDir(folder.path()).filePath(SavedFile(deeds)));
        QVERIFY2(saved.isFile() && saved.size() > 0, qPrintable(saved.filePath()));
    }

    // The keys of the table in docs/keyboard.md that the runs above do not press.
    void keysOfTheTable() {
        InTemporaryFolder folder;
        ScreenSet set;
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        RatingScreen* screen = set.screenAs<RatingScreen>(kLevelsOfEducation);
        struct Seen {
            bool arrowsChoseNothing = false;
            bool spaceChose = false;
            bool otherDigitsIgnored = false;
            bool enterOnStatementStays = false;
            bool shiftTabBack = false;
            bool leftMovesBack = false;
            bool upDownStay = false;
            bool keypadRates = false;
            bool enterInTextBoxIsANewLine = false;
            bool gridEnterSaves = false;
        } seen;
        KeyPlayer keys;
        OpenFromMenu(keys, set, QStringLiteral("Button5"), screen);
        keys.tabUntil(QStringLiteral("statement 1"),
                      [](QWidget* w) { return StatementOf(w) == 1; });
        keys.key(Qt::Key_Right);
        keys.key(Qt::Key_Right);
        keys.once(QStringLiteral("arrows move, choose nothing"), [&] {
            seen.arrowsChoseNothing =
                !screen->sheet().rating(1) && StatementOf(QApplication::focusWidget()) == 1 &&
                static_cast<QAbstractButton*>(QApplication::focusWidget())->text() ==
                    QStringLiteral("2");
        });
        keys.key(Qt::Key_Space);
        keys.once(QStringLiteral("Space chooses"),
                  [&] { seen.spaceChose = screen->sheet().rating(1) == Rating(2); });
        for (Qt::Key k : {Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9})
            keys.key(k);
        keys.key(Qt::Key_Return);
        keys.once(QStringLiteral("6-9 and Enter change nothing"), [&] {
            seen.otherDigitsIgnored = screen->sheet().rating(1) == Rating(2) &&
                                      StatementOf(QApplication::focusWidget()) == 1;
            seen.enterOnStatementStays = screen->isVisible() && screen->sheet().currentPage() == 1;
        });
        keys.key(Qt::Key_Left);
        keys.once(QStringLiteral("Left moves back"), [&] {
            seen.leftMovesBack =
                static_cast<QAbstractButton*>(QApplication::focusWidget())->text() ==
                QStringLiteral("1");
        });
        keys.key(Qt::Key_Up);
        keys.key(Qt::Key_Down);
        keys.once(QStringLiteral("Up and Down stay"), [&] {
            QWidget* focus = QApplication::focusWidget();
            seen.upDownStay = StatementOf(focus) == 1 &&
                              static_cast<QAbstractButton*>(focus)->text() == QStringLiteral("1");
        });
        keys.key(Qt::Key_4, Qt::KeypadModifier);
        keys.once(QStringLiteral("keypad digits rate"), [&] {
            seen.keypadRates = screen->sheet().rating(1) == Rating(4) &&
                               StatementOf(QApplication::focusWidget()) == 2;
        });
        keys.key(Qt::Key_Tab, Qt::ShiftModifier);
        keys.once(QStringLiteral("Shift+Tab goes back"),
                  [&] { seen.shiftTabBack = StatementOf(QApplication::focusWidget()) == 1; });
        // The instruction above the statements is an editable text box: Enter is a new line.
        auto* memo = screen->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        const int lines = memo->blockCount();
        keys.tabTo(screen, QStringLiteral("Memo1"), true);
        keys.key(Qt::Key_Return);
        keys.once(QStringLiteral("Enter in the text box"), [&, lines] {
            seen.enterInTextBoxIsANewLine = memo->blockCount() == lines + 1 &&
                                            screen->isVisible() &&
                                            QApplication::focusWidget() == memo;
        });
        // Through the pages with digits; on the result, Enter from the table saves as well.
        for (int page = 1; page <= 3; ++page) {
            RatePage(keys, screen, page, RateBy::Digits);
            keys.key(Qt::Key_Return);
        }
        keys.expectFocus(screen, QStringLiteral("BitBtn1"));
        keys.tabTo(screen, QStringLiteral("StringGrid1"));
        keys.key(Qt::Key_Return, {}, QStringLiteral("Enter on the table"));
        keys.once(QStringLiteral("saved from the table"), [&] {
            seen.gridEnterSaves = !screen->isVisible() && screen->result() == kModalResultYes;
        });
        keys.expectFocus(set.mainMenu(), QStringLiteral("Button5"));
        const QString failure = keys.play();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(seen.arrowsChoseNothing);
        QVERIFY(seen.spaceChose);
        QVERIFY(seen.otherDigitsIgnored);
        QVERIFY(seen.enterOnStatementStays);
        QVERIFY(seen.shiftTabBack);
        QVERIFY(seen.leftMovesBack);
        QVERIFY(seen.upDownStay);
        QVERIFY(seen.keypadRates);
        QVERIFY(seen.enterInTextBoxIsANewLine);
        QVERIFY(seen.gridEnterSaves);
        QVERIFY(QFileInfo(QDir(folder.path()).filePath(SavedFile(screen))).isFile());
    }

    // Enter presses a focused button on the main screen as in the dialogs.
    void enterOnTheMainMenu_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Начать") << "Button2"
                                << "TForm3";
        QTest::newRow("Для справки") << "BitBtn1"
                                     << "TForm7";
    }

    void enterOnTheMainMenu() {
        QFETCH(QString, button);
        QFETCH(QString, opens);
        ScreenSet set;
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        QString opened;
        QPointer<QTimer> waiting = AnswerNextModal(
            [&](QWidget* modal) {
                opened = modal->objectName();
                static_cast<QDialog*>(modal)->reject();
            },
            nullptr, 300);
        auto* target = set.mainMenu()->findChild<QPushButton*>(button);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return); // the screen opens and is answered inside
        delete waiting.data(); // nothing opened: the timer must not outlive the test
        QCOMPARE(opened, opens);
        QVERIFY(set.mainMenu()->isVisible());
    }

    // Enter in a pop-up list picks that list's own side, and nothing once the side is taken.
    void enterInAPopUpList_data() {
        QTest::addColumn<int>("list");
        QTest::newRow("left list") << 1;
        QTest::newRow("right list") << 2;
    }

    void enterInAPopUpList() {
        QFETCH(int, list);
        ScreenSet set;
        set.screenAs<ValuePairsScreen>(kHowAreYou)->show();
        QVERIFY(QTest::qWaitForWindowActive(set.screenAs<ValuePairsScreen>(kHowAreYou)));
        struct Seen {
            bool left = false;
            bool right = false;
            int pickedAt = -1;
            bool secondEnterIgnored = false;
            bool open = false;
        } seen;
        ValueTallies before;
        AnswerNextModal(
            [&](QWidget* modal) {
                auto* box = modal->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(list));
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Down);
                QTest::keyClick(box, Qt::Key_Down);
                QTest::keyClick(box, Qt::Key_Return);
                seen.left = set.freeChoice()->freeChoice().taken(PickSide::Left);
                seen.right = set.freeChoice()->freeChoice().taken(PickSide::Right);
                seen.pickedAt = box->currentIndex();
                // Back to the same list: its side is taken, Enter changes nothing.
                box->setFocus();
                const int current = set.freeChoice()->freeChoice().currentStep();
                QTest::keyClick(box, Qt::Key_Return);
                seen.secondEnterIgnored =
                    set.freeChoice()->freeChoice().currentStep() == current && modal->isVisible();
                seen.open = modal->isVisible();
                // Ends the step, whatever Enter did.
                for (QPushButton* b : modal->findChildren<QPushButton*>())
                    if (b->isVisible() && b->isEnabled())
                        b->click();
            },
            set.screenAs<ValuePairsScreen>(kHowAreYou));
        for (int k = 1; k <= kPairsPerPanel; ++k)
            set.screenAs<ValuePairsScreen>(kHowAreYou)
                ->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(2 * k - 1))
                ->click();
        QVERIFY(!set.freeChoice()->isVisible());
        QVERIFY(seen.open);
        const int taken = seen.left == seen.right ? 0 : seen.left ? 1 : 2;
        QCOMPARE(taken, list);
        QCOMPARE(seen.pickedAt, 2);
        QVERIFY(seen.secondEnterIgnored);
        set.screenAs<ValuePairsScreen>(kHowAreYou)->reject();
    }

    // An open pop-up list: Enter takes the entry and closes the list, Escape closes it; neither
    // picks, neither closes the pop-up.
    void openPopUpList() {
        ScreenSet set;
        set.screenAs<ValuePairsScreen>(kHowAreYou)->show();
        QVERIFY(QTest::qWaitForWindowActive(set.screenAs<ValuePairsScreen>(kHowAreYou)));
        struct Seen {
            bool opened = false;
            bool closedByEnter = false;
            int takenEntry = -1;
            bool closedByEscape = false;
            int keptEntry = -1;
            bool picked = true;
            bool stillOpen = false;
        } seen;
        AnswerNextModal(
            [&](QWidget* modal) {
                auto* box = modal->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
                seen.opened = QApplication::activePopupWidget() != nullptr;
                QTest::keyClick(KeyTarget(), Qt::Key_Down);
                QTest::keyClick(KeyTarget(), Qt::Key_Down);
                QTest::keyClick(KeyTarget(), Qt::Key_Return);
                seen.closedByEnter = !QApplication::activePopupWidget();
                seen.takenEntry = box->currentIndex();
                QTest::keyClick(box, Qt::Key_Space);
                QTest::keyClick(KeyTarget(), Qt::Key_Down);
                QTest::keyClick(KeyTarget(), Qt::Key_Escape);
                seen.closedByEscape = !QApplication::activePopupWidget();
                seen.keptEntry = box->currentIndex();
                seen.picked = set.freeChoice()->freeChoice().taken(PickSide::Left) ||
                              set.freeChoice()->freeChoice().taken(PickSide::Right);
                seen.stillOpen = modal->isVisible();
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                for (QPushButton* b : modal->findChildren<QPushButton*>())
                    if (b->isVisible() && b->isEnabled())
                        b->click();
            },
            set.screenAs<ValuePairsScreen>(kHowAreYou));
        for (int k = 1; k <= kPairsPerPanel; ++k)
            set.screenAs<ValuePairsScreen>(kHowAreYou)
                ->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(2 * k))
                ->click();
        QVERIFY(!set.freeChoice()->isVisible());
        QVERIFY(seen.opened);
        QVERIFY(seen.closedByEnter);
        QCOMPARE(seen.takenEntry, 2);
        QVERIFY(seen.closedByEscape);
        QCOMPARE(seen.keptEntry, 2);
        QVERIFY(!seen.picked);
        QVERIFY(seen.stillOpen);
        set.screenAs<ValuePairsScreen>(kHowAreYou)->reject();
    }

    // The error box of a failed save closes by Enter and by Escape, from the focus it opens with.
    void errorBoxKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void errorBoxKeys() {
        QFETCH(int, key);
        QWidget screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        struct Seen {
            bool shown = false;
            bool closed = false;
        } seen;
        AnswerNextErrorBox([&](QMessageBox& box) {
            seen.shown = box.isVisible() && QApplication::activeModalWidget() == &box;
            QWidget* focus = box.focusWidget();
            QTest::keyClick(focus ? focus : &box, Qt::Key(key));
            seen.closed = !box.isVisible();
        });
        ShowErrorBox(&screen, QStringLiteral("Stream write error."));
        QVERIFY(seen.shown);
        QVERIFY(seen.closed);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The main screen's menu by keyboard: Alt reaches the menu bar, Down opens "Меню" on
    // "Выход", Enter ends the program; Escape on the main screen does nothing; closing the main
    // screen (Alt+F4, the close box) ends the program too. Last: these end the event loop.
    void mainScreenMenuAndClosing_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Alt, Down, Up, Enter on Выход") << true;
        QTest::newRow("close box or Alt+F4") << false;
    }

    void mainScreenMenuAndClosing() {
        QFETCH(bool, byMenu);
        ScreenSet set;
        set.mainMenu()->show();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
        guard.start(5000);
        struct Seen {
            bool escapeChangesNothing = false;
            QString menuBarFocused;
            QString firstAction;
            QString activeAction;
        } seen;
        QTimer::singleShot(0, set.mainMenu(), [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            seen.escapeChangesNothing =
                set.mainMenu()->isVisible() && !QApplication::activeModalWidget();
            if (!byMenu) {
                set.mainMenu()->close();
                return;
            }
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
            seen.menuBarFocused = QApplication::focusWidget()->objectName();
            QTest::keyClick(KeyTarget(), Qt::Key_Down);
            const auto active = [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->activeAction() ? menu->activeAction()->text() : QString();
            };
            seen.firstAction = active();
            // Up from the first entry goes round to the last.
            QTest::keyClick(KeyTarget(), Qt::Key_Up);
            seen.activeAction = active();
            QTest::keyClick(KeyTarget(), Qt::Key_Return);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(seen.escapeChangesNothing);
        if (byMenu) {
            QCOMPARE(seen.menuBarFocused, QStringLiteral("MainMenu1"));
            QCOMPARE(seen.firstAction, QStringLiteral("Новый участник…"));
            QCOMPARE(seen.activeAction, QStringLiteral("Выход"));
        }
    }
};

VORTALIS_TEST_MAIN(Keyboard)
#include "tst_keyboard.moc"
