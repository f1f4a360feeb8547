// The result tables as a person sees them on a real X screen: each questionnaire is taken to its
// result with real keys and real mouse clicks sent through the X server, and the table's label
// column, on the screen and in the saved picture, is compared pixel for pixel with the same
// column drawn on its own. The suite runs it with no window manager, and under one on a
// 1920 x 1200 and on a 1366 x 768 screen, where the larger windows scroll.
#include <QAbstractButton>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableWidget>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "menu/MainMenu.h"
#include "output/Snapshot.h"
#include "rating/RatingScreen.h"
#include "ui/ResultGrid.h"
#include "ui/Screen.h"
#include "values/ValuePairsScreen.h"

namespace {

constexpr int kWaitMs = 30000;

enum class Input { Keyboard, Mouse };

bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool Keys(const QStringList& keys) {
    return Xdotool(QStringList{"key", "--delay", "20"} + keys);
}

// xdotool's words for a pointer at `local` of `widget`, in its top-level window's own
// coordinates: the window manager's frame and Qt's idea of the window's place do not matter.
QStringList MoveTo(const QWidget* widget, QPoint local) {
    const QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, local);
    return {"mousemove", "--window", QString::number(top->winId()), QString::number(at.x()),
            QString::number(at.y())};
}

QStringList ClickAt(const QWidget* widget, QPoint local) {
    return MoveTo(widget, local) + QStringList{"click", "1"};
}

// Where a click chooses a radio option: on its round indicator.
QPoint OnIndicator(const QAbstractButton* radio) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
}

// A control of this window itself, not of a window that has it for its parent (the main screen
// owns the questionnaire screens, and their controls go by the same names).
template <class T> T* Own(const QWidget* window, const QString& name) {
    for (T* control : window->findChildren<T*>(name)) {
        if (control->window() == window)
            return control;
    }
    return nullptr;
}

ResultGrid* GridOf(const QWidget* screen) {
    return Own<ResultGrid>(screen, QStringLiteral("StringGrid1"));
}

// The label column in the table's viewport: its cells from the first row to the last, as far as
// the viewport reaches.
QRect LabelColumn(const ResultGrid* grid) {
    int height = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        height += grid->rowHeight(row);
    return QRect(0, 0, grid->columnWidth(0), height) & grid->viewport()->rect();
}

// A table that is never shown: it lays out its hidden headers' room when asked.
class TableAlone : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    void layOut() { updateGeometries(); }
};

// The label column drawn on its own: a one-column table with the same cells, type, colours and
// lines, never scrolled.
QImage LabelColumnAlone(const ResultGrid* grid) {
    TableAlone alone(grid->rowCount(), 1);
    // Cells are drawn by the table's own delegate (a label a little too long takes the margin).
    alone.setItemDelegateForColumn(0, grid->itemDelegateForIndex(grid->model()->index(0, 0)));
    alone.setPalette(grid->palette());
    alone.setFont(grid->font());
    alone.setFrameStyle(grid->frameStyle());
    alone.setLineWidth(grid->lineWidth());
    alone.setShowGrid(grid->showGrid());
    alone.setGridStyle(grid->gridStyle());
    alone.setWordWrap(grid->wordWrap());
    alone.horizontalHeader()->hide();
    alone.verticalHeader()->hide();
    alone.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone.setColumnWidth(0, grid->columnWidth(0));
    for (int row = 0; row < grid->rowCount(); ++row) {
        alone.setRowHeight(row, grid->rowHeight(row));
        const QTableWidgetItem* cell = grid->item(row, 0);
        auto* copy = new QTableWidgetItem(cell->text());
        copy->setFlags(cell->flags());
        copy->setTextAlignment(Qt::Alignment(cell->textAlignment()));
        copy->setBackground(cell->background());
        copy->setForeground(cell->foreground());
        alone.setItem(row, 0, copy);
    }
    alone.resize(grid->size());
    alone.ensurePolished();
    alone.layOut();
    const QRect column = LabelColumn(grid);
    const QPoint port = alone.viewport()->geometry().topLeft();
    return alone.grab(column.translated(port)).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of `seen` that differ from `expected` (both the same size), or -1 when the sizes
// differ.
int Differences(const QImage& seen, const QImage& expected) {
    if (seen.size() != expected.size())
        return -1;
    const QImage a = seen.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += qRgb(qRed(p[x]), qGreen(p[x]), qBlue(p[x])) !=
                         qRgb(qRed(q[x]), qGreen(q[x]), qBlue(q[x]));
    }
    return differing;
}

