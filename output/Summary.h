// The summary of results as the program makes it: gathered from the screens of the participant,
// set on A4 pages by Qt's text documents in the program's type face, printed, or written as a
// PDF file and a table for a spreadsheet.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/Report.h"

class QPagedPaintDevice;
class QPainter;
struct Participant;
struct PdfSetup;
struct Questionnaire;

// The section of a questionnaire whose screen has this outcome: its title, its rows, their
// example occupations and the note of its result view.
ReportSection SectionOf(const Questionnaire& questionnaire, const Outcome& outcome);

// A day as the program writes it: «25 декабря 2026 г.».
QString DateText(QDate date);

// A summary of the participant dated today, without sections yet.
ReportData DatedReport(const Participant* participant);

// The summary of the participant over the questionnaires of the main menu, in its order, each
// with the outcome `outcomeOf` gives it.
ReportData GatherReport(const Participant* participant,
                        const std::function<Outcome(const Questionnaire&)>& outcomeOf);

// The pages of the whole summary: the overview, then the finished questionnaires.
QStringList ReportPages(const ReportData& report);
// The page of one finished questionnaire, as it stands in the summary.
QString SectionPageOf(const ReportData& report, const ReportSection& section);

// Sets each page on a page of the device, with `painter` begun on it: each page is shrunk where
// it would run over, never cut. Returns whether the device took them all.
bool PaintPages(QPainter& painter, QPagedPaintDevice& device, const QStringList& pages);

// The layout of a summary in a PDF file: A4 portrait with margins of 15 mm.
PdfSetup ReportPdfSetup();

// «Сводка результатов[ — label]<extension>»: a bare name, as the pictures' are.
QString ReportFileName(const QString& label, const QString& extension);

// Writes the summary as «….pdf» and «….csv» into the current directory, each the way the
// pictures are written (a complete file renamed over the earlier one). `written` gets the names
// of the files written; on a failure `error` holds the text of the error box.
bool SaveReportFiles(const ReportData& report, QStringList* written, QString* error);
