// The summary of a participant's results («Сводка результатов»): one document, the same for a
// printer and for a PDF file, of a page for each questionnaire, and its table for a spreadsheet.
// Built from what the result views show; the program writes it only when asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"

// The rows among the strongest and the weakest of a result table.
enum class Mark { None, Strongest, Weakest };

// How many rows each end marks: three, or two where the table has fewer than seven rows, so that
// no row is both.
std::size_t MarkedAtEachEnd(std::size_t rows);

// The marks of the rows, in their order. A row is among the strongest when fewer rows than the
// ends mark score higher; equal scores are marked alike, and a row that would be both (all
// scores equal) is neither.
std::vector<Mark> MarkExtremes(const std::vector<ScoreLine>& rows);

// One questionnaire of the summary.
struct ReportSection {
    std::string title;                 // as the main menu names it, without the number of questions
    Outcome outcome;                   // its progress and, once finished, its rows
    std::vector<std::string> examples; // per row: example occupations or paths, where it has them
    std::string note;                  // the interpretation note of its result view
};

struct ReportData {
    std::string label; // the participant's, empty when none was given
    std::string date;  // the day of the summary, as written: «25 декабря 2026 г.»
    std::vector<ReportSection> sections; // in the main menu's order
};

// The type faces the pages are set in, by family.
struct ReportFaces {
    std::string regular;
    std::string bold;
};

// «не начат», «начат, не завершён», «завершён».
std::string ProgressText(Progress progress);

// The note's paragraphs: its lines joined where a line breaks a sentence (the text boxes break
// them for their width), kept apart where a line ends one or introduces a list.
std::vector<std::string> NoteParagraphs(std::string_view note);

std::string HtmlEscaped(std::string_view text);

// The pages, as rich text for Qt's text documents: the first lists every questionnaire with how
// far it has come; then a page for each finished questionnaire, each headed by the summary's
// title, the label and the date so that it stands alone when printed alone.
std::string OverviewPage(const ReportData& report, const ReportFaces& faces);
std::string SectionPage(const ReportData& report, const ReportSection& section,
                        const ReportFaces& faces);
// The sections that have a page of their own: the finished ones.
std::vector<const ReportSection*> SectionsWithPages(const ReportData& report);

// The summary as a table for a spreadsheet set for Russian: UTF-8 with a byte-order mark, fields
// separated by ";", lines by CRLF. A row per result row (scale, value or deed) with the label and
// the date, and a row for each questionnaire not finished. Text a spreadsheet would take for a
// formula is written so that it stays text.
std::string ReportCsv(const ReportData& report);
