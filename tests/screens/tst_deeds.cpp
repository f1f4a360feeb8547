// "Опросник-шутка «Сейчас и потом»" driven as a user drives it: clicks through the window, keys,
// leaving and coming back, the result bars and their colours.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleHints>
#include <QTemporaryDir>

#include "FormFile.h"
#include "ScreenTest.h"
#include "deeds/DeedsScreen.h"
#include "deeds/Gauge.h"

namespace {

struct Fixture {
    QMainWindow main;
    DeedsScreen screen{&main};

    Fixture() {
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
    }
    const DeedSheet& sheet() const { return screen.sheet(); }
    QWidget* card(int deed) {
        return screen.findChild<QWidget*>(QStringLiteral("Panel%1").arg(CardNumber(deed)));
    }
    QWidget* slotCard(DeedSide side) {
        const DeedPair pair = *sheet().PairOnShow();
        return card(side == DeedSide::Now ? pair.now : pair.later);
    }
    // A point of the visible card in the slot, in the window's coordinates.
    QPoint slotPoint(DeedSide side, QPoint inCard = QPoint(-1, -1)) {
        QWidget* c = slotCard(side);
        return c->mapTo(&screen, inCard.x() < 0 ? c->rect().center() : inCard);
    }
    // A click delivered by the window system, so it lands on whatever is under the pointer.
    void click(QPoint at) { QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, at); }
    void clickSlot(DeedSide side) { click(slotPoint(side)); }
    template <class T = QWidget> T* control(const char* name) {
        return Control<T>(&screen, QString::fromLatin1(name));
    }
    QList<QWidget*> visibleCards() {
        QList<QWidget*> shown;
        for (int deed = 0; deed < kDeedCount; ++deed) {
            if (card(deed)->isVisible())
                shown << card(deed);
        }
        return shown;
    }
};

// The card of each deed stands in its own slot whenever its pair is on show.
bool OnlyPairOnShow(Fixture& f) {
    const std::optional<DeedPair> pair = f.sheet().PairOnShow();
    if (!pair)
        return f.visibleCards().isEmpty();
    return f.visibleCards() == QList<QWidget*>{f.card(pair->now), f.card(pair->later)} ||
           f.visibleCards() == QList<QWidget*>{f.card(pair->later), f.card(pair->now)};
}

// A press and release straight from the window system, at a chosen time.
void RawClick(QWindow* window, QPoint at, int timestamp) {
    const QPointF global = window->mapToGlobal(QPointF(at));
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, {}, timestamp);
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, {}, timestamp);
    QCoreApplication::processEvents();
}

QColor PixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

} // namespace

class DeedsOnScreen : public QObject {
    Q_OBJECT
private slots:
    void pairsLayout() {
        Fixture f;
        QCOMPARE(f.screen.windowTitle(), QStringLiteral("Опросник-шутка \"Сейчас и потом\""));
        QCOMPARE(f.screen.size(), QSize(811, 751));
        QCOMPARE(f.control<QLabel>("Label1")->text(), QStringLiteral(" Что лично для Вас важнее?"));
        QCOMPARE(f.control<QLabel>("Label2")->pos(), QPoint(218, 21));
        // The result view's form stands in for the heading and the return button: one of each.
        for (const char* once : {"Label2", "BitBtn1"})
            QVERIFY2(f.screen.findChildren<QWidget*>(once).size() == 1, once);
        QVERIFY(f.control<QPlainTextEdit>("Memo1")->toPlainText().startsWith("Инструкция: "));
        auto* bar = f.control<QProgressBar>("ProgressBar1");
        QCOMPARE(bar->maximum(), 31);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->geometry(), QRect(104, 600, 607, 25));
        QCOMPARE(f.visibleCards(), (QList<QWidget*>{f.control("Panel1"), f.control("Panel2")}));
        for (const char* hidden : {"Panel21", "Panel22", "Label68", "Label69", "Memo2", "BitBtn2"})
            QVERIFY2(!f.control(hidden)->isVisible(), hidden);

        const struct {
            const char* card;
            QRect place;
        } places[] = {
            {"Panel1", {104, 472, 233, 105}},  {"Panel2", {478, 472, 233, 105}},
            {"Panel11", {89, 472, 265, 107}},  {"Panel3", {104, 472, 233, 107}},
            {"Panel20", {478, 472, 233, 107}},
        };
        for (const auto& p : places)
            QCOMPARE(f.control(p.card)->geometry(), p.place);

