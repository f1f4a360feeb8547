// The summary of results: which rows are marked strongest and weakest, the note's paragraphs, the
// pages' text and the table for a spreadsheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Report.h"

namespace {

// The labels are filler, "Строка 1", "Строка 2" and so on in input order, so a mark's position
// leads straight back to its score.
std::vector<ScoreLine> Rows(const std::vector<int>& scores) {
    std::vector<ScoreLine> rows;
    rows.reserve(scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i)
        rows.push_back({"Строка " + std::to_string(i + 1), scores[i]});
    return rows;
}

// "+" for a strongest row, "-" for a weakest one, "." for the rest.
std::string Marks(const std::vector<int>& scores) {
    // One character is added per returned mark, in the order returned, so a result with too few or
    // too many marks fails the comparison as well, and an empty table gives "".
    std::string marks;
    for (Mark mark : MarkExtremes(Rows(scores)))
        marks += mark == Mark::Strongest ? '+' : mark == Mark::Weakest ? '-' : '.';
    return marks;
}

TEST(ReportMarks, TheStrongestAndTheWeakestRows) {
    struct Case {
        const char* what;
        std::vector<int> scores;
        std::string marks;
    };
    // The third score from each end (the second with five rows) sets the cut, and rows equal to it
    // are marked too: in {9, 7, 7, 7, ...} the third highest is 7, so four rows get "+". A row
    // that would qualify at both ends gets no mark: with six zeros and a 6, the third highest and
    // the third lowest are both 0, so only the 6 stands out. Rank counts, not sign, which is why
    // seven negative scores still have three strongest rows.
    const Case cases[] = {
        {"twenty spheres, all apart",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1, -2, -3, 0, -4},
         "............+++.--.-"},
        {"seven styles", {5, -5, 0, 3, -3, 10, -10}, "+-.+-+-"},
        {"five means: two at each end", {4, -2, 0, 9, -7}, "+-.+-"},
        {"equal at the edge: all marked", {9, 7, 7, 7, 0, 0, 0, -3, -3, -3, -9}, "++++...----"},
        {"all equal: nothing stands out", std::vector<int>(15, 10), std::string(15, '.')},
        {"all but one equal: the rest are as high as low", {0, 0, 0, 0, 0, 0, 6}, "......+"},
        {"no rows", {}, ""},
        {"one row", {5}, "."},
        {"negative scores", {-15, -14, -13, -12, -11, -10, -9}, "---.+++"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Marks(c.scores), c.marks) << c.what;
}

// The two ends never claim more rows than there are: 3 + 3 out of 7, 2 + 2 out of 5, and none of a
// single row.
TEST(ReportMarks, EachEndMarksThreeOrTwo) {
    EXPECT_EQ(MarkedAtEachEnd(20), 3u);
    EXPECT_EQ(MarkedAtEachEnd(15), 3u);
    EXPECT_EQ(MarkedAtEachEnd(7), 3u);
    EXPECT_EQ(MarkedAtEachEnd(5), 2u);
    EXPECT_EQ(MarkedAtEachEnd(1), 0u);
}

TEST(ReportText, NoteParagraphsJoinBrokenSentencesAndKeepListLines) {
    // The first line ends without closing punctuation, so the second is joined to it with one
    // space. Lines ending in a full stop, a colon or a question mark close their paragraph, while
    // the full stop inside the first line splits nothing. The final line break must not add an
    // empty paragraph.
    const std::string note = "Высокий балл говорит об интересе. Баллы лежат в пределах\n"
                             "от -15 до +15: ноль означает безразличие.\n"
                             "Примерные вопросы:\n"
                             "Какие ценности впереди?\n"
                             "Какие позади?\n";
    const std::vector<std::string> expected = {
        "Высокий балл говорит об интересе. Баллы лежат в пределах от -15 до +15: ноль означает "
        "безразличие.",
        "Примерные вопросы:", "Какие ценности впереди?", "Какие позади?"};
    EXPECT_EQ(NoteParagraphs(note), expected);
}

TEST(ReportText, MarkupInALabelStaysText) {
    // Each special character is replaced once: the ampersand that begins "&lt;" must not be
    // escaped again into "&amp;lt;".
    EXPECT_EQ(HtmlEscaped("<b>Иванов & \"Ко\"</b> 'А'"),
              "&lt;b&gt;Иванов &amp; &quot;Ко&quot;&lt;/b&gt; &#39;А&#39;");
}

// The sections are deliberately mixed, as finished, untouched, started and finished, so that tests
// can tell filtering from reordering. Other tests address them by index: 0 deeds, 1 values, 2
// spheres, 3 means.
ReportData Sample() {
    ReportData report;
    report.label = "Петров <9/Б> & Ко";
    report.date = "25 декабря 2026 г.";
    ReportSection spheres;
    spheres.title = "Опросник «Перекрёсток – сферы труда»";
    spheres.outcome.progress = Progress::Finished;
    spheres.outcome.header = "Сфера труда";
    // With seven rows three are marked at each end: 15, 12 and 5 as strongest, -15, -3 and 0 as
    // weakest. The row tests below rely on this order, with -15 at index 4 and 15 at index 5.
    spheres.outcome.scores = {{"Живая природа", 12}, {"Техника", -3}, {"Финансы", 0},
                              {"Строительство", 5},  {"Наука", -15},  {"Транспорт", 15},
                              {"Торговля", 1}};
    // Examples run parallel to the scores by index, and an empty string stands for a row without
    // one.
    spheres.examples = {"Например: агроном.", "Например: инженер.", "", "", "", "", ""};
    spheres.note = "Высокий балл говорит об интересе.\nОтрицательный — нет.";
    ReportSection deeds;
    deeds.title = "Опросник-шутка «Сейчас и потом»";
    deeds.outcome.progress = Progress::Finished;
    deeds.outcome.deeds = {{"Помочь другу", 2, true}, {"Получить образование", 2, false}};
    ReportSection means;
    means.title = "Опросник «Перекрёсток – средства труда»";
    means.outcome.progress = Progress::Started;
    ReportSection values;
    // Progress is left at its default here, which the tests below expect to read as not started.
    values.title = "Опросник-шутка «Как поживаешь?»";
    report.sections = {deeds, values, spheres, means};
    return report;
}

TEST(ReportPages, ASectionPageHoldsEveryRowScoreExampleAndNote) {
    const ReportData report = Sample();
    const ReportFaces faces{"Tahoma", "Tahoma Bold Wine"};
    const std::string page = SectionPage(report, report.sections[2], faces);
    for (const char* text :
         {"Сводка результатов", "Петров &lt;9/Б&gt; &amp; Ко", "25 декабря 2026 г.",
          "Опросник «Перекрёсток – сферы труда»", "Сфера труда", "Итоговый балл",
          "Например: агроном.", "Например: инженер.", "Высокий балл говорит об интересе.",
          "Отрицательный — нет.", "среди высших", "среди низших"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Finding labels and scores separately would not show that they belong together, so each score
    // is looked for from its own label onwards.
    for (const ScoreLine& row : report.sections[2].outcome.scores) {
        const std::size_t at = page.find(row.label);
        ASSERT_NE(at, std::string::npos) << row.label;
        // The row's score follows its label, before the next row.
        const std::size_t score = page.find(">" + std::to_string(row.score) + "<", at);
        // The last row may have no further "<tr>", and then next is npos and a found score still
        // compares lower. A missing score is npos itself and fails in either case.
        const std::size_t next = page.find("<tr>", at);
        EXPECT_LT(score, next) << row.label;
    }
    // The escaped label was found above; this makes sure the raw one does not appear anywhere else
    // on the page.
    EXPECT_EQ(page.find("<9/Б>"), std::string::npos);

    const std::string deeds = SectionPage(report, report.sections[0], faces);
    // The "2 из 3, " prefix keeps the two searches apart, since "реализовано" alone also occurs
    // inside "не реализовано".
    EXPECT_NE(deeds.find("2 из 3, реализовано"), std::string::npos);
    EXPECT_NE(deeds.find("2 из 3, не реализовано"), std::string::npos);
}

TEST(ReportPages, TheOverviewListsEveryQuestionnaireWithItsProgress) {
    const ReportData report = Sample();
    const std::string page = OverviewPage(report, {"Tahoma", "Tahoma"});
    for (const ReportSection& section : report.sections)
        EXPECT_NE(page.find(section.title), std::string::npos) << section.title;
    EXPECT_NE(page.find("не начат"), std::string::npos);
    EXPECT_NE(page.find("начат, не завершён"), std::string::npos);
    EXPECT_NE(page.find("завершён"), std::string::npos);
    // Pages of their own only for the finished ones, in order.
    const std::vector<const ReportSection*> pages = SectionsWithPages(report);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], &report.sections[0]);
    EXPECT_EQ(pages[1], &report.sections[2]);
}

// The fields of one CSV line, quotes undone.
std::vector<std::string> Fields(const std::string& line) {
    // Starting with one empty field makes n separators give n + 1 fields, including an empty last
    // one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one, or the first of the two would
            // end the field. For """Ко""" the first quote opens, the next two give one quote, the
            // two after Ко give another, and the last closes.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Lines are cut at CRLF before quotes are looked at, so this suits only data without line breaks
// inside a field. A CRLF after the last row ends the loop without adding an empty row.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 3; // after the byte-order mark
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        EXPECT_NE(end, std::string::npos);
        rows.push_back(Fields(csv.substr(at, end - at)));
        at = end + 2;
    }
    return rows;
}

