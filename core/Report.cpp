/*
 * Turns a participant's results into rich-text pages and a semicolon-separated table. OverviewPage
 * lists the sections and numbers the pages of the finished ones, SectionsWithPages picks those
 * sections in the same order, and SectionPage lays out one of them as a score table or a pair of
 * deed tables, followed by its note. ReportCsv writes the same rows, with marks from the same
 * MarkExtremes, so page and table agree. Text from the report is escaped where it enters the
 * output, by HtmlEscaped for pages and CsvField for the table.
 */
#include "core/Report.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::string_view kTitle = "Сводка результатов";

// Words for the marks: the table is read in black and white, so no mark is a colour.
constexpr std::string_view kStrongestMark = "среди высших";
constexpr std::string_view kWeakestMark = "среди низших";

// Serves both the score table and the CSV, so the wording is the same in each; Mark::None gives an
// empty string and leaves the field blank.
std::string MarkText(Mark mark) {
    switch (mark) {
    case Mark::Strongest:
        return std::string(kStrongestMark);
    case Mark::Weakest:
        return std::string(kWeakestMark);
    case Mark::None:
        break;
    }
    return {};
}

std::string DeedText(const DeedLine& deed) {
    return std::to_string(deed.chosen) + " из 3, " +
           (deed.realised ? "реализовано" : "не реализовано");
}

// A mark stays on one line of its cell.
std::string NoBreak(std::string text) {
    // The inserted "&nbsp;" holds no plain space, so searching again from the same position finds
    // the next one and the loop ends.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at))
        text.replace(at, 1, "&nbsp;");
    return text;
}

// The family stands in single quotes because the style attribute around it uses double quotes.
std::string Face(const std::string& family) {
    return "font-family:'" + HtmlEscaped(family) + "';";
}

std::string Bold(const ReportFaces& faces) {
    return Face(faces.bold) + "font-weight:bold;";
}

// The line at the top of every page: what it is, whose, and when.
std::string PageHead(const ReportData& report, const ReportFaces& faces) {
    std::string head =
        "<p style=\"" + Face(faces.regular) + "font-size:8pt;\">" + HtmlEscaped(kTitle);
    // Without a label the whole "участник" part is dropped, whereas OverviewPage says "без метки"
    // in its place.
    if (!report.label.empty())
        head += " — участник: " + HtmlEscaped(report.label);
    head += " — " + HtmlEscaped(report.date) + "</p>";
    return head;
}

std::string Heading(std::string_view text, int points, const ReportFaces& faces) {
    return "<p style=\"" + Bold(faces) + "font-size:" + std::to_string(points) +
           "pt; margin-top:6pt; margin-bottom:6pt;\">" + HtmlEscaped(text) + "</p>";
}

// Content goes in as markup, not escaped, so that cells can hold spans and line breaks; callers
// must pass plain text through HtmlEscaped first. A widthPercent of 0 writes no width: the tables
// here set widths in their header row, where they add up to 100.
std::string Cell(std::string_view content, const std::string& style, bool header = false,
                 int widthPercent = 0) {
    const std::string tag = header ? "th" : "td";
    const std::string width =
        widthPercent > 0 ? " width=\"" + std::to_string(widthPercent) + "%\"" : std::string();
    return "<" + tag + width + " style=\"" + style + "\">" + std::string(content) + "</" + tag +
           ">";
}

// The body must already be finished markup. Fixed black on white keeps the page independent of the
// colours of the program's own theme.
std::string Page(const std::string& body, const ReportFaces& faces) {
    return "<html><body style=\"" + Face(faces.regular) +
           "font-size:10pt; color:#000000; background-color:#ffffff;\">" + body + "</body></html>";
}

std::string Table(const std::string& rows) {
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
           "style=\"border-collapse:collapse; border-color:#000000;\">" +
           rows + "</table>";
}

std::string NoteBlock(const ReportSection& section, const ReportFaces& faces) {
    // An empty note leaves out the heading too, so no title stands over nothing.
    if (section.note.empty())
        return {};
    std::string block = Heading("Как читать результат", 11, faces);
    for (const std::string& paragraph : NoteParagraphs(section.note))
        block +=
            "<p style=\"margin-top:2pt; margin-bottom:2pt;\">" + HtmlEscaped(paragraph) + "</p>";
    return block;
}

