// Printing through the standard print dialog (printers of the system, or a PDF file), and PDF
// files written whole or not at all.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// A4 portrait with margins of 15 mm: every document the program prints or writes.
QPageLayout A4PageLayout();

// How a PDF document is laid out: its title, its pages and the resolution it is painted at.
struct PdfSetup {
    QString title;
    QPageLayout layout;
    int resolution = 1200;
};

// Paints the pages of a document, with `painter` begun on `device` (a PDF writer or a printer);
// device.newPage() starts each page after the first. Returns false when it could not.
using PdfPages = std::function<bool(QPainter& painter, QPagedPaintDevice& device)>;

// Writes a PDF document to `path` as the result pictures are written: painted in memory first,
// then into a new file beside the target that is flushed and renamed over it only once complete,
// so that a failure (a full disk, a folder that cannot be written) leaves an earlier file of that
// name whole. On failure `reason` holds the system's reason.
bool WritePdfFile(const QString& path, const PdfSetup& setup, const PdfPages& pages,
                  QString* reason);

// Prints the pages on the printer the dialog set up. A PDF file is written by WritePdfFile.
// Returns false, with the error box's text in `error`, when the file could not be written, the
// printer took nothing or failed, or the printer the job went to is no longer known to the
// system, so the job cannot have reached it. The text names the document as `what`
// («результат»).
bool PrintPages(QPrinter& printer, const PdfPages& pages, const QString& what, QString* error);

// Asks where and how to print a document of `pages` A4 pages in black and white, named `docName`
// in the print queue and in the name offered for a PDF file, then prints it as PrintPages does. A
// failure is reported in the error box. Returns whether it was printed.
bool PrintDocument(QWidget* parent, const QString& docName, int pages, const QString& what,
                   const PdfPages& paint);

// The step that asks where and how to print, with the printer already set up for the document;
// it returns whether to print. The standard print dialog unless replaced; an empty step brings
// the dialog back. The tests answer it without a dialog.
using PrintDialogStep = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintDialogStep(PrintDialogStep step);
