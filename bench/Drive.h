// Drives the program's screens through their own controls, the way a user's clicks reach them,
// for the benchmarks: rating pages, pressing pairs, answering the modal windows from inside their
// own event loops, choosing deeds.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLinkButton>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/ScreenSet.h"
#include "app/ScreenTable.h"
#include "deeds/DeedCard.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RatingScreen.h"
#include "rating/RefusalNotice.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace drive {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The offscreen platform warns at every window that sizes itself; only that warning is dropped.
inline void QuietOffscreen() {
    static QtMessageHandler standard = nullptr;
    standard = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.contains(QLatin1String("does not support propagateSizeHints")))
                return;
            if (standard)
                standard(type, context, message);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        });
}

// Everything the event loop still owes: controls removed for good, repaints, timers due.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Shows a screen as the main screen's entry leaves it, without the modal loop of showModally().
inline void Open(ScreenSet& set, QWidget* screen) {
    set.mainMenu()->hide();
    screen->show();
    Settle();
}

template <class T> T* Find(QObject* screen, const QString& name) {
    T* control = screen->findChild<T*>(name);
    if (!control)
        qFatal("bench: no control %s on %s", qPrintable(name), qPrintable(screen->objectName()));
    return control;
}

// Runs `answer` once `modal` is the active modal window, from inside its own event loop.
inline void AnswerWhenModal(QWidget* modal, std::function<void()> answer, int tries = 1000) {
    QTimer::singleShot(0, modal, [modal, answer = std::move(answer), tries]() mutable {
        if (QApplication::activeModalWidget() == modal && modal->isVisible())
            answer();
        else if (tries > 0)
            AnswerWhenModal(modal, std::move(answer), tries - 1);
        else
            qFatal("bench: %s never became modal", qPrintable(modal->objectName()));
    });
}

// --- "Перекрёсток" -------------------------------------------------------------------------

inline QRadioButton* Option(RatingScreen* screen, int statement, int option) {
    auto* box = Find<QGroupBox>(screen, QStringLiteral("RadioGroup%1").arg(statement));
    return box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(option);
}

inline QPushButton* PageButton(RatingScreen* screen, int page) {
    return Find<QPushButton>(screen, QStringLiteral("Button%1").arg(page + 1));
}

// Rates every statement of the current page, "3" unless told otherwise.
inline void RateCurrentPage(RatingScreen* screen, int option = 3) {
    const RatingQuestionnaire& q = screen->sheet().questionnaire();
    const RatingPage& page = q.pages.at(static_cast<size_t>(screen->sheet().currentPage() - 1));
    for (int n = page.first; n < page.first + page.count; ++n)
        Option(screen, n, (option + n) % 6)->click();
}

// Rates and leaves every page but the last, which is left rated and on show.
inline void FillAllButLastPage(RatingScreen* screen) {
    const int last = static_cast<int>(screen->sheet().questionnaire().pages.size());
    while (screen->sheet().currentPage() < last) {
        RateCurrentPage(screen);
        PageButton(screen, screen->sheet().currentPage())->click();
        Settle();
    }
    RateCurrentPage(screen);
}

inline void FinishRating(RatingScreen* screen) {
    FillAllButLastPage(screen);
    PageButton(screen, screen->sheet().currentPage())->click();
    Settle();
}

// --- "Как поживаешь?" ----------------------------------------------------------------------

inline QPushButton* PairButtonOf(ValuePairsScreen* screen, int pair, Side side = Side::First) {
    return Find<QPushButton>(screen, QStringLiteral("BitBtn%1").arg(PairButtonNumber(pair, side)));
}

inline bool PopupFollows(int pair) {
    return pair % kPairsPerPanel == 0 || pair == kPairCount;
}

// Presses both "Выбрать" of the step on show, left first, lists left at their first entries.
inline void FinishStep(FreeChoicePopup* popup) {
    for (QPushButton* b : popup->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->isEnabled() && b->text() == QStringLiteral("Выбрать"))
            b->click();
    }
}

// Presses the enabled pair; a pop-up that follows is answered by finishing its step.
inline void PressNextPair(ScreenSet& set, Side side = Side::First) {
    const int pair = set.screenAs<ValuePairsScreen>(kHowAreYou)->sequence().enabledPair();
    if (PopupFollows(pair))
        AnswerWhenModal(set.freeChoice(), [popup = set.freeChoice()] { FinishStep(popup); });
    PairButtonOf(set.screenAs<ValuePairsScreen>(kHowAreYou), pair, side)->click();
    Settle();
}

inline void PressPairsUpTo(ScreenSet& set, int answered) {
    while (set.screenAs<ValuePairsScreen>(kHowAreYou)->sequence().answered() < answered)
        PressNextPair(set);
}

// --- "Сейчас и потом" ----------------------------------------------------------------------

inline DeedCard* CardOnShow(DeedsScreen* screen, DeedSide side = DeedSide::Now) {
    const std::optional<DeedPair> pair = screen->sheet().PairOnShow();
    const int deed = side == DeedSide::Now ? pair->now : pair->later;
    return Find<DeedCard>(screen, QStringLiteral("Panel%1").arg(CardNumber(deed)));
}

inline void ChooseDeeds(DeedsScreen* screen, int choices) {
    while (screen->sheet().ChoiceCount() < choices) {
        CardOnShow(screen, screen->sheet().ChoiceCount() % 2 ? DeedSide::Later : DeedSide::Now)
            ->click();
        Settle();
    }
}

// The rating questionnaires' screens, in the order of making.
inline std::vector<RatingScreen*> RatingScreens(ScreenSet& set) {
    std::vector<RatingScreen*> screens;
    for (const ScreenRow& row : ScreenRows()) {
        if (row.questionnaire && row.questionnaire->kind == QuestionnaireKind::Rating)
            screens.push_back(set.screenAs<RatingScreen>(*row.questionnaire));
    }
    return screens;
}

// Brings a questionnaire's screen, shown, to its result as its kind is answered.
inline void Finish(ScreenSet& set, Screen* screen) {
    switch (screen->questionnaire()->kind) {
    case QuestionnaireKind::Rating:
        FinishRating(qobject_cast<RatingScreen*>(screen));
        break;
    case QuestionnaireKind::ValuePairs:
        PressPairsUpTo(set, kPairCount);
        break;
    case QuestionnaireKind::Deeds:
        ChooseDeeds(qobject_cast<DeedsScreen*>(screen), kDeedPairCount);
        break;
    }
}

// A questionnaire screen's "Вернуться в главное меню".
inline QPushButton* ReturnButton(QWidget* screen) {
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Вернуться в главное меню"))
            return b;
    }
    qFatal("bench: no return button on %s", qPrintable(screen->objectName()));
}

} // namespace drive
