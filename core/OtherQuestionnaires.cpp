// The three shorter "Перекрёсток" questionnaires.
#include "core/RatingModel.h"

namespace {

// Means of work and levels of education share one shape: three pages of ten statements and five
// scales.
RatingQuestionnaire ThreePagesOfTen(const std::vector<std::string_view>& labels) {
    RatingQuestionnaire q;
    q.scoreHeader = "Итоговый балл";
    // Fills only what the two questionnaires share; the caller still has to set the headings, the
    // header cell and the content folder.
    q.statementCount = 30;
    // Each page gives its first statement, counted from 1, and how many it holds. The pages must
    // join without gaps and add up to statementCount: 1-10, 11-20, 21-30.
    q.pages = {{1, 10, "Дальше"}, {11, 10, "Дальше"}, {21, 10, "Результат"}};
    // Reads statementCount, so the count has to be set before this line. Thirty statements over
    // five labels come to six for each.
    q.scales = CyclicScales(labels, q.statementCount);
    return q;
}

RatingQuestionnaire MakeMeansOfWork() {
    // The labels are string literals, so the views stay valid after this temporary list is gone.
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
    return q;
}

RatingQuestionnaire MakeLevelsOfEducation() {
    // Five labels here too; a sixth would no longer match the five scales that the shared shape
    // expects.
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
    return q;
}

RatingQuestionnaire MakeIndependenceAtWork() {
    // Built from scratch, since seven scales and four pages do not fit ThreePagesOfTen.
    RatingQuestionnaire q;
    q.heading = "Опросник «Перекресток – уровни самостоятельности в труде»";
    q.resultHeading = "Результат «Перекресток – уровни самостоятельности в труде»";
    q.headerCell = "Уровни самостоятельности, инициативы и творчества в труде";
    q.scoreHeader = "Итоговый балл";
    q.contentFolder = "independence";
    q.statementCount = 42;
    // The pages are uneven but still meet: 1-10, 11-21, 22-32 and 33-42, so 10 + 11 + 11 + 10 =
    // 42. A change to one page moves the start of those after it.
    q.pages = {{1, 10, "Далее"}, {11, 11, "Дальше"}, {22, 11, "Дальше"}, {33, 10, "Результат"}};
    // Seven labels over 42 statements again come to six for each.
    q.scales = CyclicScales(
        {
            "Деструктивная конфликтность на работе (склочность, хамство)",
            "Пассивность и безответственность на работе",
            "Исполнительность в группе, коллективе",
            "Исполнитель-индивидуал",
            "Самостоятельный, инициативный, ответственный работник",
            "Творческий работник («талант»)",
            "Уникальный работник («гений»)",
        },
        q.statementCount);
    return q;
}

} // namespace

const RatingQuestionnaire& MeansOfWork() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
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
