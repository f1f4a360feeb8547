// "Как поживаешь?" driven through its controls: the pairs, the panel hand-overs, the free-choice
// pop-up and its steps, the result table, leaving and reopening.
#include <QComboBox>
#include <QCommandLinkButton>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "FormFile.h"
#include "ScreenTest.h"
#include "menu/MainMenu.h"
#include "ui/ResultGrid.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// Member order matters: both screens take the menu as parent and work on `state`, and members are
// destroyed in reverse order, so the menu goes before the state its screens refer to. The raw
// pointers are not deleted here; the menu owns what they point to.
struct Fixture {
    ValueRunState state;
    QMainWindow menu; // stands in for the main screen
    ValuePairsScreen* pairs;
    FreeChoicePopup* popup;

    // The two screens need each other: the pop-up is built with the finished pairs screen, so the
    // pairs screen can get its pop-up only afterwards, through setFreeChoice().
    explicit Fixture(bool show = true) {
        pairs = new ValuePairsScreen(&menu, state);
        popup = new FreeChoicePopup(&menu, pairs, state);
        pairs->setFreeChoice(popup);
        if (show)
            pairs->show();
    }

    // Both forms use names such as Label1, Memo1 and BitBtn1, so the screen to search has to be
    // chosen: on2() looks under the pairs screen, on9() under the pop-up. Either returns null when
    // there is no such control, which the tests use to prove that a control was deleted and not
    // just hidden.
    template <class T = QWidget> T* on2(const QString& name) const {
        return pairs->findChild<T*>(name);
    }
    template <class T = QWidget> T* on9(const QString& name) const {
        return popup->findChild<T*>(name);
    }
    // Takes the running number of a button, 1 to 90, not the pair number. The result becomes null
    // once the panel holding the button is deleted.
    QPushButton* pairButton(int number) const {
        return on2<QPushButton>(QStringLiteral("BitBtn%1").arg(number));
    }
};

// Presses both "Выбрать" buttons of the step the pop-up shows, left first, leaving the lists as
// they are. Safe to call whatever the test found, so that a failing check cannot leave the
// pop-up open.
void FinishStep(QWidget* popup) {
    // The visibility test keeps out the buttons of later steps, which exist from the start but
    // stay hidden. The enabled test skips a side that was already pressed, so a half-finished step
    // is completed with one click. With the pop-up closed no button is visible and nothing
    // happens.
    for (QPushButton* b : popup->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->isEnabled() && b->text() == QStringLiteral("Выбрать"))
            b->click();
    }
}

// Presses one button of each pair up to `last`; every pop-up that comes is answered with the
// lists left at their first entries.
void AnswerPairs(Fixture& f, int last, Side side) {
    // Progress is read from the screen's own sequence, so the loop takes up wherever the run
    // stands: with `last` = 9 on a new fixture it answers pairs 1 to 9, and it does nothing if
    // that many are already answered.
    while (f.pairs->sequence().answered() < last) {
        const int k = f.pairs->sequence().enabledPair();
        // The pop-up follows a full panel, at pairs 10, 20, 30 and 40, and also the last pair. 45
        // is no multiple of ten, hence the second condition.
        const bool popupFollows = k % kPairsPerPanel == 0 || k == kPairCount;
        if (popupFollows)
            AnswerNextModal(FinishStep, f.pairs);
        // Pair k owns buttons 2k - 1 and 2k, so pair 10 is answered with 19 for the first side or
        // 20 for the second.
        QPushButton* b = f.pairButton(side == Side::First ? 2 * k - 1 : 2 * k);
        // A failed check leaves this helper only; the calling test carries on with its next
        // statement. The pair number is the failure message.
        QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(QString::number(k)));
        b->click();
        // Finished panels and steps are removed by deferred deletion, which would otherwise wait
        // for an event loop. Flushing it here means that the next lookup by name sees the controls
        // that really remain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.popup->isVisible());
    }
}

