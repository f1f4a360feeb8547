#include "app/ScreenSet.h"

#include <QImage>
#include <algorithm>
#include <string_view>
#include <utility>

#include "core/Questionnaires.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "output/Pictures.h"
#include "rating/IndependenceAtWorkScreen.h"
#include "rating/LevelsOfEducationScreen.h"
#include "rating/MeansOfWorkScreen.h"
#include "rating/RefusalNotice.h"
#include "rating/SpheresOfWorkScreen.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

ScreenSet::ScreenSet() {
    // The first screen made is the main window, and every other screen belongs to it.
    main_ = std::make_unique<MainMenu>();
    form1 = main_.get();

    MainMenu::Targets targets;
    targets.questionnaire = [this](const Questionnaire& row) { return questionnaireScreen(row); };
    targets.reference = [this]() -> Screen* { return form7; };
    targets.resetValueTallies = [this] { values_.tallies.Reset(); };
    // A screen not made yet holds no answer: asking does not make it.
    targets.outcome = [this](const Questionnaire& row) {
        const Screen* screen = madeQuestionnaireScreen(row);
        return screen ? screen->outcome() : Outcome{};
    };
    targets.participant = &participant_;
    targets.newParticipant = [this](Participant next) { return NewParticipant(std::move(next)); };
    form1->setTargets(targets);

    // Once the main screen's first frame is out, the rest is prepared while nothing else is
    // asked for: the pictures on their own thread, the screens here, one per idle moment.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    QObject::connect(&idle_, &QTimer::timeout, [this] { makeNext(); });
    QObject::connect(form1, &MainMenu::firstFrameShown, &idle_, [this] {
        PreparePictures(ReferenceScreen::helpPicturePart());
        idle_.start();
    });
}

ScreenSet::~ScreenSet() = default;

bool ScreenSet::complete() const {
    return std::all_of(later_.begin(), later_.end(), [](const Screen* s) { return s != nullptr; });
}

void ScreenSet::makeAll() {
    for (int order = 0; order < kLater; ++order) {
        if (!later_.at(static_cast<size_t>(order)))
            make(order);
    }
}

void ScreenSet::makeNext() {
    const auto next = std::find(later_.begin(), later_.end(), nullptr);
    if (next != later_.end()) {
        make(static_cast<int>(next - later_.begin()));
    } else if (drawn_ < kLater) {
        // Each screen drawn once where nobody sees it, once its pictures are decoded: the glyphs
        // of its texts are then made, and its first opening draws as fast as any later one.
        if (!PicturesPrepared()) {
            idle_.start(5);
            return;
        }
        Screen* screen = later_.at(static_cast<size_t>(drawn_++));
        if (!screen->isVisible()) {
            QImage unseen(screen->size(), QImage::Format_RGB32);
            screen->render(&unseen);
        }
    }
    // The next one in the next idle moment, after whatever input came meanwhile.
    if (drawn_ < kLater)
        idle_.start(0);
}

void ScreenSet::make(int order) {
    // Reached again while it is being made (from an event its making sends): not there yet.
    if (order == making_ || order < 0 || order >= kLater)
        return;
    const int outer = making_;
    making_ = order;
    const auto refusal = [this]() -> RefusalNotice* { return form10; };
    Screen* made = nullptr;
    switch (order) {
    case 0:
        made = form2.form_ = new ValuePairsScreen(form1, values_);
        // The pop-up is made in its own turn, or when the first panel of pairs ends before that.
        form2.form_->setFreeChoice([this]() -> FreeChoicePopup* { return form9; });
        break;
    case 1:
        made = form3.form_ = MakeSpheresOfWorkScreen(form1);
        form3.form_->setRefusalNotice(refusal);
        break;
    case 2:
        made = form4.form_ = MakeMeansOfWorkScreen(form1);
        form4.form_->setRefusalNotice(refusal);
        break;
    case 3:
        made = form5.form_ = new DeedsScreen(form1);
        break;
    case 4:
        made = form6.form_ = MakeLevelsOfEducationScreen(form1);
        form6.form_->setRefusalNotice(refusal);
        break;
    case 5:
        made = form7.form_ = new ReferenceScreen(form1);
        break;
    case 6:
        made = form9.form_ = new FreeChoicePopup(form1, form2, values_);
        break;
    case 7:
        made = form10.form_ = new RefusalNotice(form1);
        break;
    case 8:
        made = form8.form_ = MakeIndependenceAtWorkScreen(form1);
        form8.form_->setRefusalNotice(refusal);
        break;
    default:
        break;
    }
    // A questionnaire's files and its page of the summary carry the participant's label.
    if (made && made->questionnaire())
        made->setParticipant(&participant_);
    later_.at(static_cast<size_t>(order)) = made;
    making_ = outer;
}

bool ScreenSet::NewParticipant(Participant next) {
    if (making_ >= 0)
        return false;
    for (const Screen* screen : later_) {
        if (screen && screen->isVisible())
            return false;
    }
    idle_.stop();
    // The screens go at once, not once the event loop comes round: from here on nothing of the
    // participant before can be reached, by a screen reader either.
    for (Screen*& screen : later_) {
        delete screen;
        screen = nullptr;
    }
    form2.form_ = nullptr;
    form3.form_ = nullptr;
    form4.form_ = nullptr;
    form5.form_ = nullptr;
    form6.form_ = nullptr;
    form7.form_ = nullptr;
    form9.form_ = nullptr;
    form10.form_ = nullptr;
    form8.form_ = nullptr;
    participant_ = std::move(next);
    values_ = ValueRunState{};
    drawn_ = 0;
    form1->ShowStartState();
    // Made again as at start-up: one per idle moment from now on.
    idle_.start(0);
    return true;
}

Screen* ScreenSet::madeQuestionnaireScreen(const Questionnaire& row) const {
    for (Screen* screen : later_) {
        if (screen && screen->questionnaire() == &row)
            return screen;
    }
    return nullptr;
}

Screen* ScreenSet::questionnaireScreen(const Questionnaire& row) {
    // The main menu finds each questionnaire's screen by the row it shows.
    using Reach = Screen* (*)(ScreenSet&);
    static constexpr std::pair<std::string_view, Reach> kScreens[] = {
        {"TForm2", [](ScreenSet& s) -> Screen* { return s.form2; }},
        {"TForm3", [](ScreenSet& s) -> Screen* { return s.form3; }},
        {"TForm4", [](ScreenSet& s) -> Screen* { return s.form4; }},
        {"TForm5", [](ScreenSet& s) -> Screen* { return s.form5; }},
        {"TForm6", [](ScreenSet& s) -> Screen* { return s.form6; }},
        {"TForm8", [](ScreenSet& s) -> Screen* { return s.form8; }},
    };
    for (const auto& [name, reach] : kScreens) {
        if (name == row.screen)
            return reach(*this);
    }
    return nullptr;
}