std::string ScoreTable(const ReportSection& section, const ReportFaces& faces) {
    const Outcome& o = section.outcome;
    // marks runs parallel to o.scores, and the loop below uses one index for both; sorting or
    // filtering the rows here would detach the marks from them.
    const std::vector<Mark> marks = MarkExtremes(o.scores);
    const std::string head = Bold(faces) + "font-size:9pt;";
    std::string rows = "<tr>" + Cell("№", head, true, 5) +
                       Cell(HtmlEscaped(o.header.empty() ? "Шкала" : o.header),
                            head + "text-align:left;", true, 66) +
                       Cell("Итоговый балл", head, true, 12) + Cell("Отметка", head, true, 17) +
                       "</tr>";
    for (std::size_t i = 0; i < o.scores.size(); ++i) {
        const ScoreLine& line = o.scores[i];
        const bool strong = marks[i] == Mark::Strongest;
        const std::string face = strong ? Bold(faces) : Face(faces.regular);
        std::string label = "<span style=\"" + face + "\">" + HtmlEscaped(line.label) + "</span>";
        // The list of examples may be shorter than the table or hold empty entries; such rows show
        // the label alone.
        if (i < section.examples.size() && !section.examples[i].empty())
            label += "<br/><span style=\"" + Face(faces.regular) + "font-size:8pt;\">" +
                     HtmlEscaped(section.examples[i]) + "</span>";
        // NoBreak must come after HtmlEscaped: the other way round, the "&" of each "&nbsp;" would
        // be escaped and the entity would show as text.
        rows += "<tr>" + Cell(std::to_string(i + 1), "text-align:right;") + Cell(label, "") +
                Cell("<span style=\"" + face + "\">" + std::to_string(line.score) + "</span>",
                     "text-align:center;") +
                Cell(NoBreak(HtmlEscaped(MarkText(marks[i]))), face) + "</tr>";
    }
    std::string legend =
        "<p style=\"font-size:8pt; margin-top:3pt;\">Строки в порядке таблицы результата. «" +
        std::string(kStrongestMark) + "» — " +
        (MarkedAtEachEnd(o.scores.size()) == 3 ? "три самых высоких балла"
                                               : "два самых высоких балла") +
        " (выделены), «" + std::string(kWeakestMark) + "» — " +
        (MarkedAtEachEnd(o.scores.size()) == 3 ? "три самых низких" : "два самых низких") +
        "; при равных баллах отмечены все равные.</p>";
    return Table(rows) + legend;
}

std::string DeedTables(const ReportSection& section, const ReportFaces& faces) {
    const std::string head = Bold(faces) + "font-size:9pt;";
    struct Side {
        std::string_view heading;
        std::string_view rule;
        bool later;
    };
    // The rule is only printed under the table; whether a deed counts as realised is read from
    // deed.realised and not worked out again here.
    const Side sides[] = {
        {"Ценности-дела, относящиеся к «сейчас»",
         "Состоявшимися (реализованными) делами считаются выбранные хотя бы один раз.", false},
        {"Ценности-дела, относящиеся к «потом»",
         "Состоявшимися (реализованными) делами считаются выбранные ровно три раза.", true},
    };
    std::string html;
    const std::vector<DeedLine>& deeds = section.outcome.deeds;
    // The deeds must arrive with all the «сейчас» ones first and an equal number of «потом» ones
    // after them, as only the position tells them apart. ReportCsv splits the list in the same
    // way.
    const std::size_t half = deeds.size() / 2;
    for (const Side& side : sides) {
        html += Heading(side.heading, 11, faces);
        std::string rows = "<tr>" + Cell("№", head, true, 5) +
                           Cell("Дело", head + "text-align:left;", true, 67) +
                           Cell("Выбрано", head, true, 28) + "</tr>";
        // Numbering runs on across the two tables: with 20 deeds the first shows 1 to 10 and the
        // second 11 to 20, matching the numbers in the CSV.
        for (std::size_t i = side.later ? half : 0; i < (side.later ? deeds.size() : half); ++i) {
            const DeedLine& deed = deeds[i];
            const std::string face = deed.realised ? Bold(faces) : Face(faces.regular);
            rows +=
                "<tr>" + Cell(std::to_string(i + 1), "text-align:right;") +
                Cell("<span style=\"" + face + "\">" + HtmlEscaped(deed.label) + "</span>", "") +
                Cell("<span style=\"" + face + "\">" + HtmlEscaped(DeedText(deed)) + "</span>",
                     "") +
                "</tr>";
        }
        html += Table(rows) + "<p style=\"font-size:8pt; margin-top:3pt;\">" +
                HtmlEscaped(side.rule) + " Реализованные выделены.</p>";
    }
    return html;
}

