// Serving the next participant: «Новый участник…» asks for a label and, where answers exist,
// says what it clears; afterwards every screen, the tallies and the main menu are what a fresh
// start gives, and nothing of the participant before can be reached. A label shows on the main
// screen and in the name of every file of the participant.
#include <QAccessible>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <memory>

#include "ScreenTest.h"
#include "TestFiles.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "deeds/Gauge.h"
#include "menu/MainMenu.h"
#include "menu/NewParticipantDialog.h"
#include "menu/ReferenceScreen.h"
#include "output/Snapshot.h"
#include "rating/RefusalNotice.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// Properties that tell where a window stands or which control has the keyboard (a focused
// button in a window is its default one), or that are worked out from the others, not what a
// screen holds.
bool Volatile(const char* property) {
    static const QSet<QByteArray> names = {
        "pos",
        "geometry",
        "frameGeometry",
        "normalGeometry",
        "x",
        "y",
        "focus",
        "isActiveWindow",
        "windowIcon",
        "icon",
        "default",
        "sizeHint",
        "minimumSizeHint",
        "childrenRect",
        "childrenRegion",
        "cursor",
        "inputMethodHints",
    };
    return names.contains(property);
}

QString ValueText(const QVariant& value) {
    // Which object a pointer points to differs from run to run; the tree says what it holds.
    if (value.metaType().flags() & (QMetaType::PointerToQObject | QMetaType::IsPointer))
        return QStringLiteral("a pointer");
    QString text;
    QDebug(&text).nospace() << value;
    // Nor where in memory a value's model or data stands.
    static const QRegularExpression address(QStringLiteral("0x[0-9a-f]+"));
    return text.replace(address, QStringLiteral("0x"));
}

// Everything a screen holds that a test or a screen reader can read: each object's class, name
// and readable properties, each control's visibility in its window, the texts of grid cells and
// bars, and the accessible texts, for the whole tree below `root`.
void Describe(QObject* root, const QString& path, QStringList* lines) {
    // What a window has said or waits to say is no state of it (and is searched for names
    // below).
    if (root->objectName() == QLatin1String("AnnouncerBar") ||
        root->objectName() == QLatin1String("PendingMessages"))
        return;
    const QString here = path + QLatin1Char('/') +
                         QString::fromLatin1(root->metaObject()->className()) + QLatin1Char(':') +
                         root->objectName();
    const QMetaObject* meta = root->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable() || Volatile(property.name()))
            continue;
        *lines << here + QLatin1Char('.') + QString::fromLatin1(property.name()) +
                      QLatin1Char('=') + ValueText(property.read(root));
    }
    if (auto* widget = qobject_cast<QWidget*>(root)) {
        *lines << here + QStringLiteral(" shown=") +
                      QString::number(widget->isVisibleTo(widget->window()));
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget)) {
            for (QAccessible::Text t :
                 {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                *lines << here + QStringLiteral(" spoken%1=").arg(t) + a->text(t);
        }
    }
    if (auto* grid = qobject_cast<QTableWidget*>(root)) {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                *lines << here + QStringLiteral(" cell%1,%2=").arg(r).arg(c) +
                              (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    }
    if (auto* gauge = qobject_cast<Gauge*>(root))
        *lines << here + QStringLiteral(" bar=") + gauge->spokenText() + gauge->color().name();
    // The parts inside a text box or a grid (its viewport, scroll bars, text layout) follow its
    // text, its cells and whether it has been drawn yet; what it holds is read from it above. A
    // scroll area that holds a client area is gone through as any control.
    if (qobject_cast<QAbstractScrollArea*>(root) && !qobject_cast<QScrollArea*>(root))
        return;
    for (QObject* child : root->children())
        Describe(child, here, lines);
}

// The same state shown for every entry of the main menu.
QStringList EveryEntry(const QString& state) {
    return QStringList(static_cast<qsizetype>(kQuestionnaires.size()), state);
}

// The state of the questionnaires' models, which the controls do not all show.
QStringList ModelState(ScreenSet& set) {
    QStringList lines;
    for (Screen* screen : QuestionnaireScreens(set)) {
        auto* rating = qobject_cast<RatingScreen*>(screen);
        if (!rating)
            continue;
        QString ratings;
        for (int n = 1; n <= rating->sheet().questionnaire().statementCount; ++n)
            ratings += rating->sheet().rating(n) ? QString::number(*rating->sheet().rating(n))
                                                 : QStringLiteral("-");
        lines << rating->objectName() +
                     QStringLiteral(" page %1 result %2 ratings ")
                         .arg(rating->sheet().currentPage())
                         .arg(rating->sheet().resultShown()) +
                     ratings;
    }
    lines << QStringLiteral("pairs %1, step %2, picks %3")
                 .arg(set.screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered())
                 .arg(set.freeChoice()->freeChoice().currentStep())
                 .arg(set.values().picks.value());
    QString tallies;
    for (int value = 1; value <= kValueCount; ++value)
        tallies += QString::number(set.values().tallies[value]) + QLatin1Char(' ');
    lines << QStringLiteral("tallies ") + tallies;
    auto* deedsScreen = set.screenAs<DeedsScreen>(kNowAndLater);
    QString deeds;
    for (int deed = 0; deed < kDeedCount; ++deed)
        deeds += QString::number(deedsScreen->sheet().tally(deed));
    lines << QStringLiteral("deeds %1 chosen, tallies ").arg(deedsScreen->sheet().ChoiceCount()) +
                 deeds;
    for (Screen* screen : QuestionnaireScreens(set))
        lines << screen->objectName() + QStringLiteral(" progress %1")
                                            .arg(static_cast<int>(screen->outcome().progress));
    return lines;
}

QStringList Everything(ScreenSet& set) {
    // Every screen made, in the order start-up makes them in idle moments, and layouts waiting
    // for the event loop done, in either set.
    set.makeAll();
    QCoreApplication::processEvents();

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList lines = ModelState(set);
    Describe(set.mainMenu(), QString(), &lines);
    return lines;
}

// The first lines in which two descriptions part, for the failure message.
QString FirstDifferences(const QStringList& a, const QStringList& b) {
    QString text;
    int shown = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 6; ++i) {
        const QString left = a.value(i);
        const QString right = b.value(i);
        if (left != right) {
            text += QStringLiteral("\n  now:   %1\n  fresh: %2").arg(left, right);
            ++shown;
        }
    }
    return text;
}

