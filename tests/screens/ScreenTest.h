// Shared set-up of the screen tests: the program's type face and a way to answer modal windows.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/Questionnaires.h"
#include "ui/Text.h"

#include "app/Application.h"
#include "app/ScreenSet.h"
#include "app/ScreenTable.h"
#include "deeds/DeedCard.h"
#include "deeds/DeedsScreen.h"
#include "rating/RatingScreen.h"
#include "values/ValuePairsScreen.h"

// Like QTEST_MAIN, with the program's own application set-up.
#define VORTALIS_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        SetUpApplication(app);                                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Runs `answer` on the next modal window to appear above `below`, from inside that window's own
// event loop; the timer gives up after `timeoutMs`. Delete the returned timer to stop waiting.
inline QPointer<QTimer> AnswerNextModal(const std::function<void(QWidget*)>& answer,
                                        QWidget* below = QApplication::activeModalWidget(),
                                        int timeoutMs = 5000) {
    auto* timer = new QTimer(qApp); // owned by the application, so never reported as a leak
    timer->setInterval(5);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QPointer<QWidget> under = below;
    QObject::connect(timer, &QTimer::timeout, [timer, answer, under, started, below, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != below && modal != under.data()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return timer;
}

// The current directory is a fresh temporary folder for as long as this lives: saving writes there.
class InTemporaryFolder {
public:
    InTemporaryFolder() : before_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~InTemporaryFolder() { QDir::setCurrent(before_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString before_;
};

// Thrown once a failure is recorded, so that nothing after the failed step runs on what is
// missing; Qt Test reports it with the test and ends the run.
struct TestAborted {};

[[noreturn]] inline void FailTest(const QString& message) {
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    throw TestAborted{};
}

// Finds a control by its object name and fails the test when it is missing.
template <class T> T* Control(QObject* screen, const QString& name) {
    T* control = screen ? screen->findChild<T*>(name) : nullptr;
    if (!control)
        FailTest(QStringLiteral("no control %1 of the kind asked for on %2")
                     .arg(name, screen ? screen->objectName() : QStringLiteral("no screen")));
    return control;
}

// The row of the program's questionnaire table a screen shows; fails the test when there is none.
inline const Questionnaire& QuestionnaireOf(const QObject* screen) {
    const auto* shown = qobject_cast<const Screen*>(screen);
    if (!shown || !shown->questionnaire())
        FailTest(QStringLiteral("%1 shows no questionnaire")
                     .arg(screen ? screen->objectName() : QStringLiteral("no screen")));
    return *shown->questionnaire();
}

// Every screen of the table but the main one, made where it was not yet, in the order of making.
inline QList<Screen*> AllScreens(ScreenSet& set) {
    QList<Screen*> screens;
    for (std::size_t row = 0; row < ScreenRows().size(); ++row)
        screens << set.screenAt(row);
    return screens;
}

// The questionnaires' screens, in the order of making.
inline QList<Screen*> QuestionnaireScreens(ScreenSet& set) {
    QList<Screen*> screens;
    for (std::size_t row = 0; row < ScreenRows().size(); ++row) {
        if (ScreenRows()[row].questionnaire)
            screens << set.screenAt(row);
    }
    return screens;
}

// The main screen, then every screen of the table.
inline QList<QWidget*> EveryWindow(ScreenSet& set) {
    QList<QWidget*> windows{set.mainMenu()};
    for (Screen* screen : AllScreens(set))
        windows << screen;
    return windows;
}

// The screens of the questionnaires rated on pages, in the order of making.
inline QList<RatingScreen*> RatingScreensOf(ScreenSet& set) {
    QList<RatingScreen*> screens;
    for (Screen* screen : QuestionnaireScreens(set)) {
        if (screen->questionnaire()->kind == QuestionnaireKind::Rating)
            screens << qobject_cast<RatingScreen*>(screen);
    }
    return screens;
}

// The object name of a questionnaire's "Начать" on the main screen.
inline QString StartButtonOf(const Questionnaire& row) {
    return Text(ScreenRows()[ScreenRowOf(row)].menu.startButton);
}

// The picture file of a questionnaire screen's result.
inline QString ResultFileOf(const QObject* screen) {
    return Text(QuestionnaireOf(screen).resultFile);
}

// Rates every statement from the current page up to page `last` (1-based) with its first option
// and presses each page's button; a `last` beyond the pages leads to the result.
inline void CompleteRatingPages(RatingScreen* screen, size_t last = 1000) {
    const auto& pages = screen->sheet().questionnaire().pages;
    for (size_t page = static_cast<size_t>(screen->sheet().currentPage()) - 1;
         page < std::min(last, pages.size()) && !screen->sheet().resultShown(); ++page) {
        for (int n = pages[page].first; n < pages[page].first + pages[page].count; ++n)
            screen->findChild<QWidget*>(QStringLiteral("RadioGroup%1").arg(n))
                ->findChildren<QRadioButton*>()
                .first()
                ->setChecked(true);
        screen->findChild<QPushButton*>(QStringLiteral("Button%1").arg(page + 2))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Presses the "Выбрать" buttons still open on the free-choice pop-up, so that its step ends.
inline void FinishFreeChoiceStep(QWidget* popup) {
    for (QPushButton* b : popup->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled())
            b->click();
}

// Brings "Как поживаешь?" to its result (the screen wired to its pop-up), shown meanwhile
// without the main menu's modal loop.
inline void CompleteValues(ValuePairsScreen* pairs) {
    pairs->show();
    for (int k = 1; k <= kPairCount; ++k) {
        if (k % kPairsPerPanel == 0 || k == kPairCount)
            AnswerNextModal(FinishFreeChoiceStep, pairs);
        pairs->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(2 * k - k % 2))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    pairs->hide();
}

// Brings "Сейчас и потом" to its result, shown meanwhile without the main menu's modal loop.
inline void CompleteDeeds(DeedsScreen* screen) {
    screen->show();
    while (!screen->sheet().finished()) {
        const DeedPair pair = *screen->sheet().PairOnShow();
        const int deed = screen->sheet().ChoiceCount() % 3 ? pair.now : pair.later;
        screen->findChild<DeedCard*>(QStringLiteral("Panel%1").arg(CardNumber(deed)))->click();
    }
    screen->hide();
}

// Brings a questionnaire's screen to its result as its kind of questionnaire is answered, shown
// meanwhile without the main menu's modal loop.
inline void CompleteQuestionnaire(Screen* screen) {
    switch (QuestionnaireOf(screen).kind) {
    case QuestionnaireKind::Rating:
        screen->show();
        CompleteRatingPages(qobject_cast<RatingScreen*>(screen));
        screen->hide();
        break;
    case QuestionnaireKind::ValuePairs:
        CompleteValues(qobject_cast<ValuePairsScreen*>(screen));
        break;
    case QuestionnaireKind::Deeds:
        CompleteDeeds(qobject_cast<DeedsScreen*>(screen));
        break;
    }
}

// A screen's "Сохранить результат"; fails the test where it has none.
inline QAbstractButton* SaveButtonOf(QWidget* screen) {
    const auto* shown = qobject_cast<const Screen*>(screen);
    auto* save = shown ? qobject_cast<QAbstractButton*>(shown->saveButton()) : nullptr;
    if (!save)
        FailTest(QStringLiteral("%1 has no save button")
                     .arg(screen ? screen->objectName() : QStringLiteral("no screen")));
    return save;
}
