/*
 * Turns questionnaire outcomes into a results summary and puts it on paper or on disk.
 * GatherReport collects the outcomes and texts into one ReportData, ReportPages makes an HTML
 * string for each page from it, and PaintPages draws those strings on a paged device.
 * SaveReportFiles runs the last two steps for the PDF and writes a CSV from the same ReportData,
 * so both files tell of the same outcomes.
 */
#include "output/Summary.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include "core/Participant.h"
#include "core/Questionnaires.h"
#include "output/Print.h"
#include "output/Snapshot.h"
#include "ui/Content.h"
#include "ui/Fonts.h"
#include "ui/Text.h"

namespace {

const QString kReportName = QStringLiteral("Сводка результатов");
constexpr qreal kTypePoints = 10;

ReportFaces Faces() {
    return {TypeFaceFamily().toStdString(),
            TypeFace(FontSpec{13, true, false}).family().toStdString()};
}

// A questionnaire as the summary names it: its menu title without the number of questions.
std::string TitleOf(const Questionnaire& questionnaire) {
    const std::string_view title = questionnaire.title;
    // The search runs from the end, so only the last bracket goes: "A (B) (20)" becomes "A (B)". A
    // title without " (" stays whole.
    const std::size_t count = title.rfind(" (");
    return std::string(count == std::string_view::npos ? title : title.substr(0, count));
}

void PaintPage(QPainter& painter, QPagedPaintDevice& device, const QString& html) {
    // The painter's coordinates start at the printable area's corner, in the device's pixels.
    const QRectF area = painter.viewport();
    QTextDocument page;
    // Laid out in the device's own pixels, so that type is set as it will be printed.
    page.documentLayout()->setPaintDevice(&device);
    // The printable area already lies inside the paper's margins; the document's default margin
    // would narrow the text further.
    page.setDocumentMargin(0);
    QFont font(TypeFaceFamily());
    font.setPointSizeF(kTypePoints);
    page.setDefaultFont(font);
    page.setHtml(html);
    page.setTextWidth(area.width());
    // A page that would run over is laid out wider and shrunk to the page's size.
    qreal scale = 1;
    // Widening reflows the text into fewer lines, so the height is measured anew on each pass,
    // four at most. With an area 1000 high and a page of 1250, the scale becomes 0.8 and the text
    // width 1.25 times the area's, which the scale brings back to the area's width. Half a pixel
    // of excess is let through as rounding.
    for (int pass = 0; pass < 4 && page.size().height() * scale > area.height() + 0.5; ++pass) {
        scale *= area.height() / (page.size().height() * scale);
        page.setTextWidth(area.width() / scale);
    }
    // One painter serves all the pages: without the restore, a shrunk page's scale would carry
    // over to the next.
    painter.save();
    painter.scale(scale, scale);
    page.drawContents(&painter);
    painter.restore();
}

} // namespace

ReportSection SectionOf(const Questionnaire& questionnaire, const Outcome& outcome) {
    ReportSection section;
    section.title = TitleOf(questionnaire);
    section.outcome = outcome;
    if (!questionnaire.noteText.empty())
        section.note = ContentText(Text(questionnaire.noteText)).toStdString();
    if (!questionnaire.examplesText.empty()) {
        for (const QString& line : ContentLines(Text(questionnaire.examplesText)))
            section.examples.push_back(line.toStdString());
    }
    return section;
}

QString DateText(QDate date) {
    // The locale is named so that the month comes out in Russian whatever the system's language.
    return QLocale(QLocale::Russian).toString(date, QStringLiteral("d MMMM yyyy")) +
           QStringLiteral(" г.");
}

ReportData DatedReport(const Participant* participant) {
    ReportData report;
    // Without a participant the label stays empty, and the report's files then keep their
    // unlabelled names.
    if (participant)
        report.label = participant->label;
    report.date = DateText(QDate::currentDate()).toStdString();
    return report;
}

ReportData GatherReport(const Participant* participant,
                        const std::function<Outcome(const Questionnaire&)>& outcomeOf) {
    ReportData report = DatedReport(participant);
    // Sections follow the order of kQuestionnaires. With an empty `outcomeOf`, each still gets its
    // title and texts, with a default Outcome.
    for (const Questionnaire* row : kQuestionnaires)
        report.sections.push_back(SectionOf(*row, outcomeOf ? outcomeOf(*row) : Outcome{}));
    return report;
}

QStringList ReportPages(const ReportData& report) {
    const ReportFaces faces = Faces();
    QStringList pages{QString::fromStdString(OverviewPage(report, faces))};
    for (const ReportSection* section : SectionsWithPages(report))
        pages << QString::fromStdString(SectionPage(report, *section, faces));
    return pages;
}

QString SectionPageOf(const ReportData& report, const ReportSection& section) {
    return QString::fromStdString(SectionPage(report, section, Faces()));
}

bool PaintPages(QPainter& painter, QPagedPaintDevice& device, const QStringList& pages) {
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The device starts with its first page open, so a new one is asked for only between
        // pages. A refusal ends the painting there.
        if (i > 0 && !device.newPage())
            return false;
        PaintPage(painter, device, pages[i]);
    }
    return true;
}

PdfSetup ReportPdfSetup() {
    PdfSetup setup;
    setup.title = kReportName;
    setup.layout = A4PageLayout();
    // Type is sized in points, so the resolution sets how finely the page is drawn, not how large
    // the text is.
    setup.resolution = 600;
    return setup;
}

QString ReportFileName(const QString& label, const QString& extension) {
    return LabelledFile(kReportName + extension, label);
}

// The PDF goes first, and its failure leaves the CSV untried. If the CSV then fails, the PDF stays
// on disk and in `written`, though the result is false.
bool SaveReportFiles(const ReportData& report, QStringList* written, QString* error) {
    const QString label = Text(report.label);
    const QStringList pages = ReportPages(report);
    const QString pdf = ReportFileName(label, QStringLiteral(".pdf"));
    QString reason;
    if (!WritePdfFile(
            pdf, ReportPdfSetup(),
            [&pages](QPainter& painter, QPagedPaintDevice& device) {
                return PaintPages(painter, device, pages);
            },
            &reason)) {
        *error = QStringLiteral("Не удалось сохранить сводку результатов в файл «%1»: %2.")
                     .arg(QFileInfo(pdf).absoluteFilePath(), reason);
        return false;
    }
    *written << pdf;
    const std::string csv = ReportCsv(report);
    const QString table = ReportFileName(label, QStringLiteral(".csv"));
    if (!WriteSnapshotFile(table, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())),
                           error))
        return false;
    *written << table;
    return true;
}