        // Both caption lines sit on the card, near its middle, and let the click through.
        for (int deed = 0; deed < kDeedCount; ++deed) {
            QWidget* card = f.card(deed);
            QVERIFY(card);
            // Nk on Panel(2k - 1), Lk on Panel(2k).
            const int k = deed % kDeedsPerSide + 1;
            QCOMPARE(card->objectName(),
                     QStringLiteral("Panel%1").arg(deed < kDeedsPerSide ? 2 * k - 1 : 2 * k));
            QVERIFY(card->focusPolicy() & Qt::TabFocus);
            const QList<QLabel*> lines = card->findChildren<QLabel*>();
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines[0]->text(), QString::fromUtf8(DeedAt(deed).line1));
            QCOMPARE(lines[1]->y(), 72);
            QCOMPARE(card->accessibleName(),
                     lines[0]->text().trimmed() + QLatin1Char(' ') + lines[1]->text().trimmed());
            for (QLabel* line : lines) {
                QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));
                QVERIFY(line->geometry().right() < card->width());
                QVERIFY(qAbs(line->geometry().center().x() - card->width() / 2) <= 2);
            }
        }
        QCOMPARE(f.control<QLabel>("Panel1Line1")->text(), QStringLiteral("пойти на свидание "));
    }

    // Every click, on the face or on the words, moves on by exactly one pair.
    // What Qt Designer shows of the two views' forms: the controls apart from one another and
    // inside the form, the text boxes with the screen's texts. The right panel reaches 3 px past
    // the result's client area, as it always has on the screen.
    void formsShowTheirViews() {
        Fixture f;
        const FormFile pairs = ReadForm(QStringLiteral("deeds/DeedsScreen.ui"));
        const FormFile result = ReadForm(QStringLiteral("deeds/DeedsResult.ui"));
        QCOMPARE(pairs.size, QSize(811, 751));
        QCOMPARE(result.size, QSize(1214, 982));
        const QStringList outOfPlace =
            ControlsOutOfPlace(pairs) + ControlsOutOfPlace(result, {QStringLiteral("Panel22")});
        QVERIFY2(outOfPlace.isEmpty(), qPrintable(outOfPlace.join(QStringLiteral(", "))));
        const struct {
            const FormFile& form;
            const char* memo;
        } texts[] = {{pairs, "Memo1"}, {result, "Memo2"}};
        for (const auto& t : texts) {
            const FormControl* memo = FormControlNamed(t.form, QString::fromLatin1(t.memo));
            QVERIFY2(memo, t.memo);
            QCOMPARE(memo->plainText, f.control<QPlainTextEdit>(t.memo)->toPlainText());
        }
    }

    void clicksWalkThePairs() {
        Fixture f;
        for (int k = 1; k < kDeedPairCount; ++k) {
            const DeedSide side = k % 3 ? DeedSide::Now : DeedSide::Later;
            const QPoint inCard =
                k % 2 ? QPoint(-1, -1) : QPoint(f.slotCard(side)->width() / 2, 28);
            f.click(f.slotPoint(side, inCard));
            QCOMPARE(f.sheet().ChoiceCount(), k);
            QCOMPARE(f.control<QProgressBar>("ProgressBar1")->value(), k);
            QVERIFY2(OnlyPairOnShow(f), qPrintable(QString::number(k + 1)));
        }
    }

    void keyboardAndScreenReaderChoose() {
        Fixture f;
        QWidget* first = f.control("Panel1");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Space);
        QCOMPARE(f.sheet().tally(NowDeed(1)), 1);
        QWidget* left = f.control("Panel3");
        QCOMPARE(QApplication::focusWidget(), left); // still on the left slot
        QTest::keyClick(left, Qt::Key_Tab);
        QWidget* right = f.control("Panel4");
        QCOMPARE(QApplication::focusWidget(), right);
        QTest::keyClick(right, Qt::Key_Return);
        QCOMPARE(f.sheet().tally(LaterDeed(2)), 1);
        QCOMPARE(QApplication::focusWidget(), f.control("Panel6"));

        // A held key repeats; the repeats choose nothing.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(f.control("Panel6"), &repeat);
        QCOMPARE(f.sheet().ChoiceCount(), 2);

        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(f.control("Panel5"));
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->text(QAccessible::Name),
                 QStringLiteral("отдохнуть на лучших заграничных курортах"));
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.sheet().tally(NowDeed(3)), 1);
        QCOMPARE(f.sheet().ChoiceCount(), 3);
    }

    void leavingKeepsThePlace() {
        Fixture f;
        for (int k = 0; k < 12; ++k)
            f.clickSlot(k % 4 ? DeedSide::Now : DeedSide::Later);
        const DeedTallies before = f.sheet().tallies();
        f.control<QPushButton>("BitBtn1")->click();
        QVERIFY(!f.screen.isVisible());
        QVERIFY(f.main.isVisible());

        bool checked = false;
        AnswerNextModal(
            [&](QWidget* modal) {
                checked =
                    modal == &f.screen &&
                    f.visibleCards() == QList<QWidget*>{f.control("Panel5"), f.control("Panel2")};
                modal->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            },
            &f.main);
        f.screen.showModally();
        QVERIFY(checked); // pair 13: N3 against L1
        QCOMPARE(f.control<QProgressBar>("ProgressBar1")->value(), 12);
        QCOMPARE(f.sheet().tallies(), before);
    }

    void resultShowsRealisedDeeds() {
        Fixture f;
        // L1 chosen all three times, L2 twice (N1 therefore once), L3 never.
        const QList<int> rightAt{1, 2, 11, 13, 24};
        for (int n = 1; n <= kDeedPairCount; ++n)
            f.clickSlot(rightAt.contains(n) ? DeedSide::Later : DeedSide::Now);

        QCOMPARE(f.sheet().ChoiceCount(), kDeedPairCount);
        QVERIFY(f.visibleCards().isEmpty());
        const QString title = QStringLiteral("Результаты опросник-шутка «Сейчас и потом»");
        QCOMPARE(f.screen.windowTitle(), title);
        QCOMPARE(f.control<QLabel>("Label2")->text(), title);
        QCOMPARE(f.control("Label2")->pos(), QPoint(350, 21));
        QCOMPARE(f.screen.size(), QSize(1214, 982));
        for (const char* gone : {"Label1", "Label3", "Label4", "Label17", "Memo1", "ProgressBar1"})
            QVERIFY2(!f.control(gone)->isVisible(), gone);
        const struct {
            const char* name;
            QRect place;
        } shown[] = {
            {"Panel21", {8, 121, 577, 503}},  {"Panel22", {640, 121, 577, 503}},
            {"Memo2", {210, 639, 801, 242}},  {"BitBtn2", {341, 896, 186, 35}},
            {"BitBtn1", {681, 896, 195, 35}},
        };
        for (const auto& s : shown) {
            QVERIFY2(f.control(s.name)->isVisible(), s.name);
            QCOMPARE(f.control(s.name)->geometry(), s.place);
        }
        QCOMPARE(f.control("Label68")->pos(), QPoint(72, 90));
        QCOMPARE(f.control("Label69")->pos(), QPoint(706, 90));
        QVERIFY(f.control<QPushButton>("BitBtn2")->isDefault());
        QCOMPARE(f.control("Gauge10")->pos(), QPoint(488, 388));
        QCOMPARE(f.control("Gauge10")->parentWidget(), f.control("Panel21"));
        QCOMPARE(f.control("Gauge20")->parentWidget(), f.control("Panel22"));

        for (int deed = 0; deed < kDeedCount; ++deed) {
            auto* gauge = f.control<Gauge>(qPrintable(QStringLiteral("Gauge%1").arg(deed + 1)));
            QCOMPARE(gauge->value(), f.sheet().tally(deed));
            QCOMPARE(gauge->color(), ResultBarColour(deed, gauge->value()) == DeedBarColour::Green
                                         ? Gauge::kGreen
                                         : Gauge::kYellow);
        }
        const QColor face = f.control("Gauge1")->palette().color(QPalette::Button);
        const struct {
            const char* gauge;
            int value;
            QColor colour;
            QColor atThird, atHalf, nearEnd; // pixels at 1/6, 1/2 and 5/6 of the bar
        } bars[] = {
            {"Gauge11", 3, Gauge::kGreen, Gauge::kGreen, Gauge::kGreen, Gauge::kGreen},
            {"Gauge12", 2, Gauge::kYellow, Gauge::kYellow, Gauge::kYellow, face},
            {"Gauge13", 0, Gauge::kYellow, face, face, face},
            {"Gauge1", 1, Gauge::kGreen, Gauge::kGreen, face, face},
        };
        for (const auto& b : bars) {
            auto* gauge = f.control<Gauge>(b.gauge);
            QCOMPARE(gauge->value(), b.value);
            QCOMPARE(gauge->color(), b.colour);
            QCOMPARE(PixelAt(gauge, {12, 12}), b.atThird);
            QCOMPARE(PixelAt(gauge, {36, 12}), b.atHalf);
            QCOMPARE(PixelAt(gauge, {60, 12}), b.nearEnd);
        }
        QCOMPARE(
            QAccessible::queryAccessibleInterface(f.control("Gauge13"))->text(QAccessible::Name),
            QStringLiteral("Заработать (получить) свою квартиру: 0 из 3, не реализовано"));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.control("Gauge12"))
                     ->valueInterface()
                     ->currentValue()
                     .toInt(),
                 2);

        // Saved, then opened again: the same display, nothing recounted, and saveable again.
        QTemporaryDir folder;
        const QString home = QDir::currentPath();
        QDir::setCurrent(folder.path());
        const DeedTallies tallies = f.sheet().tallies();
        for (int visit = 0; visit < 2; ++visit) {
            f.screen.show();
            QVERIFY(f.control("BitBtn2")->isVisible());
            QVERIFY(f.visibleCards().isEmpty());
            f.click({200, 520}); // where the left card stood
            QCOMPARE(f.sheet().tallies(), tallies);
            QCOMPARE(f.control<Gauge>("Gauge12")->value(), 2);
            f.control<QPushButton>("BitBtn2")->click();
            QCOMPARE(f.screen.result(), kModalResultYes);
            QVERIFY(!f.screen.isVisible());
        }
        QDir::setCurrent(home);
        QVERIFY(QFileInfo::exists(
            folder.filePath(QStringLiteral("Результаты Опросник-шутка «Сейчас и потом».bmp"))));
    }

    // The next pair's card takes the place of the one clicked; the second click of a double
    // click must not choose it unseen.
    void doubleClickIsOneChoice() {
        Fixture f;
        for (int k = 0; k < 4; ++k)
            f.clickSlot(DeedSide::Now);
        QTest::mouseDClick(f.screen.windowHandle(), Qt::LeftButton, {}, f.slotPoint(DeedSide::Now));
        QCOMPARE(f.sheet().ChoiceCount(), 5);
        QCOMPARE(f.sheet().tally(NowDeed(5)), 1);
        QCOMPARE(f.sheet().tally(NowDeed(6)), 0);
        QVERIFY(f.control("Panel11")->isVisible()); // pair 6 stays on show
        QVERIFY(f.control("Panel12")->isVisible());

        QTest::mouseDClick(f.screen.windowHandle(), Qt::LeftButton, {},
                           f.slotPoint(DeedSide::Later));
        QCOMPARE(f.sheet().ChoiceCount(), 6);
        QCOMPARE(f.sheet().tally(LaterDeed(6)), 1);
        QCOMPARE(f.sheet().tally(LaterDeed(7)), 0);

        // A shaky double click, its second press too far off for Qt to call it a double click,
        // still chooses once.
        const int apart = QGuiApplication::styleHints()->mouseDoubleClickDistance() + 10;
        const QPoint at = f.slotPoint(DeedSide::Now);
        const int t = QTest::lastMouseTimestamp += 1000;
        RawClick(f.screen.windowHandle(), at, t);
        RawClick(f.screen.windowHandle(), at + QPoint(apart, 0), t + 50);
        QTest::lastMouseTimestamp = t + 1000;
        QCOMPARE(f.sheet().ChoiceCount(), 7);
        QCOMPARE(f.sheet().tally(NowDeed(8)), 0);

        // A double-click event never counts as a press, however long after the last choice; a
        // later single click does.
        QTest::mouseDClick(f.slotCard(DeedSide::Now), Qt::LeftButton);
        QTest::mouseRelease(f.slotCard(DeedSide::Now), Qt::LeftButton);
        QCOMPARE(f.sheet().ChoiceCount(), 7);
        f.clickSlot(DeedSide::Now);
        QCOMPARE(f.sheet().ChoiceCount(), 8);

        // On the last pair the first click ends the questionnaire; the second lands on nothing.
        while (f.sheet().ChoiceCount() < kDeedPairCount - 1)
            f.clickSlot(DeedSide::Later);
        const QPoint last = f.slotPoint(DeedSide::Now);
        QTest::mouseDClick(f.screen.windowHandle(), Qt::LeftButton, {}, last);
        QCOMPARE(f.sheet().ChoiceCount(), kDeedPairCount);
        QCOMPARE(f.sheet().tally(NowDeed(10)), 1);
        QVERIFY(f.control("Panel21")->isVisible());
        QVERIFY(f.visibleCards().isEmpty());
    }
};

VORTALIS_TEST_MAIN(DeedsOnScreen)
#include "tst_deeds.moc"
