#include "output/QuestionnaireScreen.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include "core/Questionnaires.h"
#include "output/Print.h"
#include "output/Snapshot.h"
#include "output/Summary.h"
#include "ui/Announce.h"

namespace {

// Ctrl+P and the context menu's «Печать…» on the screen of a questionnaire; both act only while
// the screen shows its result view.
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

} // namespace

QuestionnaireScreen::QuestionnaireScreen(QWidget* parent, const Questionnaire& questionnaire,
                                         const QString& title, QSize clientSize,
                                         QWidget* mainScreen)
    : Screen(parent, questionnaire, title, clientSize, mainScreen) {
    // A result view prints the picture it would save.
    OfferPrinting(this, questionnaire);
}

void QuestionnaireScreen::saveResultAndClose() {
    // The modal result "yes" is set before the picture is written; the screen then closes.
    setResult(kModalResultYes);
    if (SaveSnapshot(this, *questionnaire()))
        AnnounceSaved(mainScreen(), ResultFile(this, *questionnaire()));
    done(kModalResultYes);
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
