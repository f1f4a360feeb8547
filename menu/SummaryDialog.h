// «Сводка результатов»: what the summary of the present participant holds, and the two ways to
// have it: printed through the standard print dialog, or saved as a PDF and a CSV file in the
// current directory.
#pragma once

#include <QDialog>
#include <functional>

#include "core/Report.h"

class QLabel;
class QPushButton;

class SummaryDialog : public QDialog {
    Q_OBJECT
public:
    // `gather` makes the summary afresh for each use, so that it holds what the screens hold then.
    SummaryDialog(QWidget* parent, std::function<ReportData()> gather);

    void PrintClick();
    void SaveClick();

private:
    std::function<ReportData()> gather_;
    QLabel* saved_;
};