// The part of the client area a person sees: all of it where the window fits, the part in the
// scroll area's viewport where it does not; in the client area's coordinates.
QRect ClientInView(const Screen* screen) {
    const QWidget* client = screen->client();
    const QWidget* port = client->parentWidget();
    const QRect inPort(client->mapFrom(port, QPoint(0, 0)), port->size());
    return inPort & client->rect();
}

// The primary screen's pixels of `rect` of `widget`, read back from the X server.
QImage OnScreen(const QWidget* widget, const QRect& rect) {
    const QPoint at = widget->mapToGlobal(rect.topLeft());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), rect.width(), rect.height())
        .toImage();
}

// The rows of a picture file that a test reads back.
QImage ReadPicture(const QString& path) {
    QImage picture(path);
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Mean difference of luminance between two pictures of one size (a JPEG file against what was
// drawn), or -1 where the sizes differ.
double MeanLumaDifference(const QImage& seen, const QImage& expected) {
    if (seen.size() != expected.size() || seen.isNull())
        return -1;
    const QImage a = seen.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(p[x]) - qGray(q[x]));
    }
    return sum / (a.width() * a.height());
}

} // namespace

Q_DECLARE_METATYPE(Input)

class ResultTables : public QObject {
    Q_OBJECT
private slots:
    void ratingResults_data();
    void ratingResults();
    void howAreYouWholeScreen();

private:
    // Opens the questionnaire from the main menu with real input, runs `inside` in its window's
    // own modal loop, and waits until the window has closed again. `inside` leaves the window
    // open only on a failure; it is then closed here.
    void open(ScreenSet& set, const Questionnaire& row, Input input,
              const std::function<void(Screen*)>& inside);
    // The table's first column lies wholly in its viewport from its first pixel, and shows on
    // the screen as that column drawn on its own (where a focus frame is not drawn in it).
    void checkLabelsShown(Screen* screen, const QString& when);
    // The saved picture's label column is that column drawn on its own.
    void checkSavedLabels(const Screen* screen, const QString& when);
    void answerRating(RatingScreen* screen, Input input);
};

void ResultTables::open(ScreenSet& set, const Questionnaire& row, Input input,
                        const std::function<void(Screen*)>& inside) {
    auto* start = Own<QAbstractButton>(set.mainMenu(), StartButtonOf(row));
    QVERIFY(start);
    QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
    QPointer<Screen> opened;
    bool active = false;
    bool finished = false;
    AnswerNextModal(
        [&](QWidget* modal) {
            opened = qobject_cast<Screen*>(modal);
            // Keys go where the X server has put the keyboard: into the window once its first
            // control has the focus.
            active = opened && QTest::qWaitFor(
                                   [&] {
                                       const QWidget* focus = QApplication::focusWidget();
                                       return focus && focus->window() == opened;
                                   },
                                   kWaitMs);
            if (active)
                inside(opened);
            if (opened && opened->isVisible())
                opened->reject();
            finished = true;
        },
        nullptr, kWaitMs);
    if (input == Input::Mouse) {
        QVERIFY(Xdotool(ClickAt(start, start->rect().center())));
    } else {
        // Tab to the entry's "Начать", then Space.
        for (int tab = 0; tab < 20 && !start->hasFocus(); ++tab) {
            QVERIFY(Keys({"Tab"}));
            static_cast<void>(QTest::qWaitFor([&] { return start->hasFocus(); }, 500));
        }
        QVERIFY(start->hasFocus());
        QVERIFY(Keys({"space"}));
    }
    QTRY_VERIFY_WITH_TIMEOUT(finished, 4 * kWaitMs);
    QVERIFY2(opened && active, "the questionnaire window never became active");
    QTRY_VERIFY_WITH_TIMEOUT(set.mainMenu()->isVisible() && !opened->isVisible(), kWaitMs);
}