struct DialogSeen {
    bool shown = false;
    QString warning;
    QString title;
};

// Меню → «Новый участник…», answered by typing `label` and pressing «Начать» (or «Отмена»).
DialogSeen ServeNext(ScreenSet& set, const QString& label, bool start = true) {
    DialogSeen seen;
    AnswerNextModal(
        [&seen, label, start](QWidget* modal) {
            seen.shown = true;
            seen.title = modal->windowTitle();
            if (auto* warning = modal->findChild<QLabel*>(QStringLiteral("Warning")))
                seen.warning = warning->text();
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("LabelEdit"));
            // Typed in: what QLineEdit takes from the keyboard or a paste (keyClicks takes no
            // Cyrillic).
            if (edit)
                edit->insert(label);
            auto* button = modal->findChild<QPushButton*>(start ? QStringLiteral("Start")
                                                                : QStringLiteral("Cancel"));
            if (button)
                button->click();
            else
                modal->close();
        },
        nullptr);
    Control<QAction>(set.mainMenu(), QStringLiteral("N2"))->trigger();
    return seen;
}

// Every questionnaire a part of the way: a page or a few pairs, and text typed into the boxes.
void AnswerPartly(ScreenSet& set) {
    for (RatingScreen* rating : RatingScreensOf(set)) {
        // The first page done where there is a later one; one statement of the next page rated,
        // the rest not.
        const auto& pages = rating->sheet().questionnaire().pages;
        if (pages.size() > 1)
            CompleteRatingPages(rating, 1);
        const int n = pages[pages.size() > 1 ? 1 : 0].first;
        Control<QWidget>(rating, QStringLiteral("RadioGroup%1").arg(n))
            ->findChildren<QRadioButton*>()
            .at(3)
            ->setChecked(true);
        Control<QPlainTextEdit>(rating, QStringLiteral("Memo1"))->appendPlainText("записка");
    }
    set.screenAs<ValuePairsScreen>(kHowAreYou)->show();
    for (int k = 1; k <= 12; ++k) {
        if (k % kPairsPerPanel == 0)
            AnswerNextModal(FinishFreeChoiceStep, set.screenAs<ValuePairsScreen>(kHowAreYou));
        Control<QPushButton>(set.screenAs<ValuePairsScreen>(kHowAreYou),
                             QStringLiteral("BitBtn%1").arg(2 * k - k % 2))
            ->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    set.screenAs<ValuePairsScreen>(kHowAreYou)->hide();
    set.screenAs<DeedsScreen>(kNowAndLater)->show();
    for (int i = 0; i < 7; ++i) {
        const DeedPair pair = *set.screenAs<DeedsScreen>(kNowAndLater)->sheet().PairOnShow();
        Control<DeedCard>(set.screenAs<DeedsScreen>(kNowAndLater),
                          QStringLiteral("Panel%1").arg(CardNumber(pair.later)))
            ->click();
    }
    set.screenAs<DeedsScreen>(kNowAndLater)->hide();
    Control<QPlainTextEdit>(set.reference(), QStringLiteral("Memo1"))->appendPlainText("записка");
    Control<QPlainTextEdit>(set.mainMenu(), QStringLiteral("Memo1"))->appendPlainText("записка");
}

void AnswerFully(ScreenSet& set) {
    for (RatingScreen* rating : RatingScreensOf(set))
        CompleteRatingPages(rating);
    for (Screen* screen : QuestionnaireScreens(set)) {
        if (!qobject_cast<RatingScreen*>(screen))
            CompleteQuestionnaire(screen);
    }
    Control<QPlainTextEdit>(set.mainMenu(), QStringLiteral("Memo1"))->appendPlainText("записка");
}

// Every text a widget of the application holds, for a search.
QStringList AllTexts() {
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
            texts << box->toPlainText();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text();
        if (auto* grid = qobject_cast<QTableWidget*>(widget))
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->item(r, c))
                        texts << grid->item(r, c)->text();
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget))
            texts << a->text(QAccessible::Name) << a->text(QAccessible::Description)
                  << a->text(QAccessible::Value);
    }
    return texts;
}

} // namespace