// The starting point for comparisons: in a new ValueTallies each of the 15 values stands at 10, so
// the sum is 150. Moves take one point from a value and give it to another, which is why the tests
// keep checking for 150.
std::array<std::int32_t, kValueCount> Tallies10() {
    return ValueTallies{}.all();
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each one builds its own screens and state,
// so no answers carry over from one test to the next.
class ValuesScreens : public QObject {
    Q_OBJECT
private slots:
    // Presses nothing: it pins down the screens as constructed, so that the other tests can rely
    // on names, numbers and places.
    void firstStateAndPlaces() {
        Fixture f;
        QCOMPARE(f.on2<QLabel>("Label1")->text(),
                 QStringLiteral("Опросник-шутка «Как поживаешь?»"));
        QCOMPARE(f.on2<QLabel>("Label1")->pos(), QPoint(320, 16));
        // The forms' stand-ins are gone: one control of each name.
        for (const char* once : {"Label1", "StringGrid1", "Button1"})
            QVERIFY2(f.pairs->findChildren<QWidget*>(once).size() == 1, once);
        for (const char* once : {"Memo1", "ComboBox1", "ComboBox2", "BitBtn1", "BitBtn2"})
            QVERIFY2(f.popup->findChildren<QWidget*>(once).size() == 1, once);
        QVERIFY(f.on2<QPlainTextEdit>("Memo1")->isVisible());
        QCOMPARE(f.on2<QPlainTextEdit>("Memo1")->geometry(), QRect(8, 47, 1060, 282));
        QVERIFY(f.on2<QPlainTextEdit>("Memo1")->toPlainText().startsWith("Инструкция:"));
        // These belong to the result view and already exist, hidden, while the pairs are answered;
        // fullRunShowsTheResultTable() expects them visible at the end.
        for (const char* hidden : {"StringGrid1", "Memo2", "BitBtn91"})
            QVERIFY2(!f.on2(hidden)->isVisible(), hidden);
        for (int panel = 1; panel <= 5; ++panel)
            QCOMPARE(f.on2(QStringLiteral("Panel%1").arg(panel))->isVisible(), panel == 1);
        QCOMPARE(f.on2("Panel1")->geometry(), QRect(8, 356, 1060, 417));
        // Panel5 has about half the width of the others because it holds just pairs 41 to 45, a
        // single column of rows.
        QCOMPARE(f.on2("Panel5")->geometry(), QRect(264, 353, 529, 419));
        auto* bar = f.on2<QProgressBar>("ProgressBar1");
        QCOMPARE(bar->geometry(), QRect(8, 800, 1060, 30));
        // The bar counts answered pairs, one unit for each, and not presses in the pop-up.
        QCOMPARE(bar->maximum(), 45);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(f.on2<QPushButton>("Button1")->text(), QStringLiteral("Вернуться в главное меню"));

        // The table's captions, places, faces; only pair 1 enabled. Pair k has BitBtn(2k - 1)
        // and BitBtn(2k); a panel shows five rows in its left half, then five in its right half,
        // the last panel one column.
        const QList<int> bold{3, 8, 12, 13, 15, 16, 17, 19, 20, 39, 45, 88};
        // Left edges within a panel: the first index is the half of the panel, the second the side
        // of the pair. The right half repeats the left one shifted by 532 pixels.
        const int columns[2][2] = {{11, 307}, {543, 839}};
        for (const ValuePair& p : ValuePairSequence()) {
            // Zero-based place of the pair on its panel. Pair 6 gives 5, so half 1 and row 0, and
            // its first button, 11, is at (543, 16). Pair 45 gives 4, so half 0 and row 4, and
            // button 89 is at (11, 336).
            const int onPanel = (p.number - 1) % kPairsPerPanel;
            for (Side side : {Side::First, Side::Second}) {
                const PairButton& expected = p.button(side);
                // Worked out here independently, then compared with PairButtonNumber() and, in the
                // other direction, with PlaceOfButton(), so the two mappings must be inverses of
                // each other.
                const int number = 2 * p.number - (side == Side::First ? 1 : 0);
                QCOMPARE(PairButtonNumber(p.number, side), number);
                QCOMPARE(PlaceOfButton(number).pair, p.number);
                QCOMPARE(PlaceOfButton(number).side, side);
                QPushButton* b = f.pairButton(number);
                QVERIFY2(b, qPrintable(QString::number(number)));
                // The parent matters as well as the place: deleting a panel takes its buttons
                // along, and the geometry below is relative to the panel.
                QCOMPARE(b->parentWidget()->objectName(), QStringLiteral("Panel%1").arg(p.panel));
                QCOMPARE(b->text(),
                         QString::fromUtf8(expected.caption.data(),
                                           static_cast<qsizetype>(expected.caption.size())));
                QCOMPARE(b->geometry(), QRect(columns[onPanel / 5][side == Side::First ? 0 : 1],
                                              16 + 80 * (onPanel % 5), 209, 65));
                // Captions in the bold list use the smaller size. Sizes are compared in pixels, so
                // the check needs the fonts to be set in pixels and not in points.
                QCOMPARE(b->font().pixelSize(), bold.contains(number) ? 16 : 19);
                QCOMPARE(b->font().bold(), bold.contains(number));
                QCOMPARE(b->isEnabled(), p.number == 1);
            }
        }
        // Literal corner positions back up the formula above, so that a mistake in it cannot hide
        // behind a matching mistake in the layout.
        QCOMPARE(f.pairButton(1)->pos(), QPoint(11, 16));
        QCOMPARE(f.pairButton(10)->pos(), QPoint(307, 336));
        QCOMPARE(f.pairButton(11)->pos(), QPoint(543, 16));
        QCOMPARE(f.pairButton(20)->pos(), QPoint(839, 336));
        QCOMPARE(f.pairButton(89)->pos(), QPoint(11, 336));
        // The space at the end belongs to the caption; the comparison is exact and fails without
        // it.
        QCOMPARE(f.pairButton(18)->text(), QStringLiteral("Опасные приключения "));
        QCOMPARE(f.pairButton(13)->text(),
                 QStringLiteral("Друзья-артисты (музыканты, литераторы, \"богема\")"));
        // "ИЛИ" between the two buttons of a pair, level with them.
        auto* word = f.on2<QLabel>("Label2");
        QCOMPARE(word->text(), QStringLiteral("ИЛИ"));
        // geometry() is relative to the parent, so these comparisons count on the label sharing a
        // panel with the buttons. In the last one x = 100 lies inside button 1, which spans 11 to
        // 219, so just the height of the label decides.
        QVERIFY(word->geometry().left() > f.pairButton(1)->geometry().right());
        QVERIFY(word->geometry().right() < f.pairButton(2)->geometry().left());
        QVERIFY(f.pairButton(1)->geometry().contains(QPoint(100, word->geometry().center().y())));

        // The pop-up as first shown: step 1.
        QVERIFY(f.popup->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(f.popup->size(), QSize(706, 575));
        // Equal limits mean that the pop-up cannot be resized.
        QCOMPARE(f.popup->minimumSize(), f.popup->maximumSize());
        QCOMPARE(f.popup->windowTitle(), QStringLiteral("По своему выбору"));
        QCOMPARE(f.on9<QLabel>("Label1")->text(), QStringLiteral("+1"));
        QCOMPARE(f.on9<QLabel>("Label2")->text(), QStringLiteral("-1"));
        // List lengths in control order, two for each step. The lists differ in length between
        // steps, so a list index cannot be taken as a value number for all of them.
        const int counts[] = {14, 14, 13, 13, 14, 14, 15, 15, 10, 10};
        for (int n = 1; n <= 10; ++n) {
            auto* box = f.on9<QComboBox>(QStringLiteral("ComboBox%1").arg(n));
            auto* pick = f.on9<QPushButton>(QStringLiteral("BitBtn%1").arg(n));
            // Step k has ComboBox(2k - 1) and BitBtn(2k - 1) on the left, 2k on the right.
            const PickPlace place = PlaceOfPickControl(n);
            // Integer division pairs the controls up: n = 3 and n = 4 both give step 2, with the
            // odd number on the left.
            QCOMPARE(place.step, (n + 1) / 2);
            QCOMPARE(place.side, n % 2 ? PickSide::Left : PickSide::Right);
            QCOMPARE(PickControlNumber(place.step, place.side), n);
            QCOMPARE(box->isEditable(), false);
            QCOMPARE(box->count(), counts[n - 1]);
            // The opened list has room for all its entries, so none has to be scrolled to.
            QCOMPARE(box->maxVisibleItems(), box->count());
            QCOMPARE(box->currentIndex(), 0);
            QCOMPARE(box->font().pixelSize(), 15);
            QVERIFY(box->font().bold());
            // The steps lie on top of one another at the same two places; visibility alone decides
            // which one the user sees.
            QCOMPARE(box->geometry().topLeft(), n % 2 ? QPoint(16, 184) : QPoint(368, 184));
            QCOMPARE(box->width(), 314);
            QCOMPARE(pick->text(), QStringLiteral("Выбрать"));
            QCOMPARE(pick->geometry(),
                     QRect(n % 2 ? QPoint(109, 440) : QPoint(472, 440), QSize(113, 33)));
            QVERIFY(pick->isEnabled());
            // The pop-up has not been opened yet, so isVisible() would be false for all its
            // controls. isVisibleTo() asks whether a control would show once the pop-up does,
            // which here holds for step 1, controls 1 and 2.
            QCOMPARE(box->isVisibleTo(f.popup), n <= 2);
            QCOMPARE(pick->isVisibleTo(f.popup), n <= 2);
        }
        QCOMPARE(f.on9<QComboBox>("ComboBox3")->itemText(5), QStringLiteral("Вы сами влюблены"));
        // This list writes the word in « », whereas the button for the same value has straight
        // quotes, so neither text can be replaced by the other.
        QCOMPARE(f.on9<QComboBox>("ComboBox1")->itemText(3),
                 QStringLiteral("Друзья-артисты (музыканты, литераторы, «богема»)"));
        for (int memo = 1; memo <= 3; ++memo) {
            auto* box = f.on9<QPlainTextEdit>(QStringLiteral("Memo%1").arg(memo));
            // The three texts share one place too and are exchanged as the steps advance: Memo1 is
            // still there for step 2, and by step 5 just Memo3 is left.
            QCOMPARE(box->isVisibleTo(f.popup), memo == 1);
            QCOMPARE(box->geometry(), QRect(45, 8, 620, 82));
            QVERIFY(box->toPlainText().startsWith("А теперь по своему желанию выберите"));
        }
    }

    // What Qt Designer shows of the forms: the controls apart from one another and inside the
    // form, the text boxes with the screens' texts.
    void formsShowTheirViews() {
        // The live screens are the yardstick: form sizes and texts are compared with what the
        // running program shows.
        Fixture f;
        const FormFile pairs = ReadForm(QStringLiteral("values/ValuePairsScreen.ui"));
        const FormFile result = ReadForm(QStringLiteral("values/ValuePairsResult.ui"));
        const FormFile popup = ReadForm(QStringLiteral("values/FreeChoicePopup.ui"));
        QCOMPARE(pairs.size, f.pairs->size());
        // The result view is not a window of its own but a second state of the pairs screen, so
        // both forms must have the same size.
        QCOMPARE(result.size, f.pairs->size());
        QCOMPARE(popup.size, f.popup->size());
        // The entries refer to the forms read above without copying them. The memo name serves
        // twice, for the control in the form and for the one on the live screen, so it must match
        // in both.
        const struct {
            const FormFile& form;
            const char* memo;
            QWidget* screen;
        } forms[] = {
            {pairs, "Memo1", f.pairs}, {result, "Memo2", f.pairs}, {popup, "Memo1", f.popup}};
        for (const auto& form : forms) {
            // Yields the names of misplaced controls, which then become the failure message; an
            // empty list is a pass.
            const QStringList outOfPlace = ControlsOutOfPlace(form.form);
            QVERIFY2(outOfPlace.isEmpty(), qPrintable(outOfPlace.join(QStringLiteral(", "))));
            const FormControl* memo = FormControlNamed(form.form, QString::fromLatin1(form.memo));
            QVERIFY2(memo, form.memo);
            QCOMPARE(memo->plainText,
                     form.screen->findChild<QPlainTextEdit*>(form.memo)->toPlainText());
        }
    }

    void onlyTheEnabledPairReacts() {
        Fixture f;
        QTest::mouseClick(f.pairButton(3), Qt::LeftButton);
        // Calls the handler directly with a button of pair 2 while pair 1 is due. The handler
        // itself has to refuse it, since a disabled button stops mouse input but not such a call.
        f.pairs->PairButtonClick(4); // even past the disabled button
        QCOMPARE(f.state.tallies.all(), Tallies10());
        QCOMPARE(f.on2<QProgressBar>("ProgressBar1")->value(), 0);

        QTest::mouseClick(f.pairButton(2), Qt::LeftButton);
        // Button 2 is the second side of pair 1: value 8 goes from 10 to 11 and value 1 from 10 to
        // 9, leaving the sum at 150.
        QCOMPARE(f.state.tallies[8], 11);
        QCOMPARE(f.state.tallies[1], 9);
        QCOMPARE(f.state.tallies.Sum(), 150);
        QCOMPARE(f.on2<QProgressBar>("ProgressBar1")->value(), 1);
        QVERIFY(!f.pairButton(1)->isEnabled());
        QVERIFY(!f.pairButton(2)->isEnabled());
        QVERIFY(f.pairButton(3)->isEnabled());
        QVERIFY(f.pairButton(4)->isEnabled());
        // Answering a pair enables just the next one, not all that follow.
        QVERIFY(!f.pairButton(5)->isEnabled());
    }

    // Pair 10 hands Panel1 over to Panel2 and opens step 1 on top; a step's first press
    // disables its button only, Escape and close requests are refused, the second press closes.
    void panelHandOverAndFirstStep() {
        Fixture f;
        AnswerPairs(f, 9, Side::First);
        for (int i = 0; i < 5; ++i) // a counter out of step with the panels is set back at pair 10
            f.state.picks.Increment();
        // A QPointer turns null when its widget is deleted. That separates a panel that is merely
        // hidden, enough while the pop-up is open, from one that is gone, as demanded later.
        QPointer<QWidget> panel1 = f.on2("Panel1");

        // The handler records and the test judges afterwards: a failed check inside the handler
        // would return early and leave the modal pop-up open. The starting values are mostly the
        // opposite of what is expected, so a handler that never ran makes the test fail.
        struct Seen {
            QWidget* modal = nullptr;
            bool panel1Gone = false;
            bool panel2Shown = false;
            int picks = -1;
            int bar = -1;
            bool stillOpenAfterFirst = false;
            bool leftEnabledAfterFirst = false;
            bool rightEnabledAfterFirst = true;
            bool openAfterEscape = false;
            bool openAfterClose = false;
            bool openAfterReject = false;
            ValueTallies before;
        } seen;
        // Has to be set up before the click on pair 10, because that click does not return until
        // the pop-up has closed.
        AnswerNextModal(
            [&](QWidget* modal) {
                seen.modal = modal;
                seen.panel1Gone = !panel1 || !panel1->isVisible();
                seen.panel2Shown = f.on2("Panel2")->isVisible();
                seen.picks = f.state.picks.value();
                seen.bar = f.on2<QProgressBar>("ProgressBar1")->value();
                // A copy, because ten answers have already moved the tallies; the effect of the
                // step is judged by the difference from here.
                seen.before = f.state.tallies;
                // Right first: "Здоровье" loses one, then "Красота" gains one.
                f.on9<QComboBox>("ComboBox2")->setCurrentIndex(7);
                // List positions count from 0 and tallies from 1: in this step entry 7 is value 8
                // and entry 8 is value 9.
                f.on9<QComboBox>("ComboBox1")->setCurrentIndex(8);
                f.on9<QPushButton>("BitBtn2")->click();
                seen.stillOpenAfterFirst = modal->isVisible();
                seen.leftEnabledAfterFirst = f.on9<QPushButton>("BitBtn1")->isEnabled();
                seen.rightEnabledAfterFirst = f.on9<QPushButton>("BitBtn2")->isEnabled();
                // Nothing else closes it before its step ends.
                QTest::keyClick(modal, Qt::Key_Escape);
                // Escape is also sent to a list, since in use the key reaches the control with the
                // focus first and only then the dialog.
                QTest::keyClick(f.on9("ComboBox1"), Qt::Key_Escape);
                seen.openAfterEscape = modal->isVisible();
                modal->close();
                seen.openAfterClose = modal->isVisible();
                // reject() is the route Escape normally takes in a QDialog; calling it directly
                // shows that the refusal does not depend on the key.
                static_cast<QDialog*>(modal)->reject();
                seen.openAfterReject = modal->isVisible();
                // The right button is already disabled, so this presses just the left one, and
                // that second press ends the step.
                FinishStep(modal);
            },
            f.pairs);
        f.pairButton(19)->click();

        QCOMPARE(seen.modal, static_cast<QWidget*>(f.popup));
        QVERIFY(seen.panel1Gone);
        QVERIFY(seen.panel2Shown);
        // The five extra increments are gone by the time the pop-up opens, so the reset comes
        // before the step and not after it.
        QCOMPARE(seen.picks, 0);
        QCOMPARE(seen.bar, 10);
        QVERIFY(seen.stillOpenAfterFirst);
        QVERIFY(seen.leftEnabledAfterFirst);
        QVERIFY(!seen.rightEnabledAfterFirst);
        QVERIFY(seen.openAfterEscape);
        QVERIFY(seen.openAfterClose);
        QVERIFY(seen.openAfterReject);
        QVERIFY(!f.popup->isVisible());
        // The counter goes up by one for each press, thus by two in a step.
        QCOMPARE(f.state.picks.value(), 2);
        QCOMPARE(f.state.tallies[8], seen.before[8] - 1);
        QCOMPARE(f.state.tallies[9], seen.before[9] + 1);
        QCOMPARE(f.state.tallies.Sum(), 150);

        // Without this flush the panel and the controls of step 1 could still be waiting for
        // deletion, and the null checks below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(panel1.isNull());
        QVERIFY(!f.on2("BitBtn1"));
        QVERIFY(f.pairButton(21)->isEnabled());
        // Step 2 waits, step 1 is gone for good; Memo1 and "+1" stay.
        for (const char* gone : {"ComboBox1", "ComboBox2", "BitBtn1", "BitBtn2"})
            QVERIFY2(!f.on9(gone), gone);
        for (const char* shown : {"ComboBox3", "ComboBox4", "BitBtn3", "BitBtn4", "Memo1"})
            QVERIFY2(f.on9(shown)->isVisibleTo(f.popup), shown);
        QCOMPARE(f.on9<QLabel>("Label1")->text(), QStringLiteral("+1"));
    }

    void fullRunShowsTheResultTable() {
        Fixture f;
        // Passes pairs 10, 20, 30 and 40, so four steps are done and the fifth is waiting.
        AnswerPairs(f, 44, Side::First);
        QCOMPARE(f.on9<QLabel>("Label1")->text(), QStringLiteral("+3"));
        QCOMPARE(f.on9<QLabel>("Label2")->text(), QStringLiteral("-3"));
        QVERIFY(f.on9("Memo3")->isVisibleTo(f.popup));
        QVERIFY(!f.on9("Memo1") && !f.on9("Memo2"));

        // Pair 45: the pop-up stands over Panel5, all of whose buttons are disabled.
        bool panel5Shown = false;
        // -1 stands for a handler that did not run. A missing panel would leave 0, the expected
        // count, which is why panel5Shown is checked as well.
        int enabledOnPanel5 = -1;
        int bar = -1;
        AnswerNextModal(
            [&](QWidget* modal) {
                QWidget* panel5 = f.on2("Panel5");
                panel5Shown = panel5 && panel5->isVisible();
                enabledOnPanel5 = 0;
                if (panel5) {
                    for (QPushButton* b : panel5->findChildren<QPushButton*>())
                        enabledOnPanel5 += b->isEnabled();
                }
                bar = f.on2<QProgressBar>("ProgressBar1")->value();
                FinishStep(modal);
            },
            f.pairs);
        f.pairButton(89)->click();
        QVERIFY(panel5Shown);
        QCOMPARE(enabledOnPanel5, 0);
        QCOMPARE(bar, 45);
        QVERIFY(!f.popup->isVisible());
        // Five steps with two presses each.
        QCOMPARE(f.state.picks.value(), 10);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* gone : {"ComboBox9", "ComboBox10", "BitBtn9", "BitBtn10"})
            QVERIFY2(!f.on9(gone), gone);
        // The last panel is deleted like the earlier ones, although no further panel takes its
        // place.
        QVERIFY(!f.on2("Panel5"));
        QVERIFY(!f.on2("BitBtn90"));

        auto* grid = f.on2<ResultGrid>("StringGrid1");
        // Scores of values 1 to 15 after choosing the first side throughout and the first entry of
        // each list. They add up to 150, which any new set of expected scores must do as well,
        // since points only move between values.
        const QStringList scores = {"15", "16", "16", "14", "16", "8", "8", "12",
                                    "8",  "8",  "6",  "8",  "5",  "6", "4"};
        // Used twice, right after the run and after reopening, so that both views are held to the
        // same expectations.
        auto checkTable = [&] {
            QVERIFY(grid->isVisible());
            QCOMPARE(grid->geometry(), QRect(307, 88, 449, 505));
            // One caption row and 15 values. Row r therefore belongs to value r, while its score
            // is at r - 1 in the list above.
            QCOMPARE(grid->rowCount(), 16);
            QCOMPARE(grid->columnWidth(0), 300);
            QCOMPARE(grid->columnWidth(1), 147);
            QCOMPARE(grid->cell(0, 0), QString());
            QCOMPARE(grid->cell(0, 1), QStringLiteral("Итоговый балл"));
            for (int r = 1; r <= 15; ++r) {
                QCOMPARE(grid->rowHeight(r), 30);
                QCOMPARE(grid->cell(r, 0),
                         QString::fromUtf8(ValueLabel(r).data(),
                                           static_cast<qsizetype>(ValueLabel(r).size())));
                QCOMPARE(grid->cell(r, 1), scores[r - 1]);
            }
            QCOMPARE(grid->cell(12, 0), QStringLiteral("Вас безумно любят"));
            auto* heading = f.on2<QLabel>("Label1");
            QCOMPARE(heading->text(), QStringLiteral("Результат Опросник-шутка «Как поживаешь?»"));
            QCOMPARE(heading->pos(), QPoint(270, 16));
            QVERIFY(!f.on2("Memo1")->isVisible());
            QVERIFY(!f.on2("ProgressBar1")->isVisible());
            auto* memo = f.on2<QPlainTextEdit>("Memo2");
            QVERIFY(memo->isVisible());
            QCOMPARE(memo->geometry(), QRect(88, 645, 913, 127));
            QVERIFY(memo->toPlainText().startsWith(
                "Примерные вопросы для анализа полученных результатов:"));
            auto* save = f.on2<QPushButton>("BitBtn91");
            QVERIFY(save->isVisible());
            // As the default button of the dialog it answers to Enter.
            QVERIFY(save->isDefault());
            QCOMPARE(save->geometry(), QRect(19, 845, 186, 35));
            QCOMPARE(save->text(), QStringLiteral("Сохранить результат"));
            QVERIFY(f.on2("Button1")->isVisible());
        };
        checkTable();
        // A failed check inside the lambda returns from the lambda alone, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;

        // Tab runs on from the questions to saving and returning, and round to the table.
        f.pairs->activateWindow();
        // Focus and key handling need an active window; without one focusWidget() may be null and
        // the key presses below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(f.pairs));
        f.on2("Memo2")->setFocus();
        // Where the system hands the focus over with the window's activation, it comes later.
        QTRY_COMPARE(QApplication::focusWidget(), f.on2("Memo2"));
        for (QWidget* next : {f.on2("BitBtn91"), f.on2("Button1"), f.on2("StringGrid1")}) {
            // The key goes to whichever control has the focus now, so each turn builds on the
            // previous one. The last turn wraps round from the return button to the table.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }

        // Leave, let the main menu set the tallies back, open again: the same table.
        f.on2<QPushButton>("Button1")->click();
        QVERIFY(!f.pairs->isVisible());
        // The fixture never shows the menu itself, so it is visible only because leaving the
        // screen brought it up.
        QVERIFY(f.menu.isVisible());
        // All tallies are back at 10 now, yet the old scores must still appear: reopening must not
        // refill the table from the tallies.
        f.state.tallies.Reset();
        f.pairs->show();
        checkTable();
    }

    // The main menu opens the screen; after leaving at pair 12 the next opening continues with
    // pair 13, the bar at 12, every tally at 10, and the pop-up's step and counter as they were.
    void leavingAfter12AndReopening() {
        // Builds its own set in place of a Fixture, because the real MainMenu has to do the
        // opening. The state comes first so that it outlives the menu, its screens and the reset
        // callback that refers to it.
        ValueRunState state;
        MainMenu menu(MainMenuPlaces());
        auto* pairs = new ValuePairsScreen(&menu, state);
        auto* popup = new FreeChoicePopup(&menu, pairs, state);
        pairs->setFreeChoice(popup);
        MainMenu::Targets targets;
        // Rows are told apart by address, so it must be the kHowAreYou object itself and not an
        // equal copy. Other rows get null.
        targets.questionnaire = [pairs](const Questionnaire& row) {
            return &row == &kHowAreYou ? pairs : nullptr;
        };
        // The menu learns of the tallies through this callback alone; the counter and the steps of
        // the pop-up are not touched by it.
        targets.resetValueTallies = [&state] { state.tallies.Reset(); };
        menu.setTargets(targets);
        menu.show();

        // Set up before OpenEntry(), which returns once the screen has been left. Inside, the
        // answer to the pop-up is likewise arranged just before pair 10 is pressed, so one handler
        // runs nested in the other.
        AnswerNextModal(
            [&](QWidget* modal) {
                for (int k = 1; k <= 12; ++k) {
                    if (k == 10)
                        AnswerNextModal(FinishStep, modal);
                    modal->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(2 * k))->click();
                }
                modal->findChild<QPushButton*>("Button1")->click();
            },
            nullptr);
        menu.OpenEntry(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(menu.isVisible());
        QCOMPARE(pairs->sequence().answered(), 12);
        QCOMPARE(state.picks.value(), 2);
        // The tallies still differ from 10 after leaving. Finding them all at 10 on the next
        // opening therefore shows that the reset belongs to opening and not to leaving.
        QVERIFY(state.tallies.all() != Tallies10());

        // As before, the starting values contradict the expected ones, so a second opening that
        // never happened cannot pass.
        struct Seen {
            bool pair13 = false, pair12 = true, pair14 = true, panel2 = false;
            int bar = -1;
            std::array<std::int32_t, kValueCount> tallies{};
        } seen;
        AnswerNextModal(
            [&](QWidget* modal) {
                // Pair 13 has buttons 25 and 26; 23 stands for the answered pair 12 and 27 for
                // pair 14, which is not yet due.
                seen.pair13 = modal->findChild<QPushButton*>("BitBtn25")->isEnabled() &&
                              modal->findChild<QPushButton*>("BitBtn26")->isEnabled();
                seen.pair12 = modal->findChild<QPushButton*>("BitBtn23")->isEnabled();
                seen.pair14 = modal->findChild<QPushButton*>("BitBtn27")->isEnabled();
                seen.panel2 = modal->findChild<QWidget*>("Panel2")->isVisible();
                seen.bar = modal->findChild<QProgressBar*>("ProgressBar1")->value();
                seen.tallies = state.tallies.all();
                // The pairs screen accepts reject() and closes, unlike the pop-up, so the second
                // OpenEntry() can return.
                static_cast<QDialog*>(modal)->reject();
            },
            nullptr);
        menu.OpenEntry(1);
        QVERIFY(seen.pair13);
        QVERIFY(!seen.pair12);
        QVERIFY(!seen.pair14);
        QVERIFY(seen.panel2);
        QCOMPARE(seen.bar, 12);
        QCOMPARE(seen.tallies, Tallies10());
        // Still the two presses of step 1: the new opening sets the tallies back but keeps the
        // counter, so it stays in line with the waiting step 2.
        QCOMPARE(state.picks.value(), 2);
        QCOMPARE(popup->freeChoice().currentStep(), 2);
        QVERIFY(popup->findChild<QWidget*>("ComboBox3")->isVisibleTo(popup));
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so its moc output has
// to be included after it, as done below.
VORTALIS_TEST_MAIN(ValuesScreens)
#include "tst_values.moc"
