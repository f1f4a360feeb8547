#include "app/Unit1.h"

#include <algorithm>

#include <QApplication>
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

#include "app/Application.h"
#include "app/Content.h"
#include "app/Forms.h"
#include "app/Pictures.h"
#include "app/Screen.h"
#include "app/Text.h"
#include "app/Widgets.h"
#include "ui_Unit1.h"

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

TForm1::TForm1() {
    Ui::TForm1 form;
    form.setupUi(this);
    UseTypeFace(this);
    QWidget* area = form.MainArea;
    connect(form.N5, &QAction::triggered, this, &TForm1::N5Click);
    form.BitBtn1->setIcon(HelpGlyph());
    connect(form.BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

    // One entry per questionnaire of the table, from top to bottom.
    int labelNumber = 3;
    for (int i = 0; i < static_cast<int>(kQuestionnaires.size()); ++i) {
        const MenuEntry& e = kQuestionnaires[static_cast<size_t>(i)]->entry;
        QLabel* title = MakeLabel(area, QStringLiteral("Label%1").arg(labelNumber++), Text(e.title),
                                  QPoint(17, e.top), FontSpec{21, true, false});
        QLabel* description =
            MakeLabel(area, QStringLiteral("Label%1").arg(labelNumber++), Text(e.description),
                      QPoint(17, e.top + title->height() + 2), FontSpec{19, false, false});
        QCommandLinkButton* start =
            MakeCommandLink(area, Text(e.startButton), QStringLiteral("Начать"),
                            QRect(787, e.top, 95, e.startButtonHeight), 19);
        start->setAccessibleName(QStringLiteral("Начать: ") + Text(e.title));
        start->setAccessibleDescription(description->text());
        start->setAutoDefault(true);
        connect(start, &QPushButton::clicked, this, [this, i] { OpenEntry(i); });
    }

    QPlainTextEdit* note = form.Memo1;
    MoveBehindCodeControls({note});
    note->setPlainText(ContentText(QStringLiteral("menu_note.txt")));

    // The window is exactly the client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::setTargets(Targets targets) {
    targets_ = std::move(targets);
}

void TForm1::OpenEntry(int entry) {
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

void TForm1::BitBtn1Click() {
    Screen* reference = !open_ && targets_.reference ? targets_.reference() : nullptr;
    if (!reference)
        return;
    const QScopedValueRollback<Screen*> open(open_, reference);
    reference->showModally();
}

void TForm1::N5Click() {
    QApplication::exit(0);
}

void TForm1::fitToScreen() {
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

bool TForm1::event(QEvent* event) {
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

void TForm1::showEvent(QShowEvent* event) {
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

void TForm1::paintEvent(QPaintEvent* event) {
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
