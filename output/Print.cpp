#include "output/Print.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "output/ReplaceFile.h"
#include "ui/MessageBox.h"

namespace {

constexpr qreal kMarginMm = 15;

bool AskWithPrintDialog(QPrinter& printer, QWidget* parent, int pages) {
    QPrintDialog dialog(&printer, parent);
    // Qt's dialog offers a PDF file in the home folder unless the current directory lies inside
    // it; the program offers it where its pictures go, the current directory.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && printer.outputFileName().isEmpty())
        file->setText(QDir::current().absoluteFilePath(printer.docName() + QStringLiteral(".pdf")));
    // Its button "..." is read out as an ellipsis.
    if (auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
        browse->setAccessibleName(QStringLiteral("Выбрать файл"));
    // Always the whole document: nothing to choose from.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pages);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogStep& DialogStep() {
    static PrintDialogStep step;
    return step;
}

QString PrinterError(const QPrinter& printer, const QString& what) {
    return QStringLiteral("Не удалось напечатать %1 на принтере «%2».")
        .arg(what, printer.printerName());
}

// A PDF file as the print dialog set it up.
bool PrintToPdfFile(const PdfPages& pages, const QPrinter& printer, const QString& what,
                    QString* error) {
    PdfSetup setup;
    setup.title = printer.docName();
    setup.layout = printer.pageLayout();
    setup.resolution = printer.resolution();
    const QString path = printer.outputFileName();
    QString reason;
    if (WritePdfFile(path, setup, pages, &reason))
        return true;
    *error = QStringLiteral("Не удалось напечатать %1 в файл «%2»: %3.")
                 .arg(what, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
}

} // namespace

QPageLayout A4PageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

void SetPrintDialogStep(PrintDialogStep step) {
    DialogStep() = std::move(step);
}

bool WritePdfFile(const QString& path, const PdfSetup& setup, const PdfPages& pages,
                  QString* reason) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setTitle(setup.title);
        writer.setResolution(setup.resolution);
        writer.setPageLayout(setup.layout);
        QPainter painter;
        const bool painted = painter.begin(&writer) && pages(painter, writer);
        if (!painter.end() || !painted) {
            // Only a lack of memory stops a document painted into memory.
            *reason = QString::fromLocal8Bit(std::strerror(ENOMEM));
            return false;
        }
    }
    ReplaceFailure failure;
    if (ReplaceFileContents(path, document.data(), &failure))
        return true;
    *reason = failure.reason.trimmed();
    while (reason->endsWith(QLatin1Char('.')))
        reason->chop(1);
    if (reason->isEmpty())
        *reason = QStringLiteral("Stream write error");
    return false;
}

bool PrintPages(QPrinter& printer, const PdfPages& pages, const QString& what, QString* error) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return PrintToPdfFile(pages, printer, what, error);
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        printed = pages(painter, printer);
        printed = painter.end() && printed && printer.printerState() != QPrinter::Error;
    }
    // Qt hands the job to the print system once the painter ends and is not told whether it
    // arrived; a printer the system no longer knows (its print service stopped or the printer
    // removed meanwhile) cannot have taken it.
    if (printed && QPrinterInfo::printerInfo(printer.printerName()).isNull()) {
        *error = QStringLiteral("Задание не дошло до принтера «%1»: система печати его больше не "
                                "находит.")
                     .arg(printer.printerName());
        return false;
    }
    if (!printed)
        *error = PrinterError(printer, what);
    return printed;
}

bool PrintDocument(QWidget* parent, const QString& docName, int pages, const QString& what,
                   const PdfPages& paint) {
    QPrinter printer(QPrinter::HighResolution);
    // Black on white on A4, whatever printer is chosen: nothing in the document is told by
    // colour.
    printer.setColorMode(QPrinter::GrayScale);
    printer.setPageLayout(A4PageLayout());
    printer.setDocName(docName);

    const PrintDialogStep& step = DialogStep();
    if (!(step ? step(printer, parent) : AskWithPrintDialog(printer, parent, pages)))
        return false;
    QString error;
    if (PrintPages(printer, paint, what, &error))
        return true;
    ShowErrorBox(parent, error);
    return false;
}