void ResultTables::answerRating(RatingScreen* screen, Input input) {
    const RatingQuestionnaire& q = screen->sheet().questionnaire();
    if (input == Input::Keyboard)
        QVERIFY(Keys({"Tab"})); // from the instruction to the first statement
    for (size_t page = 0; page < q.pages.size(); ++page) {
        const RatingPage& p = q.pages[page];
        QStringList steps;
        for (int n = p.first; n < p.first + p.count; ++n) {
            // Ratings that differ from scale to scale, so that the scores do too.
            const int option = (n * 7 + static_cast<int>(page)) % 6;
            if (input == Input::Keyboard) {
                steps << QString::number(option);
            } else {
                auto* box = Own<QWidget>(screen, QStringLiteral("RadioGroup%1").arg(n));
                QVERIFY(box);
                const QAbstractButton* radio = box->findChildren<QAbstractButton*>().value(option);
                QVERIFY(radio);
                steps << ClickAt(radio, OnIndicator(radio));
            }
        }
        auto* button = Own<QAbstractButton>(screen, QStringLiteral("Button%1").arg(page + 2));
        QVERIFY(button);
        if (input == Input::Keyboard)
            steps << QStringLiteral("Return"); // the page's button has the focus by now
        else
            steps << ClickAt(button, button->rect().center());
        QVERIFY(input == Input::Keyboard ? Keys(steps) : Xdotool(steps));
        const int next = static_cast<int>(page) + 2;
        QTRY_VERIFY_WITH_TIMEOUT(
            screen->sheet().resultShown() || screen->sheet().currentPage() == next, kWaitMs);
    }
    QVERIFY(screen->sheet().resultShown());
}

void ResultTables::checkLabelsShown(Screen* screen, const QString& when) {
    ResultGrid* grid = GridOf(screen);
    QVERIFY(grid);
    QVERIFY(grid->isVisible());
    const QByteArray whereText = when.toLocal8Bit();
    const char* where = whereText.constData();
    QCOMPARE(grid->horizontalHeader()->offset(), 0);
    QCOMPARE(grid->horizontalScrollBar()->value(), grid->horizontalScrollBar()->minimum());
    const QRect port = grid->viewport()->rect();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QVERIFY2(port.contains(cell) && cell.left() == 0,
                 qPrintable(QStringLiteral("%1: label %2 at x %3, width %4 of %5")
                                .arg(where)
                                .arg(row)
                                .arg(cell.left())
                                .arg(cell.width())
                                .arg(port.width())));
    }
    // A focus frame on a label cell is drawn on the screen but not in the column drawn alone.
    const QModelIndex current = grid->currentIndex();
    if (grid->hasFocus() && current.column() == 0)
        return;

    // What the screen shows of the column, once drawn.
    const QRect column = LabelColumn(grid);
    const QRect inView =
        QRect(grid->viewport()->mapTo(screen->client(), column.topLeft()), column.size()) &
        ClientInView(screen);
    QVERIFY2(!inView.isEmpty(), where);
    const QRect part(grid->viewport()->mapFrom(screen->client(), inView.topLeft()), inView.size());
    const QImage expected = LabelColumnAlone(grid).copy(part);
    // The pointer stays off the table: a cell under it may be drawn as hovered.
    int differing = -1;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            differing = Differences(OnScreen(grid->viewport(), part), expected);
            return differing == 0;
        },
        5000));
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1: %2 pixels of the label column on the screen differ")
                            .arg(where)
                            .arg(differing)));
}

void ResultTables::checkSavedLabels(const Screen* screen, const QString& when) {
    const ResultGrid* grid = GridOf(screen);
    QVERIFY(grid);
    const QImage picture = ReadPicture(ResultFileOf(screen));
    QCOMPARE(picture.size(), screen->client()->size());
    const QRect column = LabelColumn(grid);
    const QRect inPicture(grid->viewport()->mapTo(screen->client(), column.topLeft()),
                          column.size());
    const int differing = Differences(picture.copy(inPicture), LabelColumnAlone(grid));
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1: %2 pixels of the saved label column differ")
                            .arg(when)
                            .arg(differing)));
}

void ResultTables::ratingResults_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<Input>("input");
    for (int entry = 0; entry < static_cast<int>(kQuestionnaires.size()); ++entry) {
        const Questionnaire& row = *kQuestionnaires[static_cast<size_t>(entry)];
        if (row.kind != QuestionnaireKind::Rating)
            continue;
        const QByteArray name(row.title.data(), static_cast<qsizetype>(row.title.size()));
        QTest::addRow("%s, keyboard", name.constData()) << entry << Input::Keyboard;
        QTest::addRow("%s, mouse", name.constData()) << entry << Input::Mouse;
    }
}

