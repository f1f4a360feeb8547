#include "app/Print.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "app/MessageBox.h"
#include "app/ReplaceFile.h"
#include "app/Snapshot.h"

namespace {

bool AskWithPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Qt's dialog offers a PDF file in the home folder unless the current directory lies inside
    // it; the program offers it where its pictures go, the current directory.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && printer.outputFileName().isEmpty())
        file->setText(QDir::current().absoluteFilePath(printer.docName() + QStringLiteral(".pdf")));
    // Its button "..." is read out as an ellipsis.
    if (auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
        browse->setAccessibleName(QStringLiteral("Выбрать файл"));
    // One page, always all of it: nothing to choose from.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogStep& DialogStep() {
    static PrintDialogStep step;
    return step;
}

QString PrinterError(const QPrinter& printer) {
    return QStringLiteral("Не удалось напечатать результат на принтере «%1».")
        .arg(printer.printerName());
}

// The picture as large as the page's printable area allows, proportions kept, in its middle.
void DrawFitted(QPainter& painter, const QImage& picture) {
    // The painter's coordinates start at the printable area's corner, in the device's pixels.
    const QRect area = painter.viewport();
    const QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect place(area.x() + (area.width() - size.width()) / 2,
                      area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
    // Text in the picture stays sharp: a PDF file gets the pixels as they are, not a JPEG of them.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    painter.drawImage(place, picture);
}

// A PDF file as the print dialog set it up.
bool PrintToPdfFile(const QImage& picture, const QPrinter& printer, QString* error) {
    PdfSetup setup;
    setup.title = printer.docName();
    setup.layout = printer.pageLayout();
    setup.resolution = printer.resolution();
    const QImage page = printer.colorMode() == QPrinter::GrayScale
                            ? picture.convertToFormat(QImage::Format_Grayscale8)
                            : picture;
    const QString path = printer.outputFileName();
    QString reason;
    if (WritePdfFile(
            path, setup,
            [&page](QPainter& painter, QPdfWriter&) {
                DrawFitted(painter, page);
                return true;
            },
            &reason))
        return true;
    *error = QStringLiteral("Не удалось напечатать результат в файл «%1»: %2.")
                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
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

bool PrintPicture(const QImage& picture, QPrinter& printer, QString* error) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return PrintToPdfFile(picture, printer, error);
    QPainter painter;
    bool printed = !picture.isNull() && painter.begin(&printer);
    if (printed) {
        DrawFitted(painter, picture);
        printed = painter.end() && printer.printerState() != QPrinter::Error;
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
        *error = PrinterError(printer);
    return printed;
}

void PrintResult(QWidget* screen, const Questionnaire& questionnaire) {
    if (!ShowsResultView(screen, questionnaire))
        return;
    // Taken before any dialog opens: the result view exactly as the user asked to print it.
    const QImage picture = GrabClientArea(screen).convertToFormat(QImage::Format_RGB32);

    QPrinter printer(QPrinter::HighResolution);
    printer.setColorMode(QPrinter::Color);
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    // The job's name in the queue, and the name the dialog offers for a PDF file.
    printer.setDocName(QFileInfo(ResultFile(screen, questionnaire)).completeBaseName());

    const PrintDialogStep& step = DialogStep();
    if (step ? step(printer, screen) : AskWithPrintDialog(printer, screen)) {
        QString error;
        if (!PrintPicture(picture, printer, &error))
            ShowErrorBox(screen, error);
    }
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