TEST(ReportCsv, OneRowPerResultRowWithTheParticipant) {
    const ReportData report = Sample();
    const std::string csv = ReportCsv(report);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    const auto rows = CsvRows(csv);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Участник", "Дата", "Опросник", "Состояние", "№",
                                                 "Строка", "Балл", "Отметка"}));
    // Two deeds, the not-started and the started questionnaire, seven spheres.
    ASSERT_EQ(rows.size(), 1u + 2 + 1 + 7 + 1);
    for (const auto& row : rows) {
        EXPECT_EQ(row.size(), 8u);
        // The address singles out the header row, which is why the loop takes references.
        if (&row != &rows[0]) {
            EXPECT_EQ(row[0], report.label);
            EXPECT_EQ(row[1], report.date);
        }
    }
    // The row indexes follow the section order: 1 and 2 are deeds, 3 the untouched questionnaire,
    // 4 to 10 the spheres, 11 the started one.
    EXPECT_EQ(rows[1][5], "«сейчас»: Помочь другу");
    EXPECT_EQ(rows[1][6], "2");
    EXPECT_EQ(rows[1][7], "реализовано");
    EXPECT_EQ(rows[2][7], "не реализовано");
    EXPECT_EQ(rows[3][3], "не начат");
    EXPECT_EQ(rows[3][6], "");
    for (std::size_t i = 0; i < 7; ++i) {
        const ScoreLine& line = report.sections[2].outcome.scores[i];
        EXPECT_EQ(rows[4 + i][5], line.label);
        // Scores stay bare numbers, so -3 is written as "-3", unlike a participant's label that
        // begins with a minus sign.
        EXPECT_EQ(rows[4 + i][6], std::to_string(line.score));
    }
    EXPECT_EQ(rows[4 + 5][7], "среди высших"); // 15
    EXPECT_EQ(rows[4 + 4][7], "среди низших"); // -15
    EXPECT_EQ(rows[11][3], "начат, не завершён");
}

TEST(ReportCsv, ALabelStaysOneTextField) {
    struct Case {
        std::string label;
        std::string field; // as a spreadsheet reads it
    };
    // A label beginning with =, +, - or @ gets a leading apostrophe so that a spreadsheet takes it
    // as text and not as a formula. Semicolons and quotes must survive unchanged once the CSV
    // quoting is undone.
    const Case cases[] = {
        {"Иванов; Петров", "Иванов; Петров"},
        {"\"Ко\"", "\"Ко\""},
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+7 999", "'+7 999"},
        {"-1", "'-1"},
        {"@sum", "'@sum"},
        {"", ""},
    };
    for (const Case& c : cases) {
        ReportData report = Sample();
        report.label = c.label;
        const auto rows = CsvRows(ReportCsv(report));
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Eight fields show that a semicolon in the label did not split the row. The check is
            // fatal because the next line indexes into the row.
            ASSERT_EQ(rows[i].size(), 8u) << c.label;
            EXPECT_EQ(rows[i][0], c.field) << c.label;
        }
    }
}

} // namespace