// A field of the table: quoted where it holds the separator, a quote or a line break; text that
// a spreadsheet would take for a formula is kept text by a leading apostrophe.
std::string CsvField(std::string_view text) {
    std::string field(text);
    // The apostrophe goes in before the test for quoting, so it ends up inside the quotes: =a;b
    // becomes "'=a;b".
    if (!field.empty() &&
        std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos)
        field.insert(field.begin(), '\'');
    if (field.find_first_of(";\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    // A quote inside a quoted field is doubled, so a"b is written as "a""b".
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::size_t MarkedAtEachEnd(std::size_t rows) {
    // Twice the result never exceeds the number of rows, so the two ends cannot overlap by
    // position: 7 rows give 3, 6 give 3, 5 give 2, 3 give 1, and a single row or none gives 0.
    return rows >= 7 ? 3 : rows / 2;
}

std::vector<Mark> MarkExtremes(const std::vector<ScoreLine>& rows) {
    std::vector<Mark> marks(rows.size(), Mark::None);
    const std::size_t k = MarkedAtEachEnd(rows.size());
    // With no rows to mark, k - 1 below would wrap around and index outside scores.
    if (k == 0)
        return marks;
    std::vector<int> scores;
    scores.reserve(rows.size());
    for (const ScoreLine& row : rows)
        scores.push_back(row.score);
    // Only this copy of the scores is sorted; the rows keep their order, which the returned marks
    // follow.
    std::sort(scores.begin(), scores.end());
    const int low = scores[k - 1];              // the k-th lowest
    const int high = scores[scores.size() - k]; // the k-th highest
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int s = rows[i].score;
        // Both limits are tested, so that a score equal to low and high stays unmarked. For 5, 5,
        // 5, 5, 2, 1, 0 k is 3, low is 2 and high is 5: all four fives are strongest, the other
        // three weakest. For 9, 4, 4, 4, 4, 4, 1 both limits are 4, so 9 and 1 are marked and the
        // fours are not.
        if (s >= high && s > low)
            marks[i] = Mark::Strongest;
        else if (s <= low && s < high)
            marks[i] = Mark::Weakest;
    }
    return marks;
}

std::string ProgressText(Progress progress) {
    switch (progress) {
    case Progress::NotStarted:
        return "не начат";
    case Progress::Started:
        return "начат, не завершён";
    case Progress::Finished:
        return "завершён";
    }
    return {};
}

std::vector<std::string> NoteParagraphs(std::string_view note) {
    std::vector<std::string> paragraphs;
    std::string current;
    std::size_t at = 0;
    while (at <= note.size()) {
        // A last line without '\n' runs to the end of the note; at then becomes size + 1, which
        // ends the loop.
        const std::size_t end = std::min(note.find('\n', at), note.size());
        std::string_view line = note.substr(at, end - at);
        // Trimming comes before the look at the last character, since a trailing space or the '\r'
        // of a CRLF would hide the full stop that ends a paragraph.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        // A blank line is skipped and does not close a paragraph: text without an end mark before
        // it is joined to the text after it.
        if (!line.empty()) {
            if (!current.empty())
                current += ' ';
            current += line;
            const char last = line.back();
            // "Первая\nчасть.\nВторая" gives "Первая часть." and "Вторая"; the second has no end
            // mark and is added after the loop.
            if (last == '.' || last == '?' || last == '!' || last == ':') {
                paragraphs.push_back(current);
                current.clear();
            }
        }
        at = end + 1;
    }
    if (!current.empty())
        paragraphs.push_back(current);
    return paragraphs;
}

std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input means the "&" of an inserted entity is not escaped again, but
    // calling this twice on the same text would do that. UTF-8 letters pass through unchanged, as
    // their bytes match none of the cases.
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The pointers refer into report.sections, so the report must outlive them and its sections must
// not be added to or removed meanwhile.
std::vector<const ReportSection*> SectionsWithPages(const ReportData& report) {
    std::vector<const ReportSection*> sections;
    for (const ReportSection& section : report.sections)
        if (section.outcome.progress == Progress::Finished)
            sections.push_back(&section);
    return sections;
}

std::string OverviewPage(const ReportData& report, const ReportFaces& faces) {
    std::string body = Heading(kTitle, 18, faces);
    body += "<p style=\"font-size:12pt;\">Участник: " +
            (report.label.empty() ? std::string("без метки") : HtmlEscaped(report.label)) +
            "<br/>Дата: " + HtmlEscaped(report.date) + "</p>";
    const std::string head = Bold(faces) + "font-size:9pt;";
    std::string rows = "<tr>" + Cell("Опросник", head + "text-align:left;", true, 62) +
                       Cell("Состояние", head + "text-align:left;", true, 26) +
                       Cell("Страница", head, true, 12) + "</tr>";
    // The overview itself is page 1, and the counter rises before use, for finished sections only:
    // unfinished, finished, finished gives "—", 2, 3. The numbers hold as long as the pages follow
    // in the order of SectionsWithPages and each section fills one page.
    int page = 1;
    for (const ReportSection& section : report.sections) {
        const bool finished = section.outcome.progress == Progress::Finished;
        rows += "<tr>" + Cell(HtmlEscaped(section.title), "") +
                Cell(HtmlEscaped(ProgressText(section.outcome.progress)), "") +
                Cell(finished ? std::to_string(++page) : std::string("—"), "text-align:center;") +
                "</tr>";
    }
    body += Table(rows);
    body += "<p style=\"margin-top:10pt;\">Опросники не измеряют способностей и не ставят "
            "оценок: их результаты — материал для размышления и разговора. Лучше всего "
            "сравнивать результаты разных опросников между собой.</p>";
    body += "<p>У опросника, который не начат или не завершён, результата нет: в сводке он "
            "только назван. Каждый завершённый опросник занимает свою страницу; на ней строки "
            "идут в порядке таблицы результата, три самых высоких и три самых низких балла "
            "отмечены словами.</p>";
    return Page(body, faces);
}

std::string SectionPage(const ReportData& report, const ReportSection& section,
                        const ReportFaces& faces) {
    std::string body = PageHead(report, faces) + Heading(section.title, 14, faces);
    // The presence of deeds picks the layout. Progress is not looked at here, so callers should
    // pass finished sections, as SectionsWithPages returns them.
    if (!section.outcome.deeds.empty())
        body += DeedTables(section, faces);
    else
        body += ScoreTable(section, faces);
    body += NoteBlock(section, faces);
    return Page(body, faces);
}

std::string ReportCsv(const ReportData& report) {
    std::string csv = "\xEF\xBB\xBF";
    // Joins the fields as they are, so text that may hold a separator or a quote must have gone
    // through CsvField before.
    const auto line = [&csv](std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& field : fields) {
            if (!first)
                csv += ';';
            csv += field;
            first = false;
        }
        csv += "\r\n";
    };
    line({"Участник", "Дата", "Опросник", "Состояние", "№", "Строка", "Балл", "Отметка"});
    const std::string label = CsvField(report.label);
    const std::string date = CsvField(report.date);
    for (const ReportSection& section : report.sections) {
        const Outcome& o = section.outcome;
        const std::string title = CsvField(section.title);
        const std::string progress = CsvField(ProgressText(o.progress));
        // An unfinished questionnaire still fills all eight columns, the last four of them empty,
        // and its scores or deeds are not written.
        if (o.progress != Progress::Finished) {
            line({label, date, title, progress, "", "", "", ""});
            continue;
        }
        const std::vector<Mark> marks = MarkExtremes(o.scores);
        // The score skips CsvField on purpose of staying a number: as a field of text, -3 would
        // get a leading apostrophe.
        for (std::size_t i = 0; i < o.scores.size(); ++i)
            line({label, date, title, progress, std::to_string(i + 1), CsvField(o.scores[i].label),
                  std::to_string(o.scores[i].score), CsvField(MarkText(marks[i]))});
        const std::size_t half = o.deeds.size() / 2;
        // Either list may be empty, and its loop then adds nothing. The «сейчас» or «потом» prefix
        // is joined to the label before CsvField, so the two are quoted as one field.
        for (std::size_t i = 0; i < o.deeds.size(); ++i) {
            const DeedLine& deed = o.deeds[i];
            line({label, date, title, progress, std::to_string(i + 1),
                  CsvField((i < half ? "«сейчас»: " : "«потом»: ") + deed.label),
                  std::to_string(deed.chosen),
                  CsvField(deed.realised ? "реализовано" : "не реализовано")});
        }
    }
    return csv;
}
