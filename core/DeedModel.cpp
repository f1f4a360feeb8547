/*
 * Walks one user through a fixed list of card pairs and judges the tallies that come out.
 * DeedSheet keeps a single counter that is both the number of choices made and the index of the
 * next pair, so PairOnShow and Choose cannot disagree. The deed number ties the parts together: it
 * indexes the deed table, the pairs and the tallies alike. IsRealised and ResultBarColour hold no
 * state and work from a deed number and a tally.
 */
#include "core/DeedModel.h"

const std::array<Deed, kDeedCount>& Deeds() {
    // A row's position is its deed number, so the order must match NowDeed and LaterDeed: N1 is
    // row 0, L1 is row 10.
    static const std::array<Deed, kDeedCount> deeds{{
        {"N1", DeedSide::Now, "пойти на свидание ", "с любимым человеком ",
         "Пойти на свидание с любимым человеком ", ""},
        {"N2", DeedSide::Now, "отдохнуть", "в весёлой компании", "Отдохнуть в весёлой компании ",
         ""},
        {"N3", DeedSide::Now, "отдохнуть на лучших", "заграничных курортах",
         "Отдохнуть на лучших заграничных курортах", ""},
        {"N4", DeedSide::Now, "заработать", "10 тысяч долларов", "Заработать 10 тысяч долларов ",
         ""},
        {"N5", DeedSide::Now, "помочь", "другу", "Помочь другу ", ""},
        {"N6", DeedSide::Now, "посмотреть интересное кино", "прочитать интересную книгу",
         "Посмотреть интересное кино, прочитать книгу", ""},
        {"N7", DeedSide::Now, "познакомиться со", "знаменитым человеком",
         "Познакомиться со знаменитым человеком", ""},
        {"N8", DeedSide::Now, "сходить в самый", "дорогой ресторан",
         "Сходить в самый дорогой ресторан ", ""},
        {"N9", DeedSide::Now, "пережить", "любовное приключение", "Пережить любовное приключение",
         ""},
        {"N10", DeedSide::Now, "сходить в модный театр,", "на концерт, вечеринку",
         "Сходить в модный театр, на клубную", "вечеринку, эксклюзивный концерт"},
        {"L1", DeedSide::Later, "получить", "хорошее образование", "Получить хорошее образование",
         ""},
        {"L2", DeedSide::Later, "создать, сделать в жизни", "что-то значительное ",
         "Создать, сделать в жизни что-то значительное ", ""},
        {"L3", DeedSide::Later, "заработать (получить)", "свою квартиру",
         "Заработать (получить) свою квартиру", ""},
        {"L4", DeedSide::Later, "совершить", "благородный поступок",
         "Совершить благородный поступок", ""},
        {"L5", DeedSide::Later, "купить", "роскошный автомобиль", "Купить роскошный автомобиль",
         ""},
        {"L6", DeedSide::Later, "создать", "счастливую семью", "Создать счастливую семью", ""},
        {"L7", DeedSide::Later, "стать профессионалом", "в своём деле",
         "Стать профессионалом в своём деле", ""},
        {"L8", DeedSide::Later, "воспитать", "своего ребёнка", "Воспитать своего ребёнка", ""},
        {"L9", DeedSide::Later, "стать известным", "и уважаемым человеком",
         "Стать известным и уважаемым человеком", ""},
        {"L10", DeedSide::Later, "дожить", "до 150 лет", "Дожить до 150 лет", ""},
    }};
    return deeds;
}

const std::array<DeedPair, kDeedPairCount>& DeedPairSequence() {
    // Three blocks of ten: the left card runs N1 to N10 in each, the right card L1 to L10 in the
    // first and a mixed order in the other two.
    static const std::array<DeedPair, kDeedPairCount> pairs = [] {
        // Each later number must occur three times in all, or a later deed could never reach
        // kOffersPerDeed. A block may repeat one: L2 comes at pairs 2, 11 and 20, L10 at pairs 10,
        // 23 and 28.
        constexpr int kLaterOfPair[kDeedPairCount] = {
            1, 2, 3,  4, 5, 6, 7, 8,  9, 10, // pairs 1-10
            2, 3, 1,  6, 7, 4, 9, 5,  8, 2,  // pairs 11-20
            5, 8, 10, 1, 3, 9, 4, 10, 6, 7,  // pairs 21-30
        };
        std::array<DeedPair, kDeedPairCount> sequence{};
        // For i = 10 this gives now deed 0 (N1) and later deed 11 (L2), which is pair 11.
        for (int i = 0; i < kDeedPairCount; ++i)
            sequence[static_cast<size_t>(i)] =
                DeedPair{NowDeed(i % kDeedsPerSide + 1), LaterDeed(kLaterOfPair[i])};
        return sequence;
    }();
    return pairs;
}

std::optional<DeedPair> DeedSheet::PairOnShow() const {
    // At thirty choices the index below would run past the last pair.
    if (finished())
        return std::nullopt;
    return DeedPairSequence()[static_cast<size_t>(choiceCount_)];
}

ChoiceOutcome DeedSheet::Choose(int deed) {
    // Once finished there is no pair, so further calls are refused and the tallies stay as they
    // are.
    const std::optional<DeedPair> pair = PairOnShow();
    if (!pair || (deed != pair->now && deed != pair->later))
        return ChoiceOutcome::Refused;
    ++tallies_[static_cast<size_t>(deed)];
    ++choiceCount_;
    // Tested after the increment: the choice that takes the count from 29 to 30 returns Finished.
    return finished() ? ChoiceOutcome::Finished : ChoiceOutcome::NextPair;
}

bool IsRealised(int deed, int tally) {
    // With a tally of 2, N3 is realised and L3 is not. DeedAt throws for a number outside 0 to 19.
    return DeedAt(deed).side == DeedSide::Now ? tally >= 1 : tally == kOffersPerDeed;
}

DeedBarColour ResultBarColour(int deed, int tally) {
    // Green or not, an empty now deed is not realised: only the later side shows yellow.
    return DeedAt(deed).side == DeedSide::Now || IsRealised(deed, tally) ? DeedBarColour::Green
                                                                         : DeedBarColour::Yellow;
}
