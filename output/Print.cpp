#include "output/Print.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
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
#include "output/Snapshot.h"
#include "output/Summary.h"
#include "ui/MessageBox.h"
#include "ui/Screen.h"

namespace {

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
    printer.setPageLayout(ReportPdfSetup().layout);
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

void PrintResult(QWidget* screen, const Questionnaire& questionnaire) {
    const auto* owner = qobject_cast<const Screen*>(screen);
    if (!owner || !ShowsResultView(screen, questionnaire))
        return;
    // Made before any dialog opens: the result exactly as the user asked to print it, on its page
    // of the summary.
    ReportData report = DatedReport(owner->participant());
    report.sections.push_back(SectionOf(questionnaire, owner->outcome()));
    const QStringList page{SectionPageOf(report, report.sections.front())};
    // The job's name in the queue, and the name the dialog offers for a PDF file.
    PrintDocument(screen, QFileInfo(ResultFile(screen, questionnaire)).completeBaseName(), 1,
                  QStringLiteral("результат"),
                  [&page](QPainter& painter, QPagedPaintDevice& device) {
                      return PaintPages(painter, device, page);
                  });
    // Whatever the window manager makes of the closed dialog, the keyboard comes back to the
    // result view, which stays open.
    if (screen->isVisible())
        screen->activateWindow();
}

void OfferPrinting(QWidget* screen, const Questionnaire& questionnaire) {
    auto* print = new QAction(QStringLiteral("Печать…"), screen);
    print->setObjectName(QStringLiteral("PrintAction"));
    print->setShortcut(QKeySequence::Print);
    print->setShortcutContext(Qt::WindowShortcut);
    screen->addAction(print);
    QObject::connect(print, &QAction::triggered, screen,
                     [screen, &questionnaire] { PrintResult(screen, questionnaire); });

    // A right click on the window's background; controls with a menu of their own keep it.
    screen->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(screen, &QWidget::customContextMenuRequested, screen,
                     [screen, print, &questionnaire](QPoint at) {
                         if (!ShowsResultView(screen, questionnaire))
                             return;
                         QMenu menu(screen);
                         menu.setObjectName(QStringLiteral("PrintMenu"));
                         menu.addAction(print);
                         menu.exec(screen->mapToGlobal(at));
                     });
}
