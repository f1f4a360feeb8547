#include "app/ScreenSet.h"

#include <QImage>
#include <algorithm>
#include <utility>

#include "app/ScreenTable.h"
#include "core/Questionnaires.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/Pictures.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

ScreenSet::ScreenSet() : later_(ScreenRows().size(), nullptr) {
    // The first screen made is the main window, and every other screen belongs to it.
    main_ = std::make_unique<MainMenu>(MainMenuPlaces());

    MainMenu::Targets targets;
    targets.questionnaire = [this](const Questionnaire& row) { return screenOf(row); };
    targets.reference = [this]() -> Screen* { return reference(); };
    targets.resetValueTallies = [this] { values_.tallies.Reset(); };
    // A screen not made yet holds no answer: asking does not make it.
    targets.outcome = [this](const Questionnaire& row) {
        const Screen* screen = madeScreenOf(row);
        return screen ? screen->outcome() : Outcome{};
    };
    targets.participant = &participant_;
    targets.newParticipant = [this](Participant next) { return NewParticipant(std::move(next)); };
    main_->setTargets(targets);

    // Once the main screen's first frame is out, the rest is prepared while nothing else is
    // asked for: the pictures on their own thread, the screens here, one per idle moment.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    QObject::connect(&idle_, &QTimer::timeout, [this] { makeNext(); });
    QObject::connect(main_.get(), &MainMenu::firstFrameShown, &idle_, [this] {
        PreparePictures(ReferenceScreen::helpPicturePart());
        idle_.start();
    });
}

ScreenSet::~ScreenSet() = default;

Screen* ScreenSet::screenAt(std::size_t row) {
    if (row < later_.size() && !later_[row])
        make(row);
    return madeAt(row);
}

Screen* ScreenSet::madeAt(std::size_t row) const {
    return row < later_.size() ? later_[row] : nullptr;
}

Screen* ScreenSet::screenOf(const Questionnaire& questionnaire) {
    return screenAt(ScreenRowOf(questionnaire));
}

Screen* ScreenSet::madeScreenOf(const Questionnaire& questionnaire) const {
    return madeAt(ScreenRowOf(questionnaire));
}

ReferenceScreen* ScreenSet::reference() {
    return static_cast<ReferenceScreen*>(screenAt(ScreenRowOf(SharedScreen::Reference)));
}

FreeChoicePopup* ScreenSet::freeChoice() {
    return static_cast<FreeChoicePopup*>(screenAt(ScreenRowOf(SharedScreen::FreeChoice)));
}

RefusalNotice* ScreenSet::refusal() {
    return static_cast<RefusalNotice*>(screenAt(ScreenRowOf(SharedScreen::Refusal)));
}

bool ScreenSet::complete() const {
    return std::all_of(later_.begin(), later_.end(), [](const Screen* s) { return s != nullptr; });
}

void ScreenSet::makeAll() {
    for (std::size_t order = 0; order < later_.size(); ++order) {
        if (!later_[order])
            make(order);
    }
}

void ScreenSet::makeNext() {
    const auto next = std::find(later_.begin(), later_.end(), nullptr);
    if (next != later_.end()) {
        make(static_cast<std::size_t>(next - later_.begin()));
    } else if (drawn_ < later_.size()) {
        // Each screen drawn once where nobody sees it, once its pictures are decoded: the glyphs
        // of its texts are then made, and its first opening draws as fast as any later one.
        if (!PicturesPrepared()) {
            idle_.start(5);
            return;
        }
        Screen* screen = later_[drawn_++];
        if (!screen->isVisible()) {
            QImage unseen(screen->size(), QImage::Format_RGB32);
            screen->render(&unseen);
        }
    }
    // The next one in the next idle moment, after whatever input came meanwhile.
    if (drawn_ < later_.size())
        idle_.start(0);
}

void ScreenSet::make(std::size_t order) {
    // Reached again while it is being made (from an event its making sends): not there yet.
    if (static_cast<std::ptrdiff_t>(order) == making_ || order >= later_.size())
        return;
    const std::ptrdiff_t outer = making_;
    making_ = static_cast<std::ptrdiff_t>(order);
    ScreenMaking with;
    with.mainScreen = main_.get();
    with.values = &values_;
    with.refusal = [this] { return refusal(); };
    with.freeChoice = [this] { return freeChoice(); };
    with.valuePairs = [this] { return screenAs<ValuePairsScreen>(kHowAreYou); };
    Screen* made = ScreenRows()[order].make(with);
    // A questionnaire's files and its page of the summary carry the participant's label.
    if (made->questionnaire())
        made->setParticipant(&participant_);
    later_[order] = made;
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
    participant_ = std::move(next);
    values_ = ValueRunState{};
    drawn_ = 0;
    main_->ShowStartState();
    // Made again as at start-up: one per idle moment from now on.
    idle_.start(0);
    return true;
}
