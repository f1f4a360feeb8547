#include "menu/MainMenu.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "menu/NewParticipantDialog.h"
#include "menu/SummaryDialog.h"
#include "output/Summary.h"
#include "ui/Announce.h"
#include "ui/Content.h"
#include "ui/Forms.h"
#include "ui/Pictures.h"
#include "ui/Screen.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"
#include "ui_MainMenu.h"

namespace {

// Where the background's corner lies, from the client area's.
constexpr QPoint kBackgroundOffset(-480, -89);
constexpr QSize kClientSize(1186, 831);

} // namespace

QRect MainScreenBackgroundPart() {
    return {-kBackgroundOffset, kClientSize};
}

void MainScreenArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawBackground(painter, rect(), rect().translated(-kBackgroundOffset));
}

MainMenu::MainMenu(const MenuPlaces& places) {
    Ui::MainMenu form;
    form.setupUi(this);
    UseTypeFace(this);
    QWidget* area = form.MainArea;
    connect(form.N2, &QAction::triggered, this, &MainMenu::N2Click);
    connect(form.N3, &QAction::triggered, this, &MainMenu::N3Click);
    connect(form.N5, &QAction::triggered, this, &MainMenu::N5Click);
    participantLabel_ = form.ParticipantLabel;
    participantLabel_->hide(); // until a participant has a label
    form.BitBtn1->setIcon(HelpGlyph());
    connect(form.BitBtn1, &QPushButton::clicked, this, &MainMenu::BitBtn1Click);

    // One entry per questionnaire of the table, from top to bottom.
    int labelNumber = 3;
    for (int i = 0; i < static_cast<int>(kQuestionnaires.size()); ++i) {
        const Questionnaire& row = *kQuestionnaires[static_cast<size_t>(i)];
        const MenuPlace& e = places[static_cast<size_t>(i)];
        QLabel* title = MakeLabel(area, QStringLiteral("Label%1").arg(labelNumber++),
                                  Text(row.title), QPoint(17, e.top), FontSpec{21, true, false});
        QLabel* description =
            MakeLabel(area, QStringLiteral("Label%1").arg(labelNumber++), Text(row.description),
                      QPoint(17, e.top + title->height() + 2), FontSpec{19, false, false});
        QCommandLinkButton* start =
            MakeCommandLink(area, Text(e.startButton), QStringLiteral("Начать"),
                            QRect(787, e.top, 95, e.startButtonHeight), 19);
        start->setAccessibleName(QStringLiteral("Начать: ") + Text(row.title));
        start->setAutoDefault(true);
        descriptions_[static_cast<size_t>(i)] = description->text().simplified();
        // Under the button, clear of the note box to the right and of the next entry below.
        QLabel* progress =
            MakeLabel(area, Text(e.startButton) + QStringLiteral("Progress"), QString(),
                      QPoint(787, e.top + e.startButtonHeight + 1), FontSpec{15, false, false});
        progress->setFixedSize(112, 20);
        progress->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        progressLabels_[static_cast<size_t>(i)] = progress;
        connect(start, &QPushButton::clicked, this, [this, i] { OpenEntry(i); });
        startButtons_[static_cast<size_t>(i)] = start;
    }

    note_ = form.Memo1;
    MoveBehindCodeControls({note_});
    note_->setPlainText(ContentText(QStringLiteral("menu_note.txt")));

    // The window is exactly the client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainMenu::setTargets(Targets targets) {
    targets_ = std::move(targets);
    showParticipant();
    showProgress();
}

void MainMenu::showProgress() {
    for (size_t i = 0; i < kQuestionnaires.size(); ++i) {
        const Progress progress = targets_.outcome ? targets_.outcome(*kQuestionnaires[i]).progress
                                                   : Progress::NotStarted;
        const QString state = progress == Progress::Finished  ? QStringLiteral("завершён")
                              : progress == Progress::Started ? QStringLiteral("начат")
                                                              : QStringLiteral("не начат");
        progressLabels_[i]->setText(state);
        startButtons_[i]->setAccessibleDescription(
            QStringLiteral("%1. Опросник %2.").arg(descriptions_[i], state));
    }
}

void MainMenu::showParticipant() {
    const QString label = targets_.participant ? Text(targets_.participant->label) : QString();
    participantLabel_->setVisible(!label.isEmpty());
    const QString line = ParticipantLine(label);
    // A long label is cut on the screen, never over the controls around it; the whole label is
    // in its tooltip and read to a screen reader.
    participantLabel_->setText(label.isEmpty()
                                   ? QString()
                                   : participantLabel_->fontMetrics().elidedText(
                                         line, Qt::ElideRight, participantLabel_->width()));
    participantLabel_->setToolTip(label.isEmpty() ? QString() : line);
    participantLabel_->setAccessibleName(label.isEmpty() ? QString() : line);
}

bool MainMenu::AnyAnswer() const {
    return targets_.outcome &&
           std::any_of(kQuestionnaires.begin(), kQuestionnaires.end(), [this](const auto* row) {
               return targets_.outcome(*row).progress != Progress::NotStarted;
           });
}