class TestParticipant : public QObject {
    Q_OBJECT
private slots:
    void freshSetsAreAlike();
    void nextParticipantFindsAFreshStart_data();
    void nextParticipantFindsAFreshStart();
    void confirmationOnlyWhereAnswersExist();
    void cancelKeepsEverything();
    void labelOnTheMainScreen_data();
    void labelOnTheMainScreen();
    void filesCarryTheLabel();
    void menuOffersIt();
    void progressShownAndSpoken();
};

// The comparison below means something only if two fresh starts describe alike.
void TestParticipant::freshSetsAreAlike() {
    ScreenSet a;
    ScreenSet b;
    a.mainMenu()->show();
    b.mainMenu()->show();
    const QStringList first = Everything(a);
    const QStringList second = Everything(b);
    QVERIFY2(first == second, qPrintable(FirstDifferences(first, second)));
    // And the description sees answers: one rating changes it.
    CompleteRatingPages(a.screenAs<RatingScreen>(kMeansOfWork), 1);
    QVERIFY(Everything(a) != second);
}

void TestParticipant::nextParticipantFindsAFreshStart_data() {
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("label");
    QTest::newRow("every questionnaire half done") << false << QStringLiteral("Петров П. 9/А");
    QTest::newRow("every questionnaire done") << true << QStringLiteral("Петров П. 9/А");
    QTest::newRow("done, no label") << true << QString();
}

// After every questionnaire half done or done, and with a label or without one, «Новый
// участник…» gives what a fresh start gives: every screen, every model, the tallies at 10, the
// main menu with its note and the focus on the first "Начать"; the screens before are gone, and
// no text of the application names the participant before.
void TestParticipant::nextParticipantFindsAFreshStart() {
    QFETCH(bool, finished);
    QFETCH(QString, label);
    ScreenSet set;
    set.mainMenu()->show();
    QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
    QCOMPARE(ServeNext(set, label).shown, true);
    QCOMPARE(Text(set.participant().label), label);
    if (finished)
        AnswerFully(set);
    else
        AnswerPartly(set);
    QList<QPointer<QObject>> before;
    for (Screen* screen : AllScreens(set))
        before << screen;

    const DialogSeen seen = ServeNext(set, QString());
    QVERIFY(seen.shown);
    QVERIFY(!seen.warning.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject>& screen : before)
        QVERIFY2(!screen, "a screen of the participant before is still there");
    QVERIFY(set.participant().label.empty());
    for (int value = 1; value <= kValueCount; ++value)
        QCOMPARE(set.values().tallies[value], kStartTally);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(window == set.mainMenu() || !window->isVisible(),
                 qPrintable(window->objectName()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Control<QWidget>(
                                                  set.mainMenu(), QStringLiteral("Button4"))));

    ScreenSet fresh;
    fresh.mainMenu()->show();
    const QStringList now = Everything(set);
    const QStringList start = Everything(fresh);
    QVERIFY2(now == start, qPrintable(FirstDifferences(now, start)));

    // A screen reader hears that the next participant can start.
    const auto said = [&set] {
        for (QWidget* announcer :
             set.mainMenu()->findChildren<QWidget*>(QStringLiteral("Announcer")))
            if (announcer->accessibleName().startsWith(QStringLiteral("Новый участник")))
                return true;
        return false;
    };
    QTRY_VERIFY(said());
    const QStringList texts = AllTexts();
    for (const QString& trace : {QStringLiteral("записка"), QStringLiteral("Петров")})
        for (const QString& text : texts)
            QVERIFY2(!text.contains(trace), qPrintable(text));
}

