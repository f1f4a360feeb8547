// «Как поживаешь?» as a desktop shows it: every entry of the pop-up's closed lists and every label
// of the result table is whole on the screen, read back from the X server under a window manager.
#include <QComboBox>
#include <QProcess>
#include <QScreen>
#include <QStyleOptionComboBox>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "menu/MainMenu.h"
#include "ui/ResultGrid.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

constexpr int kHowAreYouEntry = 1; // the second "Начать" of the main screen

// What the screen shows in a rectangle of global coordinates.
QImage OnScreen(const QRect& global) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the screen shows in `global` once `control` has taken in every change made to it and the
// screen has settled: a window manager may still be placing or drawing the window.
QImage OnScreen(const QRect& global, QWidget* control) {
    QImage before;
    for (int read = 0; read < 50; ++read) {
        QCoreApplication::processEvents();
        control->repaint(); // painted and flushed now, ahead of the read on the same connection
        QImage now = OnScreen(global);
        if (now == before)
            return now;
        before = now;
        QTest::qWait(20);
    }
    return before;
}

QImage OnScreen(QWidget* control) {
    QCoreApplication::processEvents();
    return OnScreen(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()), control);
}

bool PressKey(const char* key) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), QString::fromLatin1(key)}) == 0;
}

// The ink of a line of text: the columns and rows of pixels much darker than the face of a list.
bool Ink(QRgb pixel) {
    return qGray(pixel) < 110;
}

// The horizontal extents of the lines of text in `area` of `picture`, top to bottom.
QList<std::pair<int, int>> InkLines(const QImage& picture, const QRect& area) {
    QList<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int left = area.right() + 1;
        int right = area.left() - 1;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Ink(picture.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < left) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.append({left, right});
        else
            lines.last() = {std::min(lines.last().first, left),
                            std::max(lines.last().second, right)};
        inLine = true;
    }
    return lines;
}

// Whether the closed list shows its current entry whole: on one line where one line holds it,
// else on two; no text runs into the edge of the field, and the lines together are as long as
// the entry written out.
QString EntryFault(QComboBox* list) {
    const QString entry = list->currentText().trimmed();
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    const QImage shot = OnScreen(list);
    const QList<std::pair<int, int>> lines = InkLines(shot, field);
    const QFontMetrics metrics(list->font());
    const int written = metrics.horizontalAdvance(entry);
    const int needed = written <= field.width() - 2 ? 1 : 2;
    int inked = 0;
    bool atEdge = false;
    for (const auto& [left, right] : lines) {
        inked += right - left + 1;
        atEdge = atEdge || right >= field.right() - 1;
    }
    const int spaces = (needed - 1) * metrics.horizontalAdvance(QLatin1Char(' '));
    if (lines.size() == needed && !atEdge && inked >= written - spaces - 4 * needed)
        return {};
    return QStringLiteral("%1 «%2»: %3 lines of text for %4 needed, %5 px of %6 written%7")
        .arg(list->objectName(), entry)
        .arg(lines.size())
        .arg(needed)
        .arg(inked)
        .arg(written)
        .arg(atEdge ? QStringLiteral(", cut at the edge") : QString());
}

} // namespace

class ValuesOnScreen : public QObject {
    Q_OBJECT
private slots:
    void entriesAndLabelsWhole();
};

void ValuesOnScreen::entriesAndLabelsWhole() {
    ScreenSet set;
    set.mainMenu()->show();
    QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
    ValuePairsScreen* pairs = set.screenAs<ValuePairsScreen>(kHowAreYou);
    FreeChoicePopup* popup = set.freeChoice();
    QStringList faults;
    bool resultSeen = false;

    // Every entry of both lists, one after the other by the arrow key of a real keyboard.
    const auto checkLists = [&](QWidget* modal) {
        if (!QTest::qWaitForWindowActive(modal)) {
            faults << QStringLiteral("the pop-up never has the keyboard");
            return;
        }
        const int step = popup->freeChoice().currentStep();
        for (int number : {2 * step - 1, 2 * step}) {
            auto* list = modal->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(number));
            if (!list) {
                faults << QStringLiteral("no ComboBox%1").arg(number);
                continue;
            }
            list->setFocus();
            if (!QTest::qWaitFor([list] { return list->hasFocus(); })) {
                faults << QStringLiteral("%1 never has the keyboard").arg(list->objectName());
                continue;
            }
            for (int entry = 0; entry < list->count(); ++entry) {
                if (entry > 0 && !(PressKey("Down") && QTest::qWaitFor([&] {
                                       return list->currentIndex() == entry;
                                   }))) {
                    faults << QStringLiteral("%1: the arrow key does not reach entry %2")
                                  .arg(list->objectName())
                                  .arg(entry);
                    break;
                }
                const QString fault = EntryFault(list);
                if (!fault.isEmpty())
                    faults << fault;
            }
        }
    };
    const auto answerPopUp = [&](QWidget* modal) {
        const int step = popup->freeChoice().currentStep();
        if (step == 1 || step == kStepCount) // every long entry is in one of them
            checkLists(modal);
        for (int button : {2 * step - 1, 2 * step}) {
            if (modal->isVisible())
                popup->PickButtonClick(button);
        }
    };

    AnswerNextModal(
        [&](QWidget* modal) {
            if (!QTest::qWaitForWindowActive(modal)) {
                faults << QStringLiteral("the pairs screen never has the keyboard");
                modal->close();
                return;
            }
            // The pairs themselves are not what is looked at here: pressed in the program.
            while (const int pair = pairs->sequence().enabledPair()) {
                for (const FreeChoiceStep& step : FreeChoiceSteps()) {
                    if (step.afterPair == pair)
                        AnswerNextModal(answerPopUp, modal, 60000);
                }
                auto* b = pairs->findChild<QPushButton*>(
                    QStringLiteral("BitBtn%1").arg(PairButtonNumber(pair, Side::First)));
                if (!b)
                    break;
                b->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // Each label of the result as the screen shows it, against the same cell with room
            // to spare: the same pixels, so nothing of the label is missing.
            auto* grid = pairs->findChild<ResultGrid*>(QStringLiteral("StringGrid1"));
            if (grid && grid->isVisible()) {
                resultSeen = true;
                const int width = grid->columnWidth(0);
                for (int row = 1; row < grid->rowCount(); ++row) {
                    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
                    const QRect global(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
                    const QImage shown = OnScreen(global, grid->viewport());
                    grid->setColumnWidth(0, grid->viewport()->width() - 8);
                    const QImage roomy = OnScreen(global, grid->viewport());
                    grid->setColumnWidth(0, width);
                    if (shown != roomy)
                        faults << QStringLiteral("result row %1 «%2» is cut in its %3-px cell")
                                      .arg(row)
                                      .arg(grid->cell(row, 0))
                                      .arg(width);
                }
            }
            modal->close();
        },
        nullptr, 120000);
    set.mainMenu()->OpenEntry(kHowAreYouEntry);
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY(resultSeen);
    QVERIFY2(faults.isEmpty(), "entries or labels are cut on the screen (the warnings above)");
}

VORTALIS_TEST_MAIN(ValuesOnScreen)
#include "tst_values_on_screen.moc"
