// Printing a result: the picture "Сохранить результат" would save, on one page, through the
// standard print dialog (printers of the system, or a PDF file).
#pragma once

#include <functional>

class QImage;
class QPrinter;
class QWidget;
struct Questionnaire;

// Ctrl+P and the context menu's «Печать…» on the screen of a questionnaire; both act only while
// the screen shows its result view.
void OfferPrinting(QWidget* screen, const Questionnaire& questionnaire);

// Asks where and how to print, then prints the picture of the result view `screen` shows now. A
// failure is reported in the error box; the screen stays as it was either way.
void PrintResult(QWidget* screen, const Questionnaire& questionnaire);

// Prints `picture` on one page: scaled to fit the printable area, proportions kept, centred.
// Returns false when the printer took nothing or failed.
bool PrintPicture(const QImage& picture, QPrinter& printer);

// The step that asks where and how to print, with the printer already set up for the picture;
// it returns whether to print. The standard print dialog unless replaced; an empty step brings
// the dialog back. The tests answer it without a dialog.
using PrintDialogStep = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintDialogStep(PrintDialogStep step);