// Each rating questionnaire answered, its result saved, reopened, moved about in and saved again.
void ResultTables::ratingResults() {
    QFETCH(int, entry);
    QFETCH(Input, input);
    const Questionnaire& row = *kQuestionnaires.at(static_cast<size_t>(entry));
    InTemporaryFolder folder;
    ScreenSet set;
    set.makeAll();
    set.mainMenu()->show();
    set.mainMenu()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
    auto* screen = set.screenAs<RatingScreen>(row);
    QVERIFY(screen);
    // The mouse rows click what the windows show without scrolling them.
    const QSize room = AvailableArea(set.mainMenu()).size() - FrameOf(set.mainMenu());
    const QSize largest = screen->client()->size().expandedTo(set.mainMenu()->size());
    if (input == Input::Mouse &&
        (largest.width() > room.width() || largest.height() > room.height()))
        QSKIP("the windows scroll on this screen; the keyboard rows reach the results");

    // Answered, shown and saved with the input of the row.
    open(set, row, input, [&](Screen*) {
        answerRating(screen, input);
        if (QTest::currentTestFailed())
            return;
        checkLabelsShown(screen, QStringLiteral("result shown"));
        if (QTest::currentTestFailed())
            return;
        auto* save = qobject_cast<QAbstractButton*>(screen->saveButton());
        QVERIFY(save);
        QVERIFY(save->hasFocus());
        QVERIFY(input == Input::Keyboard ? Keys({"Return"})
                                         : Xdotool(ClickAt(save, save->rect().center())));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isVisible(), kWaitMs);
    });
    if (QTest::currentTestFailed())
        return;
    checkSavedLabels(screen, QStringLiteral("first save"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFile::remove(ResultFileOf(screen)));

    // Reopened: the keyboard and the mouse move about the table, and Enter on it saves.
    open(set, row, input, [&](Screen*) {
        checkLabelsShown(screen, QStringLiteral("shown again"));
        if (QTest::currentTestFailed())
            return;
        ResultGrid* grid = GridOf(screen);
        // The pointer rests on the heading, off the table.
        auto* heading = Own<QWidget>(screen, QStringLiteral("Label1"));
        QVERIFY(heading);
        QVERIFY(Xdotool(MoveTo(heading, QPoint(2, 2))));
        for (int tab = 0; tab < 10 && !grid->hasFocus(); ++tab) {
            QVERIFY(Keys({"Tab"}));
            static_cast<void>(QTest::qWaitFor([&] { return grid->hasFocus(); }, 500));
        }
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
        checkLabelsShown(screen, QStringLiteral("the table reached by Tab"));

        const struct {
            const char* key;
            int row;
            int column;
        } moves[] = {{"Left", 1, 0},      {"Up", 0, 0},
                     {"Right", 0, 1},     {"Down", 1, 1},
                     {"Down", 2, 1},      {"Left", 2, 0},
                     {"End", 2, 1},       {"Home", 2, 0},
                     {"Right", 2, 1},     {"ctrl+End", grid->rowCount() - 1, 1},
                     {"ctrl+Home", 0, 0}, {"Down", 1, 0},
                     {"Right", 1, 1}};
        for (const auto& move : moves) {
            QVERIFY(Keys({QString::fromLatin1(move.key)}));
            const QModelIndex expected = grid->model()->index(move.row, move.column);
            QTRY_COMPARE_WITH_TIMEOUT(grid->currentIndex(), expected, kWaitMs);
            checkLabelsShown(screen, QStringLiteral("after %1").arg(move.key));
            if (QTest::currentTestFailed())
                return;
        }
        // The middle of a cell's part in view: a score cell runs past the table's right edge.
        const auto middle = [grid](int row, int column) {
            return (grid->visualRect(grid->model()->index(row, column)) & grid->viewport()->rect())
                .center();
        };
        // A sideways wheel over the table, then Down, which is handled after it.
        const QPoint score = middle(2, 1);
        QVERIFY(Xdotool(MoveTo(grid->viewport(), score) +
                        QStringList{"click", "7", "click", "7", "click", "6", "click", "7"}));
        QVERIFY(Xdotool(MoveTo(heading, QPoint(2, 2))));
        QVERIFY(Keys({"Down"}));
        QTRY_COMPARE_WITH_TIMEOUT(grid->currentIndex(), grid->model()->index(2, 1), kWaitMs);
        checkLabelsShown(screen, QStringLiteral("after a sideways wheel"));
        // Clicks on a score and on a label, in the lowest row in view.
        int lowest = grid->rowCount() - 1;
        const QRect inView = ClientInView(screen);
        while (lowest > 1 &&
               !inView.contains(grid->viewport()->mapTo(screen->client(), middle(lowest, 1))))
            --lowest;
        for (int column : {1, 0, 1}) {
            const QModelIndex target = grid->model()->index(lowest, column);
            QVERIFY(Xdotool(ClickAt(grid->viewport(), middle(lowest, column))));
            QTRY_COMPARE_WITH_TIMEOUT(grid->currentIndex(), target, kWaitMs);
            QVERIFY(Xdotool(MoveTo(heading, QPoint(2, 2))));
            checkLabelsShown(screen, QStringLiteral("after a click in column %1").arg(column));
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(Keys({"Return"}));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isVisible(), kWaitMs);
    });
    if (QTest::currentTestFailed())
        return;
    checkSavedLabels(screen, QStringLiteral("saved from the table"));
}

