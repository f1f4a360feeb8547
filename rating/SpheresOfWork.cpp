// "Перекрёсток – сферы труда": 120 statements on ten pages of twelve, twenty spheres.
#include "rating/RatingModel.h"

namespace {

RatingQuestionnaire MakeSpheresOfWork() {
    RatingQuestionnaire q;
    q.windowTitle = "Опросник \"Перекрёсток - сферы труда\"";
    q.heading = "Опросник «Перекрёсток - сферы труда»";
    q.resultHeading = "Результат \"Перекрёсток - сферы труда\"";
    q.questionLine =
        "Насколько велики Ваши интересы и желание выполнять на работе следующие действия?";
    // Used twice by RatingScreen: as the top left cell of the result table and as the header of
    // the outcome it reports.
    q.headerCell = "Сфера труда (основное направление работы; с чем чаще всего придётся работать)";
    q.scoreHeader = "Итоговый балл";
    // A folder, not a file: RatingScreen appends a slash and the file name, giving for example
    // "spheres/statements.txt".
    q.contentFolder = "spheres";
    q.statementCount = 120;
    // Statements count from 1, so page k starts at 12k - 11: page 1 holds 1 to 12, page 2 starts
    // at 13 and page 10 ends at 120, which must agree with statementCount. Only the last page's
    // button announces the result.
    for (int k = 1; k <= 10; ++k)
        q.pages.push_back({12 * k - 11, 12, k < 10 ? "Дальше" : "Результат"});
    // The order of the labels is the order of the result rows: row r shows label r - 1 beside
    // ScaleScore(r), so moving a label would put it against another score.
    q.scales = CyclicScales({
        "Живая природа (растения, микроорганизмы, животные)",
        "Техника (станки, агрегаты, аппаратура, транспорт, вычислительная техника)",
        "Человеческий организм",
        "Сознание конкретных людей",
        "Неживая природа (космос, воздух, почва, недра земли, экологические системы)",
        "Финансовые системы",
        "Сознание взрослых людей",
        "Душа и тело самого работника",
        "Строительные объекты (дома, сооружения, дороги, трубопроводы)",
        "СМИ (пресса, телевидение), индустрия развлечений",
        "Материалы и заготовки",
        "Наука и образование",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one label over two lines
        "Общественные системы (социально-политические общности и классы, "
        "национально-этнические группы)",
        "Транспортные системы (пассажиро- и грузоперевозки)",
        "Материальное производство (производство товаров, техники, оборудования)",
        "Антиобщественная деятельность (воровство, бандитизм, хулиганство)",
        "Духовно-эстетические системы (сфера искусства, духовности)",
        "Безопасность и правопорядок",
        "Торговля, сервис (включая почту и связь)",
        "Тунеядство",
    });

    // A reference, so the settings below land in the q that is returned.
    RatingLayout& l = q.layout;
    l.clientSize = {1111, 986};
    l.backgroundOffset = {-801, 0};
    l.heading = {328, 16};
    l.instruction = {24, 56, 1055, 105};
    l.questionLine = {24, 187, 1001, 25};
    l.pages.assign(10, PixelRect{8, 234, 1095, 682});
    l.pageButton = {960, 933, 143, 41};
    l.pageButtonFontPx.assign(10, 11);
    // Has to follow the assign, which would overwrite it with the common size.
    l.pageButtonFontPx[0] = 19;
    l.returnButton = {8, 933, 195, 35};
    l.grid = {8, 234, 1095, 655};
    l.gridColumnWidth = 900;
    l.interpretation = {40, 76, 1025, 105};
    // Ends at 917 + 186 = 1103, the same right edge as the page button (960 + 143) and the table
    // (8 + 1095).
    l.saveButton = {917, 933, 186, 35};
    return q;
}

} // namespace

// Built on the first call; later calls return the same object, so references to it stay valid
// until the program ends.
const RatingQuestionnaire& SpheresOfWork() {
    static const RatingQuestionnaire q = MakeSpheresOfWork();
    return q;
}
