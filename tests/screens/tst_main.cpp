// The main screen and the life of the screen set: opening, hiding, reopening, the reference screen.
#include <QAccessible>
#include <QCommandLinkButton>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>

#include "CheckedAnswer.h"
#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

// Runs Qt Test slots against the whole set of screens, mostly through the main screen's own
// buttons. Each test that needs screens builds its own ScreenSet, so nothing typed or opened in
// one reaches the next. Opening a screen blocks until it closes, so a test first queues a handler
// for the next modal window and then presses the button. The handler inspects and closes the
// screen and leaves what it saw in local variables, which are checked once the press is over.
// Slots ending in _data supply the rows for the slot of the same name.
class MainScreen : public QObject {
    Q_OBJECT
private slots:
    // The two halves of the table of questionnaires stand side by side: each questionnaire has
    // one screen, which shows it, and one entry, the entries going down the main screen without
    // overlapping; each shared screen has one row.
    void tableHalvesMatch() {
        ScreenSet set;
        std::size_t questionnaires = 0;
        for (std::size_t i = 0; i < ScreenRows().size(); ++i) {
            const ScreenRow& row = ScreenRows()[i];
            if (row.questionnaire) {
                ++questionnaires;
                // The lookup has to lead back to the very row it came from. A questionnaire listed
                // in two rows would fail here, because the lookup can return only one of the two
                // indexes.
                QCOMPARE(ScreenRowOf(*row.questionnaire), i);
                QCOMPARE(set.screenAt(i)->questionnaire(), row.questionnaire);
            } else {
                QCOMPARE(ScreenRowOf(row.shared), i);
                QVERIFY(!set.screenAt(i)->questionnaire());
            }
        }
        // The round trip above rules out a questionnaire with two rows, so equal counts mean that
        // none was left without a screen, as long as the rows point into kQuestionnaires.
        QCOMPARE(questionnaires, kQuestionnaires.size());
        const MenuPlaces places = MainMenuPlaces();
        QSet<QString> buttons;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QString button = Text(places[i].startButton);
            QVERIFY2(!buttons.contains(button), qPrintable(button));
            buttons.insert(button);
            // The first entry has nothing above it, and i - 1 would wrap around for an unsigned
            // zero. Touching is allowed: after a button with top 100 and height 40, the next may
            // start at 140 but not at 139.
            if (i > 0)
                QVERIFY(places[i].top >= places[i - 1].top + places[i - 1].startButtonHeight);
        }
    }

    void screensAreCreatedOnceWithTheirTitlesAndSizes() {
        ScreenSet set;
        // Every screen of the table: made once, under a name of its own, hidden until opened.
        const QList<Screen*> screens = AllScreens(set);
        // Asking a second time must give the same pointers in the same order; a screen made anew
        // on request would differ.
        QCOMPARE(AllScreens(set), screens);
        QSet<QString> names;
        for (Screen* screen : screens) {
            // Names have to be unique because the tests find screens and controls by object name,
            // and a duplicate would make such a search ambiguous.
            QVERIFY(!screen->objectName().isEmpty());
            QVERIFY2(!names.contains(screen->objectName()), qPrintable(screen->objectName()));
            names.insert(screen->objectName());
            QVERIFY(!screen->isVisible());
        }
        struct Expected {
            const char* name;
            QString title;
            QSize client;
        };
        const Expected fixed[] = {
            {"TForm2", "Опросник-шутка «Как поживаешь?»", {1076, 926}},
            {"TForm3", "Опросник \"Перекрёсток - сферы труда\"", {1111, 986}},
            {"TForm4", "Form4", {1111, 852}},
            {"TForm5", "Опросник-шутка \"Сейчас и потом\"", {811, 751}},
            {"TForm6", "Form6", {1111, 852}},
            {"TForm7", "Для справки", {819, 485}},
            {"TForm9", "По своему выбору", {706, 575}},
            {"TForm8", "«Перекресток – уровни самостоятельности в труде»", {1111, 902}},
        };
        for (const Expected& e : fixed) {
            auto* screen = Control<Screen>(set.mainMenu(), QString::fromLatin1(e.name));
            QCOMPARE(screen->windowTitle(), e.title);
            QCOMPARE(screen->size(), e.client);
            // Equal minimum and maximum sizes are how Qt expresses a window that cannot be
            // resized.
            QCOMPARE(screen->minimumSize(), screen->maximumSize());
        }
        // The refusal notice alone can be resized.
        QCOMPARE(set.refusal()->size(), QSize(329, 156));
        // A fixed size would have pinned the maximum width to 329 as well.
        QVERIFY(set.refusal()->maximumWidth() > 329);
        QCOMPARE(set.refusal()->windowTitle(), QStringLiteral("Отказ"));
        QCOMPARE(set.refusal()->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Для продолжения теста оцените каждый из предложенных вопросов"));
        QCOMPARE(set.refusal()->findChild<QPushButton*>("Button1")->text(),
                 QStringLiteral("Вернуться"));
        QCOMPARE(set.mainMenu()->windowTitle(), QStringLiteral("Ворталис"));
        // Measured on the central widget, since the window's own size may also take in the menu
        // bar.
        QCOMPARE(set.mainMenu()->centralWidget()->size(), QSize(1186, 831));
    }

    void mainScreenEntries() {
        ScreenSet set;
        set.mainMenu()->show();
        for (const Questionnaire* row : kQuestionnaires) {
            auto* start = Control<QCommandLinkButton>(set.mainMenu(), StartButtonOf(*row));
            QCOMPARE(start->text(), QStringLiteral("Начать"));
            // Positions are relative to the parent widget. A shared left edge and width keep the
            // entries in one column.
            QCOMPARE(start->x(), 787);
            QCOMPARE(start->width(), 95);
        }
        QCOMPARE(set.mainMenu()->findChild<QWidget*>("BitBtn1")->geometry(),
                 QRect(1125, 163, 41, 33));
        QCOMPARE(set.mainMenu()->findChild<QWidget*>("BitBtn1")->accessibleName(),
                 QStringLiteral("Для справки"));
        auto* note = set.mainMenu()->findChild<QPlainTextEdit*>("Memo1");
        QCOMPARE(note->geometry(), QRect(904, 268, 274, 485));
        // Only the first 20 characters are compared, "Данные методики можн", so a change later in
        // the sentence does not fail here.
        QVERIFY(note->toPlainText().startsWith(
            QStringLiteral("Данные методики можно использовать в любой последовательности.")
                .left(20)));
        // Counts paragraph breaks, not lines wrapped on screen: 19 breaks make 20 paragraphs,
        // blank ones included.
        QCOMPARE(note->toPlainText().count(QLatin1Char('\n')), 19);
        QAction* exit = set.mainMenu()->findChild<QAction*>("N5");
        QCOMPARE(exit->text(), QStringLiteral("Выход"));
    }

    // Each "Начать" hides the main screen while its questionnaire is open; closing it any way
    // brings the main screen back, and the reference screen keeps the main screen visible.
    void openingHidesTheMainScreen_data() {
        QTest::addColumn<int>("entry"); // of the main menu, from the top
        QTest::addColumn<QString>("how");
        for (size_t entry = 0; entry < kQuestionnaires.size(); ++entry) {
            // The copy gives the null-terminated text that the %s in the row name needs.
            const std::string title(kQuestionnaires[entry]->title);
            for (const char* how : {"return", "close"})
                QTest::addRow("%s, %s", title.c_str(), how) << static_cast<int>(entry) << how;
        }
    }

    void openingHidesTheMainScreen() {
        QFETCH(int, entry);
        QFETCH(QString, how);
        ScreenSet set;
        const Questionnaire& row = *kQuestionnaires.at(static_cast<size_t>(entry));
        set.mainMenu()->show();
        // These starting values fail the checks below if the handler never runs.
        bool mainHidden = false;
        QWidget* opened = nullptr;
        AnswerNextModal(
            [&](QWidget* modal) {
                opened = modal;
                // Has to be read while the screen is open; by the time click() returns, the main
                // screen is back.
                mainHidden = !set.mainMenu()->isVisible();
                // close() goes through the close event, as the window's close button does, while
                // reject() ends the dialog directly.
                if (how == QLatin1String("close"))
                    modal->close();
                else
                    static_cast<QDialog*>(modal)->reject();
            },
            nullptr);
        Control<QPushButton>(set.mainMenu(), StartButtonOf(row))->click();
        // Comparing pointers shows that the set's own screen was opened, not another one like it.
        QCOMPARE(opened, set.screenOf(row));
        QVERIFY(mainHidden);
        QVERIFY(set.mainMenu()->isVisible());
        QVERIFY(!set.screenOf(row)->isVisible());
    }

    void referenceScreenKeepsTheMainScreenVisible() {
        ScreenSet set;
        set.mainMenu()->show();
        // The first pass types a word and the second looks for it, on the same ScreenSet.
        for (int time = 0; time < 2; ++time) {
            bool mainVisible = false;
            QString text;
            AnswerNextModal(
                [&](QWidget* modal) {
                    mainVisible = set.mainMenu()->isVisible();
                    auto* memo = modal->findChild<QPlainTextEdit*>("Memo1");
                    // Read before the word is appended, so the first pass sees the text without it
                    // and the second sees what the first left. Appending at the end keeps the
                    // opening words checked below intact.
                    text = memo->toPlainText();
                    memo->appendPlainText(QStringLiteral("заметка"));
                    modal->findChild<QPushButton*>("BitBtn1")->click();
                },
                nullptr);
            set.mainMenu()->findChild<QPushButton*>("BitBtn1")->click();
            QVERIFY(mainVisible);
            QVERIFY(text.startsWith(
                QStringLiteral("   Профессиональное самоопределение - это термин")));
            // What the user typed stays for the rest of the run.
            QCOMPARE(text.contains(QStringLiteral("заметка")), time == 1);
        }
    }

    // A screen reader's "Press" needs no visible button: one may reach the hidden main screen
    // while the screen the first press opened is open. It opens nothing more.
    void oneScreenAtATime_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("screen"); // what the first press opens
        QTest::newRow("the same entry twice") << "Button1"
                                              << "Button1"
                                              << "TForm2";
        QTest::newRow("another entry") << "Button2"
                                       << "Button4"
                                       << "TForm3";
        QTest::newRow("the help button") << "Button1"
                                         << "BitBtn1"
                                         << "TForm2";
        // Here the main screen stays visible under the open screen, so the second press must be
        // ignored for a reason other than the main screen being hidden.
        QTest::newRow("an entry over the reference screen") << "BitBtn1"
                                                            << "Button6"
                                                            << "TForm7";
    }

    void oneScreenAtATime() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, screen);
        ScreenSet set;
        // The same screens, with the tallies' reset counted.
        int resets = 0;
        MainMenu::Targets targets;
        targets.questionnaire = [&set](const Questionnaire& row) -> Screen* {
            return set.screenOf(row);
        };
        targets.reference = [&set]() -> Screen* { return set.reference(); };
        // Stands in for the real reset, so that this test can count the calls.
        targets.resetValueTallies = [&resets] { ++resets; };
        set.mainMenu()->setTargets(targets);
        set.mainMenu()->show();
        // Goes through the accessibility interface instead of click(). Qt answers this action with
        // an animated click, so press() returns before clicked is emitted.
        const auto press = [&](const QString& name) {
            auto* button = set.mainMenu()->findChild<QPushButton*>(name);
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            return button;
        };
        QString opened;
        QStringList alsoOpened;
        bool secondHandled = false;
        bool closed = false;
        AnswerNextModalChecked(
            [&](QWidget* modal) {
                opened = modal->objectName();
                // Whatever else opens is noted and closed, so that the test goes on.
                const QPointer<QTimer> closer = AnswerNextModal(
                    [&](QWidget* other) {
                        alsoOpened << other->objectName();
                        other->close();
                    },
                    modal);
                // The spy can be attached after the press only because the click comes later.
                // Slots run in connection order, so the spy counts the click after slots connected
                // earlier have had their turn.
                QSignalSpy clicked(press(second), &QAbstractButton::clicked);
                // On failure this macro returns from the lambda, leaving secondHandled and closed
                // false.
                QTRY_COMPARE(clicked.count(), 1);
                secondHandled = QApplication::activeModalWidget() == modal;
                // The closer may be gone by now; the QPointer is then null and deleting it does
                // nothing. One still waiting has to go, because its handler refers to local
                // variables and could answer a later window.
                delete closer.data();
                modal->close();
                closed = true;
            },
            nullptr);
        press(first);
        // The first screen opens inside this wait, not inside press(). Its modal loop has to
        // unwind before the condition is tested again, so the main screen has been restored by the
        // checks below.
        QTRY_VERIFY(closed);
        QCOMPARE(opened, screen);
        QVERIFY(secondHandled);
        QCOMPARE(alsoOpened, QStringList());
        // Only "Button1" as the first press resets the tallies. In the row that presses it twice,
        // a count of 1 also shows that the ignored press did not reset them again.
        QCOMPARE(resets, first == QLatin1String("Button1") ? 1 : 0);
        QVERIFY(set.mainMenu()->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Looks at the windows of the whole application, so a stray one outside the set is caught
        // too.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(window == set.mainMenu() || !window->isVisible(),
                     qPrintable(window->objectName()));
    }

    void qtsOwnTextsAreInRussian() {
        // Standard buttons and text-box context menus come from Qt's own Russian translation.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                 QStringLiteral("&Копировать"));
    }

    void exitEndsTheEventLoop() {
        ScreenSet set;
        set.mainMenu()->show();
        // The zero timer fires only once exec() is running; triggering the action earlier would be
        // lost, as quitting has no effect before the loop starts.
        QTimer::singleShot(0, [&] { set.mainMenu()->findChild<QAction*>("N5")->trigger(); });
        // exec() returns only if the action ends the loop, and 0 is the exit code of a normal
        // quit.
        QCOMPARE(QApplication::exec(), 0);
    }
};

// The class is declared in a source file, so its moc output has to be included below for the
// meta-object code to be compiled in.
VORTALIS_TEST_MAIN(MainScreen)
#include "tst_main.moc"