void MainMenu::ShowStartState() {
    // What was typed into the note goes with the participant who typed it, and so does all the
    // window has said.
    note_->setPlainText(ContentText(QStringLiteral("menu_note.txt")));
    ForgetMessages(this);
    // Text the participant copied or selected in the program's boxes goes with them too; what
    // another program put on the clipboard stays.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard())
        clipboard->clear(QClipboard::Clipboard);
    if (clipboard->supportsSelection() && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
    showParticipant();
    showProgress();
    if (auto* scroll = qobject_cast<QScrollArea*>(centralWidget())) {
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
    }
    startButtons_.front()->setFocus(Qt::OtherFocusReason);
}

void MainMenu::N2Click() {
    // Only from the main screen itself, never while a screen it opened is still open.
    if (open_ || QApplication::activeModalWidget() || !isVisible())
        return;
    const QString present = targets_.participant ? Text(targets_.participant->label) : QString();
    NewParticipantDialog dialog(this, present, AnyAnswer());
    if (dialog.exec() != QDialog::Accepted || !targets_.newParticipant ||
        !targets_.newParticipant(Participant{dialog.label().toStdString()}))
        return;
    activateWindow();
    const QString label = dialog.label();
    AnnounceOnceActive(
        this, label.isEmpty()
                  ? QStringLiteral("Новый участник: все опросники не начаты")
                  : QStringLiteral("Новый участник %1: все опросники не начаты").arg(label));
}

void MainMenu::OpenEntry(int entry) {
    if (open_)
        return;
    const Questionnaire& row = *kQuestionnaires.at(static_cast<size_t>(entry));
    Screen* screen = targets_.questionnaire ? targets_.questionnaire(row) : nullptr;
    if (!screen)
        return;
    const QScopedValueRollback<Screen*> open(open_, screen);
    hide();
    if (row.resetsValueTallies && targets_.resetValueTallies)
        targets_.resetValueTallies();
    screen->showModally();
    // The screen's close handler has shown this screen again.
}

void MainMenu::BitBtn1Click() {
    Screen* reference = !open_ && targets_.reference ? targets_.reference() : nullptr;
    if (!reference)
        return;
    const QScopedValueRollback<Screen*> open(open_, reference);
    reference->showModally();
}

void MainMenu::N3Click() {
    if (open_ || QApplication::activeModalWidget() || !isVisible())
        return;
    SummaryDialog dialog(this,
                         [this] { return GatherReport(targets_.participant, targets_.outcome); });
    dialog.exec();
}

void MainMenu::N5Click() {
    QApplication::exit(0);
}

void MainMenu::fitToScreen() {
    const QRect area = AvailableArea(this);
    if (area.isEmpty())
        return;
    fittedFrame_ = FrameOf(this);
    auto* scroll = qobject_cast<QScrollArea*>(centralWidget());
    QWidget* client = scroll ? scroll->widget() : centralWidget();
    // The menu bar stays above the client area, which alone scrolls.
    const int menu = height() - centralWidget()->height();
    const QSize room = area.size() - fittedFrame_ - QSize(0, menu);
    const bool fits = client->width() <= room.width() && client->height() <= room.height();
    if (fits == !scroll)
        return;
    // The client area changes parent inside this window: the control with the focus keeps it.
    const QPointer<QWidget> focus = focusWidget();
    if (fits) {
        scroll->takeWidget();
        client->setAutoFillBackground(false);
        setCentralWidget(client); // the scroll area goes once this event is over
    } else {
        scroll = MakeClientScroll(this);
        const QSize bars(scroll->verticalScrollBar()->sizeHint().width(),
                         scroll->horizontalScrollBar()->sizeHint().height());
        scroll->setFixedSize(ScrolledWindowSize(client->size(), room, bars));
        scroll->setWidget(takeCentralWidget());
        setCentralWidget(scroll);
    }
    // Made or moved while the window is shown, the central widget is shown by hand.
    centralWidget()->show();
    adjustSize();
    if (focus)
        focus->setFocus();
}

bool MainMenu::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // Fitted before the window manager framed the window: fitted again with the real frame.
    if (FramingEvent(event) && isVisible() && fittedFrame_.isValid() &&
        FrameOf(this) != fittedFrame_) {
        fitToScreen();
        const QPoint inside = WithinArea(this, pos());
        if (inside != pos())
            move(inside);
    }
    return handled;
}

void MainMenu::showEvent(QShowEvent* event) {
    // Back from a questionnaire: how far it has come now.
    showProgress();
    if (!centred_) {
        centred_ = true;
        adjustSize();
        fitToScreen();
        PlaceWithin(this, CentredOnScreen(this));
        // Without a window manager no one gives the first window the keyboard: the program
        // takes it, once the window is on the screen, so that keys reach it and a screen reader
        // speaks it from the start. A window manager does it itself.
        if (!WindowManagerRuns())
            activateWindow();
    }
    QMainWindow::showEvent(event);
}

void MainMenu::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (painted_)
        return;
    painted_ = true;
    // This paint ends in the first frame's flush, and a zero timer runs after that: nothing
    // before the frame waits for the icon, nor for what is prepared once it is out.
    QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(ApplicationIcon());
        emit firstFrameShown();
    });
}