// «Как поживаешь?» answered with the keyboard: the whole-screen picture holds the result's
// heading and the whole table, also where the window scrolls; where it fits, the picture is what
// the screen showed.
void ResultTables::howAreYouWholeScreen() {
    InTemporaryFolder folder;
    ScreenSet set;
    set.mainMenu()->show();
    set.mainMenu()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
    ValuePairsScreen* pairs = set.screenAs<ValuePairsScreen>(kHowAreYou);
    QImage client;       // the client area as drawn, before the save
    QRect inView;        // the part of it in view, in its own coordinates
    QPoint globalCorner; // where that part lies on the screen
    QPoint scrollAtSave; // the scroll bars' values when Enter was pressed
    QPoint scrollAfter{-1, -1};
    open(set, kHowAreYou, Input::Keyboard, [&](Screen*) {
        // Each free-choice pop-up is answered with Enter on its two lists.
        int popups = 0;
        std::function<void(QWidget*)> answerPopup = [&](QWidget* popup) {
            ++popups;
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() &&
                                         QApplication::focusWidget()->window() == popup,
                                     kWaitMs);
            QWidget* left = QApplication::focusWidget();
            QVERIFY(Keys({"Return"}));
            QTRY_VERIFY_WITH_TIMEOUT(popup->focusWidget() != left || !popup->isVisible(), kWaitMs);
            QVERIFY(Keys({"Return"}));
            QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kWaitMs);
            if (popups < kPanelCount)
                AnswerNextModal(answerPopup, pairs, 2 * kWaitMs);
        };
        AnswerNextModal(answerPopup, pairs, 2 * kWaitMs);
        auto* save = qobject_cast<QAbstractButton*>(pairs->saveButton());
        QVERIFY(save);
        QVERIFY(Keys({"Tab"})); // from the instruction to the first pair
        for (int press = 0; press < 100 && !save->isVisible(); ++press) {
            // Back from a pop-up, the window gets the keyboard again first.
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() &&
                                         QApplication::focusWidget()->window() == pairs,
                                     kWaitMs);
            const QWidget* before = QApplication::focusWidget();
            QVERIFY(Keys({"space"}));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != before || save->isVisible(),
                                     kWaitMs);
        }
        QVERIFY(save->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(save->hasFocus(), kWaitMs);
        checkLabelsShown(pairs, QStringLiteral("«Как поживаешь?» result"));
        if (QTest::currentTestFailed())
            return;
        client = GrabClientArea(pairs);
        inView = ClientInView(pairs);
        globalCorner = pairs->client()->mapToGlobal(inView.topLeft());
        const auto* scroll = Own<QScrollArea>(pairs, QStringLiteral("ClientScroll"));
        const auto scrollNow = [&] {
            return pairs->scrolled() && scroll ? QPoint(scroll->horizontalScrollBar()->value(),
                                                        scroll->verticalScrollBar()->value())
                                               : QPoint();
        };
        scrollAtSave = scrollNow();
        QVERIFY(Keys({"Return"}));
        QTRY_VERIFY_WITH_TIMEOUT(!pairs->isVisible(), kWaitMs);
        scrollAfter = scrollNow();
    });
    if (QTest::currentTestFailed())
        return;
    // The client area is brought back as it was.
    QCOMPARE(scrollAfter, scrollAtSave);

    const QImage picture = ReadPicture(Text(kHowAreYou.resultFile));
    QCOMPARE(picture.size(), QGuiApplication::primaryScreen()->geometry().size());
    // The heading and the whole table: the client area from its top, as far down as the table
    // reaches, lies on the screen where the window showed its client area.
    const ResultGrid* grid = GridOf(pairs);
    const QRect needed(0, 0, inView.width(), grid->geometry().bottom() + 1);
    QVERIFY2(needed.height() <= inView.height(),
             "the window shows less than the heading and the table");
    const QRect onScreen(globalCorner, needed.size());
    const double difference = MeanLumaDifference(picture.copy(onScreen), client.copy(needed));
    QVERIFY2(
        difference >= 0 && difference < 1.5,
        qPrintable(
            QStringLiteral("the picture's window part differs by %1 on average").arg(difference)));
}

VORTALIS_TEST_MAIN(ResultTables)
#include "tst_result_tables.moc"
