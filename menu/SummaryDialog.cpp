/*
 * Shows whose results are at hand, how far each questionnaire has come, and buttons to print or
 * save the summary. The constructor fills its labels from one call of gather_, and both click
 * handlers call it again, so paper and files hold the data of the click, not of the opening.
 * Neither handler closes the dialog; a successful save is reported in saved_.
 */
#include "menu/SummaryDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/Print.h"
#include "output/Summary.h"
#include "ui/Announce.h"
#include "ui/MessageBox.h"
#include "ui/Text.h"

SummaryDialog::SummaryDialog(QWidget* parent, std::function<ReportData()> gather)
    : QDialog(parent), gather_(std::move(gather)) {
    setObjectName(QStringLiteral("Summary"));
    setWindowTitle(QStringLiteral("Сводка результатов"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The parameter was moved from in the initializer list, so the member is called; this copy
    // feeds only the labels.
    const ReportData report = gather_();
    auto* layout = new QVBoxLayout(this);

    // The two-argument arg() fills both places in one pass, so a participant label that itself
    // contains %2 is not filled with the date.
    auto* whose =
        new QLabel(QStringLiteral("Участник: %1\nДата: %2")
                       .arg(report.label.empty() ? QStringLiteral("без метки") : Text(report.label),
                            Text(report.date)),
                   this);
    whose->setObjectName(QStringLiteral("Participant"));
    whose->setTextFormat(Qt::PlainText);
    layout->addWidget(whose);

    // Each questionnaire with how far it has come: only finished ones have a page.
    auto* table = new QGridLayout;
    int row = 0;
    for (const ReportSection& section : report.sections) {
        auto* title = new QLabel(Text(section.title), this);
        auto* state = new QLabel(Text(ProgressText(section.outcome.progress)), this);
        title->setObjectName(QStringLiteral("Title%1").arg(row + 1));
        state->setObjectName(QStringLiteral("State%1").arg(row + 1));
        title->setTextFormat(Qt::PlainText);
        state->setTextFormat(Qt::PlainText);
        table->addWidget(title, row, 0);
        table->addWidget(state, row, 1);
        ++row;
    }
    table->setColumnStretch(0, 1);
    table->setHorizontalSpacing(24);
    layout->addLayout(table);

    auto* about = new QLabel(
        QStringLiteral("Сводка — страница обзора и по странице на каждый завершённый опросник, "
                       "на листах A4, чёрным по белому. «Сохранить» пишет её в текущую папку "
                       "«%1» двумя файлами: PDF для печати и CSV для таблиц.")
            .arg(QDir::toNativeSeparators(QDir::currentPath())),
        this);
    about->setObjectName(QStringLiteral("About"));
    about->setWordWrap(true);
    about->setTextFormat(Qt::PlainText);
    about->setMinimumWidth(460);
    layout->addWidget(about);

    saved_ = new QLabel(this);
    saved_->setObjectName(QStringLiteral("Saved"));
    saved_->setWordWrap(true);
    saved_->setTextFormat(Qt::PlainText);
    saved_->hide();
    layout->addWidget(saved_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    // ActionRole buttons neither accept nor reject, so the dialog stays open after printing or
    // saving; the RejectRole button below is the one that makes the box emit rejected().
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Печать…"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("Print"));
    QPushButton* save =
        buttons->addButton(QStringLiteral("&Сохранить PDF и CSV"), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("Save"));
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    connect(print, &QPushButton::clicked, this, &SummaryDialog::PrintClick);
    connect(save, &QPushButton::clicked, this, &SummaryDialog::SaveClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    print->setDefault(true);
    print->setFocus();

    // Holds the dialog at its layout's size hint: saved_ takes no room while hidden, and the
    // dialog grows by itself once a save shows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The lambda may hold pages by reference because PrintDocument paints before it returns. The
// result is ignored: PrintDocument shows a failure itself, and a cancelled print needs no message.
void SummaryDialog::PrintClick() {
    const ReportData report = gather_();
    const QStringList pages = ReportPages(report);
    PrintDocument(this, ReportFileName(Text(report.label), QString()),
                  static_cast<int>(pages.size()), QStringLiteral("сводку результатов"),
                  [&pages](QPainter& painter, QPagedPaintDevice& device) {
                      return PaintPages(painter, device, pages);
                  });
}

void SummaryDialog::SaveClick() {
    QStringList written;
    QString error;
    if (!SaveReportFiles(gather_(), &written, &error)) {
        ShowErrorBox(this, error);
        return;
    }
    // The outer quotes come from the pattern, the inner ones from the separator: a.pdf and a.csv
    // give «a.pdf», «a.csv».
    const QString text = QStringLiteral("Сохранено в текущую папку: «%1».")
                             .arg(written.join(QStringLiteral("», «")));
    saved_->setText(text);
    saved_->show();
    Announce(this, text);
}
