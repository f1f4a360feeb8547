// The three shorter "Перекрёсток" questionnaires.
#include "core/RatingModel.h"

namespace {

// Means of work and levels of education share one shape: three pages of ten statements, five
// scales, the same window, and the same result step that moves the buttons onto one line and
// fixes the window at 570 pixels.
RatingQuestionnaire ThreePagesOfTen(const std::vector<std::string_view>& labels) {
    RatingQuestionnaire q;
    q.scoreHeader = "Итоговый балл";
    q.statementCount = 30;
    q.pages = {{1, 10, "Дальше"}, {11, 10, "Дальше"}, {21, 10, "Результат"}};
    q.scales = CyclicScales(labels);

    RatingLayout& l = q.layout;
    l.pages.assign(3, PixelRect{8, 187, 1095, 566});
    l.pageButton = {966, 770, 113, 41};
    l.pageButtonFontPx = {19, 16, 16}; // "Результат" fits its button at 16 px

    q.resultLayout.returnButton = PixelPoint{618, 453};
    q.resultLayout.saveButton = PixelPoint{254, 453};
    q.resultLayout.maximumOuterHeight = 570;
    q.resultLayout.minimumOuterHeight = 570;
    return q;
}

RatingQuestionnaire MakeMeansOfWork() {
    RatingQuestionnaire q = ThreePagesOfTen({
        "Ручные и простые средства труда",
        "Технические средства труда",
        "Коммуникативно-артистические средства труда",
        "Теоретические средства труда",
        "Организационно-лидерские средства труда",
    });
    q.heading = "Опросник «Перекрёсток – средства труда»";
    q.resultHeading = "Результат «Перекрёсток – средства труда»";
    q.headerCell = "Внутренние и внешние средства труда(с помощью чего осуществляется труд)";
    q.contentFolder = "means";

    RatingLayout& l = q.layout;
    l.backgroundOffset = {-672, -64};
    l.grid = {136, 84, 841, 188};
    l.gridColumnWidth = 670;
    return q;
}

RatingQuestionnaire MakeLevelsOfEducation() {
    RatingQuestionnaire q = ThreePagesOfTen({
        "Без специального образования, краткосрочное обучение",
        "Обучение рабочей профессии",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one label over two lines
        "Получение среднего профессионального образования (служащие,  специалисты среднего "
        "звена)",
        "Получение высшего профессионального образования",
        "Получение учёной степени, звания",
    });
    q.heading = "Опросник «Перекресток – уровни профессионального образования»";
    q.resultHeading = "Результат «Перекресток – уровни профессионального образования»";
    q.headerCell = "Уровень профессионального образования";
    q.contentFolder = "education";

    RatingLayout& l = q.layout;
    l.backgroundOffset = {-792, -32};
    l.grid = {32, 76, 1047, 188};
    l.gridColumnWidth = 880;
    return q;
}

RatingQuestionnaire MakeIndependenceAtWork() {
    RatingQuestionnaire q;
    q.heading = "Опросник «Перекресток – уровни самостоятельности в труде»";
    q.resultHeading = "Результат «Перекресток – уровни самостоятельности в труде»";
    q.headerCell = "Уровни самостоятельности, инициативы и творчества в труде";
    q.scoreHeader = "Итоговый балл";
    q.contentFolder = "independence";
    q.statementCount = 42;
    q.pages = {{1, 10, "Далее"}, {11, 11, "Дальше"}, {22, 11, "Дальше"}, {33, 10, "Результат"}};
    q.scales = CyclicScales({
        "Деструктивная конфликтность на работе (склочность, хамство)",
        "Пассивность и безответственность на работе",
        "Исполнительность в группе, коллективе",
        "Исполнитель-индивидуал",
        "Самостоятельный, инициативный, ответственный работник",
        "Творческий работник («талант»)",
        "Уникальный работник («гений»)",
    });

    RatingLayout& l = q.layout;
    l.backgroundOffset = {-304, 0};
    l.pages = {{8, 198, 1095, 579}, {8, 198, 1095, 623}, {8, 198, 1095, 623}, {8, 198, 1095, 579}};
    l.eleventhRowTop = 570;
    l.pageButton = {968, 827, 113, 46};
    l.pageButtonWidths = {113, 111, 113, 113};
    l.pageButtonFontPx = {19, 16, 16, 16};
    l.grid = {192, 62, 737, 253};
    l.gridColumnWidth = 600;

    q.resultLayout.returnButton = PixelPoint{618, 503};
    q.resultLayout.saveButton = PixelPoint{254, 503};
    q.resultLayout.maximumOuterHeight = 620;
    q.resultLayout.minimumOuterHeight = 570;
    return q;
}

} // namespace

const RatingQuestionnaire& MeansOfWork() {
    static const RatingQuestionnaire q = MakeMeansOfWork();
    return q;
}

const RatingQuestionnaire& LevelsOfEducation() {
    static const RatingQuestionnaire q = MakeLevelsOfEducation();
    return q;
}

const RatingQuestionnaire& IndependenceAtWork() {
    static const RatingQuestionnaire q = MakeIndependenceAtWork();
    return q;
}
