// Renders every screen of the program in its typical states into PNG files in one folder:
// render_screens <folder>. Used by `make screenshots` and by a test that every screen renders.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

#include "app/Application.h"
#include "app/ScreenSet.h"
#include "core/Questionnaires.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RatingScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/Text.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

QString folder;
int failures = 0;

void Save(QWidget* screen, const QString& name) {
    // Twice: a text box laid out before its window was first shown takes a second round to drop
    // the scroll bar its first layout gave it, as it does on the screen.
    QApplication::processEvents();
    QApplication::processEvents();
    const QPixmap picture = screen->grab();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "cannot render %s\n", qPrintable(name));
        ++failures;
        return;
    }
    std::printf("%s %dx%d\n", qPrintable(path), picture.width(), picture.height());
}

// Rates every statement of the current page (a varied pattern) and presses the page button.
void CompletePage(RatingScreen* screen, int page) {
    const RatingPage& p = screen->sheet().questionnaire().pages.at(static_cast<size_t>(page - 1));
    for (int n = p.first; n < p.first + p.count; ++n) {
        auto* group = screen->findChild<QWidget*>(QStringLiteral("RadioGroup%1").arg(n));
        const auto options = group->findChildren<QRadioButton*>();
        options.at((n * 7) % 6)->setChecked(true);
    }
    screen->findChild<QPushButton*>(QStringLiteral("Button%1").arg(page + 1))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RenderRating(RatingScreen* screen, const QString& name) {
    screen->show();
    Save(screen, name + QStringLiteral("-page1"));
    const int pages = static_cast<int>(screen->sheet().questionnaire().pages.size());
    for (int page = 1; page <= pages; ++page)
        CompletePage(screen, page);
    Save(screen, name + QStringLiteral("-result"));
    screen->hide();
}

// Answers the pop-up of "Как поживаешь?" inside its modal loop: a picture of it the first time
// this run, then both "Выбрать" buttons of its step.
void AnswerPopUp(FreeChoicePopup* popup, bool picture) {
    QTimer::singleShot(0, popup, [popup, picture] {
        if (picture)
            Save(popup, QStringLiteral("free-choice"));
        const int step = popup->freeChoice().currentStep();
        popup->PickButtonClick(2 * step - 1);
        popup->PickButtonClick(2 * step);
    });
}

void RenderValues(ValuePairsScreen* pairs, FreeChoicePopup* popup) {
    pairs->show();
    Save(pairs, QStringLiteral("how-are-you-pairs"));
    for (int pair = 1; pair <= 45; ++pair) {
        if (pair % 10 == 0 || pair == 45)
            AnswerPopUp(popup, pair == 10);
        // Alternate sides, so that the result is not flat.
        pairs->PairButtonClick(2 * pair - (pair % 3 == 0 ? 0 : 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pair == 12)
            Save(pairs, QStringLiteral("how-are-you-panel2"));
    }
    Save(pairs, QStringLiteral("how-are-you-result"));
    pairs->hide();
}

void RenderDeeds(DeedsScreen* deeds) {
    deeds->show();
    Save(deeds, QStringLiteral("now-and-later-pairs"));
    for (int choice = 0; choice < 30; ++choice) {
        const DeedPair pair = *deeds->sheet().PairOnShow();
        deeds->PanelClick(choice % 4 == 0 ? pair.later : pair.now, 0);
    }
    Save(deeds, QStringLiteral("now-and-later-result"));
    deeds->hide();
}

} // namespace

int main(int, char** argv) {
    int argc = 1;
    QApplication app(argc, argv);
    SetUpApplication(app);
    folder = QString::fromLocal8Bit(argv[1] ? argv[1] : ".");
    QDir().mkpath(folder);

    ScreenSet set;
    set.mainMenu()->show();
    Save(set.mainMenu(), QStringLiteral("main-menu"));
    set.reference()->show();
    Save(set.reference(), QStringLiteral("reference"));
    set.reference()->hide();
    set.refusal()->show();
    Save(set.refusal(), QStringLiteral("refusal"));
    set.refusal()->hide();

    RenderValues(set.screenAs<ValuePairsScreen>(kHowAreYou), set.freeChoice());
    RenderDeeds(set.screenAs<DeedsScreen>(kNowAndLater));
    // Each rating questionnaire's pictures named after the folder of its texts.
    for (const Questionnaire* row : kQuestionnaires) {
        if (row->kind != QuestionnaireKind::Rating)
            continue;
        auto* rating = set.screenAs<RatingScreen>(*row);
        RenderRating(rating, Text(rating->sheet().questionnaire().contentFolder));
    }
    return failures == 0 ? 0 : 1;
}
