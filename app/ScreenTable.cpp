#include "app/ScreenTable.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

#include "deeds/DeedsScreen.h"
#include "menu/ReferenceScreen.h"
#include "rating/IndependenceAtWorkScreen.h"
#include "rating/LevelsOfEducationScreen.h"
#include "rating/MeansOfWorkScreen.h"
#include "rating/RefusalNotice.h"
#include "rating/SpheresOfWorkScreen.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// A questionnaire of statements rated on pages, made by its room's function: an incomplete page
// is refused with the notice.
template <RatingScreen* (*Make)(QWidget* mainScreen)> Screen* MakeRating(const ScreenMaking& with) {
    RatingScreen* screen = Make(with.mainScreen);
    screen->setRefusalNotice(with.refusal);
    return screen;
}

Screen* MakeValuePairs(const ScreenMaking& with) {
    auto* pairs = new ValuePairsScreen(with.mainScreen, *with.values);
    // The pop-up is made in its own turn, or when the first panel of pairs ends before that.
    pairs->setFreeChoice(with.freeChoice);
    return pairs;
}

Screen* MakeDeeds(const ScreenMaking& with) {
    return new DeedsScreen(with.mainScreen);
}

Screen* MakeReference(const ScreenMaking& with) {
    return new ReferenceScreen(with.mainScreen);
}

Screen* MakeFreeChoice(const ScreenMaking& with) {
    return new FreeChoicePopup(with.mainScreen, with.valuePairs(), *with.values);
}

Screen* MakeRefusal(const ScreenMaking& with) {
    return new RefusalNotice(with.mainScreen);
}

constexpr SharedScreen kOwn = SharedScreen::None;

// In the order of making: the questionnaires' screens as their "Начать" buttons are numbered,
// the reference screen and the two pop-ups before the last.
const std::array kRows{
    ScreenRow{&kHowAreYou, kOwn, {346, "Button1", 48}, MakeValuePairs},
    ScreenRow{&kSpheresOfWork, kOwn, {427, "Button2", 45}, MakeRating<MakeSpheresOfWorkScreen>},
    ScreenRow{&kMeansOfWork, kOwn, {507, "Button3", 48}, MakeRating<MakeMeansOfWorkScreen>},
    ScreenRow{&kNowAndLater, kOwn, {269, "Button4", 48}, MakeDeeds},
    ScreenRow{
        &kLevelsOfEducation, kOwn, {593, "Button5", 48}, MakeRating<MakeLevelsOfEducationScreen>},
    ScreenRow{nullptr, SharedScreen::Reference, {}, MakeReference},
    ScreenRow{nullptr, SharedScreen::FreeChoice, {}, MakeFreeChoice},
    ScreenRow{nullptr, SharedScreen::Refusal, {}, MakeRefusal},
    ScreenRow{
        &kIndependenceAtWork, kOwn, {674, "Button6", 48}, MakeRating<MakeIndependenceAtWorkScreen>},
};

template <class Match> std::size_t RowWhere(Match match) {
    const auto row = std::find_if(kRows.begin(), kRows.end(), match);
    // Every questionnaire of the core half and every shared screen has its row here.
    if (row == kRows.end())
        qFatal("A screen of the table of questionnaires has no row of its own");
    return static_cast<std::size_t>(row - kRows.begin());
}

} // namespace

std::span<const ScreenRow> ScreenRows() {
    return kRows;
}

std::size_t ScreenRowOf(const Questionnaire& questionnaire) {
    return RowWhere([&](const ScreenRow& row) { return row.questionnaire == &questionnaire; });
}

std::size_t ScreenRowOf(SharedScreen shared) {
    return RowWhere(
        [&](const ScreenRow& row) { return !row.questionnaire && row.shared == shared; });
}

MenuPlaces MainMenuPlaces() {
    MenuPlaces places;
    for (std::size_t i = 0; i < kQuestionnaires.size(); ++i)
        places[i] = kRows.at(ScreenRowOf(*kQuestionnaires[i])).menu;
    return places;
}
