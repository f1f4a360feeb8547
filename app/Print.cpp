#include "app/Print.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "app/MessageBox.h"
#include "app/Snapshot.h"
#include "app/Text.h"

namespace {

bool AskWithPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // One page, always all of it: nothing to choose from.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogStep& DialogStep() {
    static PrintDialogStep step;
    return step;
}

QString PrintError(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Не удалось напечатать результат в файл «%1».")
            .arg(printer.outputFileName());
    return QStringLiteral("Не удалось напечатать результат на принтере «%1».")
        .arg(printer.printerName());
}

} // namespace

void SetPrintDialogStep(PrintDialogStep step) {
    DialogStep() = std::move(step);
}

bool PrintPicture(const QImage& picture, QPrinter& printer) {
    if (picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's coordinates start at the printable area's corner, in the printer's pixels.
    const QRect area = painter.viewport();
    const QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect place(area.x() + (area.width() - size.width()) / 2,
                      area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
    // Text in the picture stays sharp: a PDF file gets the pixels as they are, not a JPEG of them.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    painter.drawImage(place, picture);
    return painter.end() && printer.printerState() != QPrinter::Error;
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
    printer.setDocName(QFileInfo(Text(questionnaire.resultFile)).completeBaseName());

    const PrintDialogStep& step = DialogStep();
    if (step ? step(printer, screen) : AskWithPrintDialog(printer, screen)) {
        if (!PrintPicture(picture, printer))
            ShowErrorBox(screen, PrintError(printer));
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