// The confirmation says what goes and what stays, only where there is something to clear.
void TestParticipant::confirmationOnlyWhereAnswersExist() {
    ScreenSet set;
    set.mainMenu()->show();
    DialogSeen seen = ServeNext(set, QStringLiteral("Аня"));
    QCOMPARE(seen.title, QStringLiteral("Новый участник"));
    QVERIFY(seen.warning.isEmpty()); // nothing answered yet
    seen = ServeNext(set, QStringLiteral("Боря"));
    QVERIFY(seen.warning.isEmpty()); // a label alone is no answer

    // One rating, one pair or one deed is an answer.
    const std::function<void(ScreenSet&)> answers[] = {
        [](ScreenSet& s) {
            Control<QWidget>(s.screenAs<RatingScreen>(kLevelsOfEducation),
                             QStringLiteral("RadioGroup1"))
                ->findChildren<QRadioButton*>()
                .first()
                ->setChecked(true);
        },
        [](ScreenSet& s) {
            Control<DeedCard>(
                s.screenAs<DeedsScreen>(kNowAndLater),
                QStringLiteral("Panel%1").arg(
                    CardNumber(s.screenAs<DeedsScreen>(kNowAndLater)->sheet().PairOnShow()->now)))
                ->click();
        },
    };
    for (const auto& answer : answers) {
        answer(set);
        seen = ServeNext(set, QStringLiteral("Вера"));
        QVERIFY(seen.warning.contains(QStringLiteral("Ответы и результаты участника «Боря»")) ||
                seen.warning.contains(QStringLiteral("Ответы и результаты участника «Вера»")));
        QVERIFY(seen.warning.contains(QStringLiteral("будут удалены из программы")));
        QVERIFY(seen.warning.contains(QStringLiteral("Сохранённые файлы останутся")));
        QVERIFY(seen.warning.contains(QDir::toNativeSeparators(QDir::currentPath())));
        QVERIFY(!set.mainMenu()->AnyAnswer());
    }
}

// «Отмена», Escape or the close box: the participant, the label and every answer stay.
void TestParticipant::cancelKeepsEverything() {
    ScreenSet set;
    set.mainMenu()->show();
    ServeNext(set, QStringLiteral("Гоша"));
    AnswerPartly(set);
    const QStringList before = Everything(set);
    const QPointer<QObject> screen = set.screenAs<RatingScreen>(kSpheresOfWork);
    QVERIFY(ServeNext(set, QStringLiteral("Другой"), false).shown);
    AnswerNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); }, nullptr);
    Control<QAction>(set.mainMenu(), QStringLiteral("N2"))->trigger();
    QVERIFY(screen);
    QCOMPARE(Text(set.participant().label), QStringLiteral("Гоша"));
    const QStringList after = Everything(set);
    QVERIFY2(before == after, qPrintable(FirstDifferences(after, before)));
}

void TestParticipant::labelOnTheMainScreen_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("initials") << QStringLiteral("И. И.");
    QTest::newRow("a code with a slash") << QStringLiteral("9/А-07");
    QTest::newRow("as long as it may be") << QString(kMaxLabelLength, QChar(0x0416));
}

// A label shows between the heading and the help line, whole or cut with an ellipsis, and
// covers none of the main screen's controls; without one nothing shows there.
void TestParticipant::labelOnTheMainScreen() {
    QFETCH(QString, label);
    ScreenSet set;
    set.mainMenu()->show();
    auto* shown = Control<QLabel>(set.mainMenu(), QStringLiteral("ParticipantLabel"));
    QVERIFY(!shown->isVisible());
    ServeNext(set, label);
    QCOMPARE(Text(set.participant().label), label);
    QVERIFY(shown->isVisible());
    const QString line = QStringLiteral("Участник: ") + label;
    QCOMPARE(shown->accessibleName(), line);
    QCOMPARE(shown->toolTip(), line);
    QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->width());
    if (shown->text() != line)
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
    const QRect drawn = shown->geometry();
    for (QWidget* other :
         shown->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != shown && other->isVisible())
            QVERIFY2(!drawn.intersects(other->geometry()), qPrintable(other->objectName()));
    }
    ServeNext(set, QString());
    QVERIFY(!shown->isVisible());
}

