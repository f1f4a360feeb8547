// Every control a person can reach with the keyboard has a name a screen reader can speak, and
// what a screen reader is told of the screens: roles, names, values, table headers and the
// notifications it speaks.
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedCard.h"
#include "deeds/DeedsScreen.h"
#include "deeds/Gauge.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/Announce.h"
#include "ui/MessageBox.h"
#include "ui/ResultGrid.h"
#include "ui/Text.h"
#include "ui/TextBox.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

// Walks the accessibility tree below `iface` and lists the focusable, visible, enabled nodes
// that have no name.
void Unnamed(QAccessibleInterface* iface, const QString& path, QStringList& found, int depth = 0) {
    if (!iface || depth > 12)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    if (state.focusable && !state.disabled && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* object = iface->object();
        found << path + QLatin1Char('/') +
                     (object ? object->objectName() + QLatin1Char(':') +
                                   QString::fromLatin1(object->metaObject()->className())
                             : QStringLiteral("role %1").arg(int(iface->role())));
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        QObject* object = child ? child->object() : nullptr;
        Unnamed(child,
                path + QLatin1Char('/') + (object ? object->objectName() : QString::number(i)),
                found, depth + 1);
    }
}

void CheckScreen(QWidget* screen) {
    screen->show();
    QApplication::processEvents();
    QStringList found;
    Unnamed(QAccessible::queryAccessibleInterface(screen), screen->objectName(), found);
    screen->hide();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// What the program tells a screen reader while it lives: the notifications that appear (with the
// words they carry at that moment) and the cells that take the focus.
class HeardEvents {
public:
    HeardEvents() {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&HeardEvents::handle);
    }
    ~HeardEvents() {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    QStringList notifications;
    // For each notification: the window that says it, and whether that window was then active.
    QStringList speakers;
    QList<QAccessibleInterface*> notifiers; // what a reader asks for the words, when it comes to it
    QStringList focusedCells;               // "role:text" of each focused child of a table
    // What is said and what takes the focus, in the order a reader is told: "say: <words>" and
    // "focus: <control>" (an unnamed control by its parent and its text).
    QStringList told;
    // Value changes a reader could read out: those of controls with a value.
    QStringList valuesTold;
    void clear() {
        notifications.clear();
        speakers.clear();
        notifiers.clear();
        focusedCells.clear();
        told.clear();
        valuesTold.clear();
    }

private:
    static void handle(QAccessibleEvent* event) {
        if (!current_)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface)
            return;
        if (event->type() == QAccessible::ObjectShow &&
            iface->role() == QAccessible::Notification) {
            current_->notifications << iface->text(QAccessible::Name);
            auto* notifier = qobject_cast<QWidget*>(iface->object());
            QWidget* window = notifier ? notifier->window() : nullptr;
            current_->speakers << (window ? window->objectName() : QString()) +
                                      (window && QApplication::activeWindow() == window
                                           ? QStringLiteral(" active")
                                           : QStringLiteral(" inactive"));
            current_->notifiers << iface;
            current_->told << QStringLiteral("say: ") + iface->text(QAccessible::Name);
        }
        if (event->type() == QAccessible::Focus && event->child() < 0) {
            QObject* object = iface->object();
            QString where = object ? object->objectName() : QString();
            if (where.isEmpty() && object && object->parent())
                where = object->parent()->objectName() + QLatin1Char('/') +
                        iface->text(QAccessible::Name);
            current_->told << QStringLiteral("focus: ") + where;
        }
        if (event->type() == QAccessible::ValueChanged && iface->valueInterface())
            current_->valuesTold << (iface->object() ? iface->object()->objectName() : QString());
        if (event->type() == QAccessible::Focus && event->child() >= 0 && iface->parent() &&
            iface->parent()->tableInterface())
            current_->focusedCells << QStringLiteral("%1:%2")
                                          .arg(int(iface->role()))
                                          .arg(iface->text(QAccessible::Name));
    }

    static inline HeardEvents* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

QAccessibleInterface* Iface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) {
    QAccessibleInterface* iface = Iface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Waits until the program has made `window` its active window: the window system may call it
// active a moment before.
bool WaitActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Gives the keyboard to `control`, its window active first (windows closed just before may still
// be handing the activation back).
bool FocusOn(QWidget* control) {
    control->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(control->window()))
        return false;
    control->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([control] { return control->hasFocus(); });
}

// Rates a statement with a digit key, as a person does.
void RateByKey(RatingScreen* screen, int statement, int option) {
    auto* group = screen->findChild<QButtonGroup*>(QStringLiteral("Options%1").arg(statement));
    QAbstractButton* target = group->checkedButton() ? group->checkedButton() : group->button(0);
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_0 + option));
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // As when a screen reader runs: Qt tells of changes only while accessibility is active.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void everyScreenAsFirstShown() {
        ScreenSet set;
        for (QWidget* screen : EveryWindow(set))
            CheckScreen(screen);
    }

    void ratingResults() {
        ScreenSet set;
        for (RatingScreen* screen : RatingScreensOf(set)) {
            screen->show();
            CompleteRatingPages(screen);
            screen->hide();
            CheckScreen(screen);
        }
    }

    void pairedChoiceResults() {
        ScreenSet set;
        set.screenAs<ValuePairsScreen>(kHowAreYou)->show();
        for (int pair = 1; pair <= 45; ++pair) {
            if (pair % 10 == 0 || pair == 45) {
                // The pop-up of this step is walked too, then answered on both sides.
                FreeChoicePopup* popup = set.freeChoice();
                QTimer::singleShot(0, popup, [popup] {
                    QStringList found;
                    Unnamed(QAccessible::queryAccessibleInterface(popup), popup->objectName(),
                            found);
                    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
                    const int step = popup->freeChoice().currentStep();
                    popup->PickButtonClick(2 * step - 1);
                    popup->PickButtonClick(2 * step);
                });
            }
            set.screenAs<ValuePairsScreen>(kHowAreYou)->PairButtonClick(2 * pair - 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        set.screenAs<ValuePairsScreen>(kHowAreYou)->hide();
        CheckScreen(set.screenAs<ValuePairsScreen>(kHowAreYou));

        set.screenAs<DeedsScreen>(kNowAndLater)->show();
        while (const auto pair = set.screenAs<DeedsScreen>(kNowAndLater)->sheet().PairOnShow())
            set.screenAs<DeedsScreen>(kNowAndLater)->PanelClick(pair->later, 0);
        set.screenAs<DeedsScreen>(kNowAndLater)->hide();
        CheckScreen(set.screenAs<DeedsScreen>(kNowAndLater));
    }

    // A statement is said once: by its group of options, which its text labels; the options
    // carry no copy of it, and the text is no loose label a reader would read with the window.
    void statementsAreSpokenOnce() {
        ScreenSet set;
        QWidget* group =
            set.screenAs<RatingScreen>(kSpheresOfWork)->findChild<QWidget*>("RadioGroup1");
        QVERIFY(Name(group).startsWith(QStringLiteral("1. Я с огромным удовольствием работал бы")));
        for (QRadioButton* option : group->findChildren<QRadioButton*>())
            QVERIFY(Iface(option)->text(QAccessible::Description).isEmpty());
        auto* label = set.screenAs<RatingScreen>(kSpheresOfWork)
                          ->findChild<QLabel*>(QStringLiteral("Label3"));
        QCOMPARE(label->text(), Name(group));
        const auto labelled = Iface(label)->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), static_cast<QObject*>(group));
    }

    // Windows whose fixed titles mean nothing read aloud are named by their heading; the title
    // on the screen stays.
    void windowsHaveMeaningfulNames() {
        ScreenSet set;
        for (auto [screen, title] :
             {std::pair<RatingScreen*, const char*>{set.screenAs<RatingScreen>(kMeansOfWork),
                                                    "Form4"},
              std::pair<RatingScreen*, const char*>{set.screenAs<RatingScreen>(kLevelsOfEducation),
                                                    "Form6"}}) {
            QCOMPARE(screen->windowTitle(), QString::fromLatin1(title));
            const QString heading = screen->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QCOMPARE(Name(screen), heading);
            screen->show();
            CompleteRatingPages(screen);
            QCOMPARE(Name(screen), screen->findChild<QLabel*>(QStringLiteral("Label1"))->text());
            QVERIFY(Name(screen) != heading);
            screen->hide();
        }
    }

    // Text boxes are named by what they are, not by their first line, and their whole text is
    // there to read.
    void textBoxesAreNamedAndReadable() {
        ScreenSet set;
        int boxes = 0;
        for (QWidget* screen : EveryWindow(set)) {
            for (TextBox* box : screen->findChildren<TextBox*>()) {
                ++boxes;
                QAccessibleInterface* iface = Iface(box);
                const QString name = iface->text(QAccessible::Name);
                const QString text = box->toPlainText();
                QVERIFY2(!name.isEmpty() && name.size() < 40 &&
                             name != text.section(QLatin1Char('\n'), 0, 0),
                         qPrintable(screen->objectName() + QLatin1Char('/') + box->objectName() +
                                    QStringLiteral(": ") + name));
                QVERIFY(iface->textInterface());
                QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
                         text);
            }
        }
        QVERIFY(boxes >= 9);
    }

    // A digit is confirmed after the focus has moved on, the refusal notice is followed by the
    // focus on the first statement still unrated, and a result view says that the result is
    // shown; its table exposes its fixed cells as headers, with the first score current.
    void ratingScreenAsHeard() {
        ScreenSet set;
        HeardEvents heard;
        RatingScreen* screen = set.screenAs<RatingScreen>(kMeansOfWork);
        screen->show();
        QVERIFY(WaitActive(screen));
        QTRY_COMPARE(heard.notifications.size(), 1); // the opening words
        QAbstractButton* first =
            screen->findChild<QButtonGroup*>(QStringLiteral("Options1"))->button(0);
        first->setFocus();
        heard.clear();
        QTest::keyClick(first, Qt::Key_3);
        // The rating first, then the next statement, which takes the focus; the chosen option
        // has had it a moment before, so that Shift+Tab comes back to it.
        QCOMPARE(heard.told, (QStringList{QStringLiteral("focus: RadioGroup1/3"),
                                          QStringLiteral("say: Утверждение 1: оценка 3"),
                                          QStringLiteral("focus: RadioGroup2/0")}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first->group()->button(3)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Statement 2 left out: back from the notice, the keyboard is there.
        for (int n = 3; n <= 10; ++n)
            RateByKey(screen, n, 5);
        AnswerNextModal([](QWidget* notice) { static_cast<QDialog*>(notice)->accept(); }, screen);
        screen->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QCOMPARE(screen->sheet().currentPage(), 1);
        QCOMPARE(screen->focusWidget()->parentWidget()->objectName(),
                 QStringLiteral("RadioGroup2"));

        QVERIFY(WaitActive(screen)); // back from the notice
        // The last digit of a page goes on to the page button, and Enter there to the new page:
        // its number is said before its first statement.
        RateByKey(screen, 2, 1);
        RateByKey(screen, 10, 5);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button2"));
        heard.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(screen->sheet().currentPage(), 2);
        QCOMPARE(heard.told, (QStringList{QStringLiteral("say: Страница 2 из 3"),
                                          QStringLiteral("focus: RadioGroup11/0")}));

        heard.clear();
        CompleteRatingPages(screen);
        QVERIFY(screen->sheet().resultShown());
        // Said at once by the active screen, without the heading's own word "Результат" again.
        QCOMPARE(
            heard.notifications,
            (QStringList{QStringLiteral("Страница 3 из 3"),
                         QStringLiteral("Результат показан: «Перекрёсток – средства труда»")}));
        QCOMPARE(heard.speakers,
                 (QStringList{QStringLiteral("TForm4 active"), QStringLiteral("TForm4 active")}));

        auto* grid = screen->findChild<ResultGrid*>(QStringLiteral("StringGrid1"));
        QAccessibleInterface* table = Iface(grid);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), grid->rowCount() - 1);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->columnDescription(1), QStringLiteral("Итоговый балл"));
        for (int row = 0; row < t->rowCount(); ++row) {
            QAccessibleInterface* score = t->cellAt(row, 1);
            QAccessibleInterface* label = t->cellAt(row, 0);
            QCOMPARE(score->role(), QAccessible::Cell);
            QCOMPARE(score->text(QAccessible::Name), grid->cell(row + 1, 1));
            QCOMPARE(label->role(), QAccessible::RowHeader);
            QCOMPARE(label->text(QAccessible::Name), grid->cell(row + 1, 0).trimmed());
            const QList<QAccessibleInterface*> columnHeaders =
                score->tableCellInterface()->columnHeaderCells();
            const QList<QAccessibleInterface*> rowHeaders =
                score->tableCellInterface()->rowHeaderCells();
            QCOMPARE(columnHeaders.size(), 1);
            QCOMPARE(columnHeaders.first()->role(), QAccessible::ColumnHeader);
            QCOMPARE(columnHeaders.first()->text(QAccessible::Name),
                     QStringLiteral("Итоговый балл"));
            QCOMPARE(rowHeaders, QList<QAccessibleInterface*>{label});
            QCOMPARE(score->tableCellInterface()->rowIndex(), row);
            QCOMPARE(table->indexOfChild(score), 2 * (row + 1) + 1);
            QCOMPARE(table->child(table->indexOfChild(score)), score);
        }
        // The visible header row is no row of the table: its cells are column headers.
        QCOMPARE(table->child(0)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->child(1)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->childCount(), 2 * grid->rowCount());

        // The first score is current; reaching the table, a reader hears that cell.
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
        heard.clear();
        QVERIFY(FocusOn(grid));
        QTRY_COMPARE(
            heard.focusedCells,
            QStringList{QStringLiteral("%1:%2").arg(int(QAccessible::Cell)).arg(grid->cell(1, 1))});
        heard.clear();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(
            heard.focusedCells,
            QStringList{QStringLiteral("%1:%2").arg(int(QAccessible::Cell)).arg(grid->cell(2, 1))});
        screen->hide();
    }

    // The twenty bars are reached by Tab one deed at a time, now deeds first, and read as
    // "<deed>: k из 3, реализовано / не реализовано" in a list per side named by its heading.
    void deedResultAsHeard() {
        ScreenSet set;
        HeardEvents heard;
        DeedsScreen* screen = set.screenAs<DeedsScreen>(kNowAndLater);
        screen->show();
        QVERIFY(WaitActive(screen));
        auto* progress = screen->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        QVERIFY(!Name(progress).isEmpty());
        // Cards say which pair they belong to and, as the value pairs do, the deed they are set
        // against: the focus stays on one side, and the other is heard with it.
        const auto card = [screen](int deed) {
            return screen->findChild<DeedCard*>(QStringLiteral("Panel%1").arg(CardNumber(deed)));
        };
        for (int pair = 1; pair <= kDeedPairCount; ++pair) {
            const DeedPair shown = *screen->sheet().PairOnShow();
            const struct {
                int deed;
                int other;
                const char* side;
                const char* otherSide;
            } sides[] = {{shown.now, shown.later, "Сейчас", "потом"},
                         {shown.later, shown.now, "Потом", "сейчас"}};
            for (const auto& side : sides) {
                const QString description = Iface(card(side.deed))->text(QAccessible::Description);
                QCOMPARE(description, QStringLiteral("%1, пара %2 из 30; или %3: «%4»")
                                          .arg(QString::fromUtf8(side.side))
                                          .arg(pair)
                                          .arg(QString::fromUtf8(side.otherSide))
                                          .arg(Name(card(side.other))));
                QVERIFY(!Name(card(side.other)).trimmed().isEmpty());
            }
            // Now deeds in odd pairs, later deeds in even ones.
            screen->PanelClick(pair % 2 ? shown.now : shown.later, 0);
        }
        QCOMPARE(heard.notifications,
                 QStringList{QStringLiteral("Результат показан: опросник-шутка «Сейчас и потом»")});
        QCOMPARE(heard.speakers, QStringList{QStringLiteral("TForm5 active")});

        QList<Gauge*> order;
        for (const char* panelName : {"Panel21", "Panel22"}) {
            auto* panel = screen->findChild<GaugePanel*>(QString::fromLatin1(panelName));
            QAccessibleInterface* list = Iface(panel);
            QCOMPARE(list->role(), QAccessible::List);
            QVERIFY2(list->text(QAccessible::Name).startsWith(QStringLiteral("Ценности-дела")) &&
                         list->text(QAccessible::Name).contains(QStringLiteral("считаются")),
                     qPrintable(list->text(QAccessible::Name)));
            // Only the bars: their labels' words are in the bars.
            QCOMPARE(list->childCount(), kDeedsPerSide);
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface* item = list->child(i);
                auto* gauge = qobject_cast<Gauge*>(item->object());
                QVERIFY(gauge);
                QCOMPARE(item->role(), QAccessible::ListItem);
                QCOMPARE(item->parent()->object(), static_cast<QObject*>(panel));
                order << gauge;
            }
        }
        for (int deed = 0; deed < kDeedCount; ++deed) {
            Gauge* gauge = order.at(deed);
            QCOMPARE(gauge->objectName(), QStringLiteral("Gauge%1").arg(deed + 1));
            const int tally = screen->sheet().tally(deed);
            QString label = Text(DeedAt(deed).label).trimmed();
            if (!DeedAt(deed).label2.empty())
                label += QLatin1Char(' ') + Text(DeedAt(deed).label2);
            QCOMPARE(Name(gauge),
                     QStringLiteral("%1: %2 из 3, %3")
                         .arg(label)
                         .arg(tally)
                         .arg(IsRealised(deed, tally) ? QStringLiteral("реализовано")
                                                      : QStringLiteral("не реализовано")));
            QCOMPARE(Iface(gauge)->valueInterface()->currentValue().toInt(), tally);
        }
        // Tab from "Вернуться в главное меню" walks the bars in reading order; ↓ goes on too.
        QVERIFY(FocusOn(screen->findChild<QPushButton*>(QStringLiteral("BitBtn1"))));
        for (int deed = 0; deed < kDeedCount; ++deed) {
            QTest::keyClick(QApplication::focusWidget(), deed % 2 ? Qt::Key_Down : Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(order.at(deed)));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(order.at(kDeedCount - 2)));
        screen->hide();
    }

    // The pop-up's lists are named by their side with the entry as their value; the instruction
    // is the pop-up's description; a change of entry by the arrows and each choice are spoken.
    void freeChoiceAsHeard() {
        ScreenSet set;
        HeardEvents heard;
        FreeChoicePopup* popup = set.freeChoice();
        popup->show();
        popup->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(popup));
        auto* left = popup->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        auto* right = popup->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        const struct {
            QComboBox* list;
            const char* name;
        } sides[] = {{left, "Получит +1"}, {right, "Потеряет −1"}};
        for (const auto& side : sides) {
            QAccessibleInterface* iface = Iface(side.list);
            QCOMPARE(iface->role(), QAccessible::ComboBox);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(side.name));
            QCOMPARE(iface->text(QAccessible::Value), side.list->currentText().trimmed());
            QVERIFY(iface->textInterface());
            QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
                     side.list->currentText().trimmed());
        }
        const QString instruction =
            popup->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().simplified();
        QCOMPARE(Iface(popup)->text(QAccessible::Description), instruction);

        QVERIFY(FocusOn(left));
        QTest::keyClick(left, Qt::Key_Down);
        QTest::keyClick(left, Qt::Key_Down);
        QCOMPARE(left->currentIndex(), 2);
        QCOMPARE(heard.notifications,
                 (QStringList{left->itemText(1).trimmed(), left->itemText(2).trimmed()}));
        QCOMPARE(Iface(left)->text(QAccessible::Value), left->itemText(2).trimmed());
        QCOMPARE(Iface(left)->text(QAccessible::Name), QStringLiteral("Получит +1"));

        heard.clear();
        QTest::keyClick(left, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(right));
        QCOMPARE(heard.notifications,
                 QStringList{
                     QStringLiteral("Выбрано: «%1», получит +1").arg(left->itemText(2).trimmed())});
        popup->hide();
    }

    // Two messages in a row keep their own words until a reader comes to them, and each is said
    // alone: by no window of the program (which a reader would name first) and in a status bar
    // (whose notifications a reader says without a word for what they are).
    void messagesInARowKeepTheirWords() {
        ScreenSet set;
        HeardEvents heard;
        const QStringList said{QStringLiteral("Первое"), QStringLiteral("Второе"),
                               QStringLiteral("Третье"), QStringLiteral("Четвёртое")};
        for (const QString& message : said)
            Announce(set.mainMenu(), message);
        QCOMPARE(heard.notifiers.size(), said.size());
        // A reader a few messages behind still hears the words of those it has not said yet.
        for (qsizetype i = 1; i < said.size(); ++i)
            QCOMPARE(heard.notifiers.at(i)->text(QAccessible::Name), said.at(i));
        for (QAccessibleInterface* notifier : std::as_const(heard.notifiers)) {
            QAccessibleInterface* bar = notifier->parent();
            QVERIFY(bar);
            QCOMPARE(bar->role(), QAccessible::StatusBar);
            QCOMPARE(bar->parent()->object(), static_cast<QObject*>(qApp));
            QVERIFY(notifier->state().invisible);
        }
    }

    // A saved result is confirmed with the file's name, by the main menu once it is back and
    // active: the questionnaire's screen closes right after the save, and its closing would cut
    // short whatever it said. Said once, and nothing of it before the screen has gone.
    void savedResultIsSaidByTheMainMenu_data() {
        QTest::addColumn<int>("entry"); // of the main menu, from the top
        QTest::newRow("«Сейчас и потом»") << 0;
        QTest::newRow("«Как поживаешь?»") << 1;
        QTest::newRow("«Перекрёсток – уровни образования»") << 4;
    }

    void savedResultIsSaidByTheMainMenu() {
        QFETCH(int, entry);
        InTemporaryFolder folder;
        ScreenSet set;
        set.makeAll();
        const Questionnaire& row = *kQuestionnaires.at(static_cast<size_t>(entry));
        Screen* screen = set.screenOf(row);
        CompleteQuestionnaire(screen);
        set.mainMenu()->show();
        QVERIFY(WaitActive(set.mainMenu()));

        HeardEvents heard;
        QStringList heardBeforeClosed{QStringLiteral("(the screen never opened)")};
        AnswerNextModal(
            [&](QWidget* modal) {
                if (!WaitActive(modal))
                    return;
                heard.clear();
                SaveButtonOf(modal)->click();
                heardBeforeClosed = heard.notifications;
            },
            nullptr);
        set.mainMenu()->OpenEntry(entry);
        QVERIFY(heardBeforeClosed.isEmpty());
        QTRY_COMPARE(heard.notifications.size(), 1);
        QCOMPARE(heard.notifications.first(),
                 QStringLiteral("Результат сохранён в файл %1 в текущей папке")
                     .arg(Text(row.resultFile)));
        QVERIFY(QFileInfo::exists(folder.path() + QLatin1Char('/') + Text(row.resultFile)));
        QCOMPARE(heard.speakers, QStringList{QStringLiteral("TForm1 active")});
        // Once: the main menu's further activations say nothing again.
        set.reference()->show();
        QVERIFY(WaitActive(set.reference()));
        set.reference()->hide();
        set.mainMenu()->activateWindow();
        QVERIFY(WaitActive(set.mainMenu()));
        QCoreApplication::processEvents();
        QCOMPARE(heard.notifications.size(), 1);
    }

    // The pick that ends a step closes the pop-up: the pairs screen says it once it is back and
    // active, while the first pick of a step is said by the pop-up at once. After the last step
    // the result comes with it, in one message.
    void closingPickIsSaidByThePairsScreen() {
        ScreenSet set;
        HeardEvents heard;
        ValuePairsScreen* pairs = set.screenAs<ValuePairsScreen>(kHowAreYou);
        pairs->show();
        QVERIFY(WaitActive(pairs));
        for (int pair = 1; pair <= kPairCount; ++pair) {
            const bool showsPopup = pair % kPairsPerPanel == 0 || pair == kPairCount;
            QStringList expected;
            QStringList expectedSpeakers;
            QStringList heardBeforeClosed{QStringLiteral("(the pop-up never opened)")};
            if (showsPopup) {
                heard.clear();
                AnswerNextModal(
                    [&](QWidget* modal) {
                        auto* popup = static_cast<FreeChoicePopup*>(modal);
                        const int step = popup->freeChoice().currentStep();
                        const FreeChoiceStep& s = Step(step);
                        auto* left = popup->findChild<QComboBox*>(
                            QStringLiteral("ComboBox%1")
                                .arg(PickControlNumber(s.number, PickSide::Left)));
                        auto* right = popup->findChild<QComboBox*>(
                            QStringLiteral("ComboBox%1")
                                .arg(PickControlNumber(s.number, PickSide::Right)));
                        right->setCurrentIndex(step);
                        expected = QStringList{QStringLiteral("Выбрано: «%1», получит +%2")
                                                   .arg(left->currentText().trimmed())
                                                   .arg(s.amount),
                                               QStringLiteral("Выбрано: «%1», потеряет −%2")
                                                   .arg(right->currentText().trimmed())
                                                   .arg(s.amount)};
                        if (step == kStepCount)
                            expected.last() += QStringLiteral(
                                ". Результат показан: Опросник-шутка «Как поживаешь?»");
                        expectedSpeakers = {QStringLiteral("TForm9 active"),
                                            QStringLiteral("TForm2 active")};
                        if (!WaitActive(popup))
                            return;
                        popup->PickButtonClick(PickControlNumber(s.number, PickSide::Left));
                        popup->PickButtonClick(PickControlNumber(s.number, PickSide::Right));
                        heardBeforeClosed = heard.notifications;
                    },
                    pairs);
            }
            pairs->PairButtonClick(2 * pair - 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!showsPopup)
                continue;
            QCOMPARE(heardBeforeClosed, expected.mid(0, 1));
            QTRY_COMPARE(heard.notifications, expected);
            QCOMPARE(heard.speakers, expectedSpeakers);
        }
        QVERIFY(pairs->findChild<QWidget*>(QStringLiteral("StringGrid1"))->isVisible());
        pairs->hide();
    }

    // Opening a rating questionnaire on its first page says its instruction and the page, once
    // the screen is active; opened again on a later page, only the page. The box the focus starts
    // in is read by its name and its line, "Инструкция: ", so that word is not said again.
    void openingSaysTheInstructionAndThePage_data() {
        QTest::addColumn<int>("entry"); // of the main menu, from the top
        for (size_t entry = 0; entry < kQuestionnaires.size(); ++entry) {
            const Questionnaire& row = *kQuestionnaires[entry];
            if (row.kind == QuestionnaireKind::Rating)
                QTest::newRow(std::string(row.title).c_str()) << static_cast<int>(entry);
        }
    }

    void openingSaysTheInstructionAndThePage() {
        QFETCH(int, entry);
        ScreenSet set;
        set.makeAll();
        auto* rating = set.screenAs<RatingScreen>(*kQuestionnaires.at(static_cast<size_t>(entry)));
        QVERIFY(rating);
        const int pages = static_cast<int>(rating->sheet().questionnaire().pages.size());
        const QString instruction =
            rating->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().simplified();
        QVERIFY(instruction.startsWith(QStringLiteral("Инструкция:")));
        set.mainMenu()->show();
        QVERIFY(WaitActive(set.mainMenu()));

        HeardEvents heard;
        // Opened from the main menu: what the screen says once it is active, then closed.
        const auto open = [&] {
            heard.clear();
            QStringList said{QStringLiteral("(the screen never opened)")};
            AnswerNextModal(
                [&](QWidget* modal) {
                    if (!WaitActive(modal) ||
                        !QTest::qWaitFor([&] { return !heard.notifications.isEmpty(); }))
                        return;
                    QCoreApplication::processEvents();
                    said = heard.notifications;
                    said << heard.speakers;
                    static_cast<QDialog*>(modal)->reject();
                },
                nullptr);
            set.mainMenu()->OpenEntry(entry);
            return said;
        };
        const QStringList first = open();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(1), rating->objectName() + QStringLiteral(" active"));
        const QString rest = instruction.mid(QStringLiteral("Инструкция:").size()).trimmed();
        QVERIFY2(first.at(0).startsWith(rest.left(40)) && first.at(0).contains(rest.right(40)) &&
                     first.at(0).endsWith(QStringLiteral(" Страница 1 из %1").arg(pages)),
                 qPrintable(first.at(0)));

        if (pages == 1)
            return; // no later page to open on
        CompleteRatingPages(rating, 1);
        QCOMPARE(rating->sheet().currentPage(), 2);
        QCOMPARE(open(), (QStringList{QStringLiteral("Страница 2 из %1").arg(pages),
                                      rating->objectName() + QStringLiteral(" active")}));
    }

    // In the notice and in the error box the one button is Tab's only stop: the focus stays, and
    // the window is said again, where a reader would say nothing.
    void tabInAWindowWithOneButton() {
        ScreenSet set;
        HeardEvents heard;
        RefusalNotice* notice = set.refusal();
        const QString message =
            notice->findChild<QLabel*>(QStringLiteral("Label1"))->text() + QLatin1Char('.');
        QStringList toldInNotice;
        QWidget* focusAfter = nullptr;
        AnswerNextModal(
            [&](QWidget* modal) {
                if (!WaitActive(modal))
                    return;
                heard.clear();
                QWidget* button = modal->focusWidget();
                QTest::keyClick(button, Qt::Key_Tab);
                QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
                focusAfter = modal->focusWidget() == button ? button : nullptr;
                toldInNotice = heard.notifications;
                static_cast<QDialog*>(modal)->accept();
            },
            nullptr);
        notice->ShowRefusal();
        QVERIFY(focusAfter);
        QCOMPARE(focusAfter->objectName(), QStringLiteral("Button1"));
        const QString again = message + QStringLiteral(" Кнопка «Вернуться».");
        QCOMPARE(toldInNotice, (QStringList{again, again}));

        QStringList toldInBox;
        AnswerNextErrorBox([&](QMessageBox& box) {
            if (!WaitActive(&box))
                return;
            heard.clear();
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            toldInBox = heard.notifications;
        });
        ShowErrorBox(set.mainMenu(), QStringLiteral("Не удалось записать файл «x.bmp»."));
        QCOMPARE(toldInBox,
                 QStringList{QStringLiteral("Не удалось записать файл «x.bmp». Кнопка «OK».")});
    }

    // The progress bars are heard as "Пройдено пар: k из n", and no step of theirs is told as it
    // happens: between two pairs it would break into the next pair.
    void progressInWordsOnly() {
        ScreenSet set;
        set.makeAll();
        HeardEvents heard;
        const struct {
            Screen* screen;
            int pairs;
        } screens[] = {{set.screenOf(kNowAndLater), kDeedPairCount},
                       {set.screenOf(kHowAreYou), kPairCount}};
        for (const auto& s : screens) {
            auto* bar = Control<QProgressBar>(s.screen, QStringLiteral("ProgressBar1"));
            QAccessibleInterface* iface = Iface(bar);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::ProgressBar);
            QVERIFY(!iface->valueInterface());
            QCOMPARE(Name(bar), QStringLiteral("Пройдено пар: 0 из %1").arg(s.pairs));
            s.screen->show();
            heard.clear();
            if (auto* deeds = qobject_cast<DeedsScreen*>(s.screen))
                deeds->PanelClick(deeds->sheet().PairOnShow()->now, 0);
            else
                static_cast<ValuePairsScreen*>(s.screen)->PairButtonClick(1);
            QCOMPARE(bar->value(), 1);
            QCOMPARE(Name(bar), QStringLiteral("Пройдено пар: 1 из %1").arg(s.pairs));
            QCOMPARE(heard.valuesTold, QStringList());
            s.screen->hide();
        }
    }

    // The reference screen starts at the beginning of its text at every opening, where a reader
    // starts; what was typed stays. The help button is heard with the line beside it.
    void referenceFromItsBeginning() {
        ScreenSet set;
        auto* help = set.mainMenu()->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        QCOMPARE(Iface(help)->text(QAccessible::Description),
                 QStringLiteral("Что такое самоопределение и в чём особенность активизирующих "
                                "опросников"));
        ReferenceScreen* reference = set.reference();
        auto* text = reference->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        reference->show();
        QCOMPARE(text->textCursor().position(), 0);
        text->moveCursor(QTextCursor::End);
        text->insertPlainText(QStringLiteral(" Заметка."));
        reference->hide();
        reference->show();
        QCOMPARE(text->textCursor().position(), 0);
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QVERIFY(text->toPlainText().endsWith(QStringLiteral(" Заметка.")));
        reference->hide();
    }
};

VORTALIS_TEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