// With a label every picture goes under its name with the label, and two participants' pictures
// stand side by side; without one the names are the fixed ones.
void TestParticipant::filesCarryTheLabel() {
    InTemporaryFolder folder;
    ScreenSet set;
    set.mainMenu()->show();
    AnswerFully(set);
    QStringList expected;
    const auto saveAll = [&set, &expected](const QString& label) {
        // The pictures of the client area; the whole screen's is the same file name's way.
        for (Screen* screen : QuestionnaireScreens(set)) {
            const Questionnaire& q = *screen->questionnaire();
            if (q.resultKind != SnapshotKind::ClientArea)
                continue;
            QVERIFY(SaveSnapshot(screen, q));
            const QString name = Text(q.resultFile);
            expected << (label.isEmpty() ? name : LabelledFile(name, label));
            if (!label.isEmpty())
                QVERIFY(expected.last().contains(QStringLiteral(" — ")));
            QCOMPARE(ResultFile(screen, q), expected.last());
        }
    };
    saveAll(QString());
    ServeNext(set, QStringLiteral("Аня"));
    AnswerFully(set);
    saveAll(QStringLiteral("Аня"));
    ServeNext(set, QStringLiteral("9/А"));
    AnswerFully(set);
    saveAll(QStringLiteral("9/А"));
    expected.sort();
    QStringList files = Entries(folder.path());
    files.sort();
    QCOMPARE(files, expected);
    QVERIFY(
        expected.contains(QStringLiteral("Результат «Перекрёсток – средства труда» — Аня.bmp")));
}

// «Новый участник…» stands first in the menu, with its shortcut, and the shortcut works.
void TestParticipant::menuOffersIt() {
    ScreenSet set;
    set.mainMenu()->show();
    QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(set.mainMenu()));
    auto* menu = Control<QMenu>(set.mainMenu(), QStringLiteral("N1"));
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    QCOMPARE(entries.first(), QStringLiteral("Новый участник…"));
    QCOMPARE(entries.last(), QStringLiteral("Выход"));
    QCOMPARE(Control<QAction>(set.mainMenu(), QStringLiteral("N2"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_N));
    bool shown = false;
    AnswerNextModal(
        [&shown](QWidget* modal) {
            shown = modal->objectName() == QLatin1String("NewParticipant");
            static_cast<QDialog*>(modal)->reject();
        },
        nullptr);
    QTest::keyClick(set.mainMenu(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(shown);
}

// Under each "Начать" the main menu shows how far its questionnaire has come, and a screen reader
// hears it with the button; the labels cover nothing and nothing covers them.
void TestParticipant::progressShownAndSpoken() {
    ScreenSet set;
    set.mainMenu()->show();
    const auto states = [&set] {
        // Back on the main menu, as after closing a questionnaire.
        set.mainMenu()->hide();
        set.mainMenu()->show();
        QStringList shown;
        for (const Questionnaire* row : kQuestionnaires) {
            const QString button = StartButtonOf(*row);
            auto* label = Control<QLabel>(set.mainMenu(), button + QStringLiteral("Progress"));
            auto* start = Control<QPushButton>(set.mainMenu(), button);
            if (!label->isVisible())
                FailTest(button + QStringLiteral(": its state is not shown"));
            if (!start->accessibleDescription().endsWith(
                    QStringLiteral("Опросник %1.").arg(label->text())))
                FailTest(start->accessibleDescription());
            shown << label->text();
        }
        return shown;
    };
    QCOMPARE(states(), EveryEntry(QStringLiteral("не начат")));
    AnswerPartly(set);
    QCOMPARE(states(), EveryEntry(QStringLiteral("начат")));
    ServeNext(set, QString());
    QCOMPARE(states(), EveryEntry(QStringLiteral("не начат")));
    AnswerFully(set);
    QCOMPARE(states(), EveryEntry(QStringLiteral("завершён")));

    // Each state lies in the client area, under its button, clear of every other control.
    QWidget* area = Control<QWidget>(set.mainMenu(), QStringLiteral("MainArea"));
    for (const Questionnaire* row : kQuestionnaires) {
        const QString button = StartButtonOf(*row);
        auto* label = Control<QLabel>(set.mainMenu(), button + QStringLiteral("Progress"));
        QVERIFY(area->rect().contains(label->geometry()));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QCOMPARE(label->x(), Control<QWidget>(set.mainMenu(), button)->x());
        for (QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other->isVisible())
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(button + QStringLiteral(" and ") + other->objectName()));
        }
    }
    ServeNext(set, QString());
    QCOMPARE(states(), EveryEntry(QStringLiteral("не начат")));
}

VORTALIS_TEST_MAIN(TestParticipant)
#include "tst_participant.moc"
