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
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "app/Content.h"
#include "app/Pictures.h"
#include "app/Screen.h"
#include "app/Text.h"
#include "app/Widgets.h"

namespace {

// The client area below the menu bar, laid over the shared background.
class MainArea : public QWidget {
public:
    explicit MainArea(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("MainArea"));
        setFixedSize(1186, 831);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPoint offset(-480, -89);
        DrawBackground(painter, rect(), rect().translated(-offset));
    }
};

} // namespace

TForm1::TForm1() {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Ворталис"));

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* menu = bar->addMenu(QStringLiteral("Меню"));
    menu->setObjectName(QStringLiteral("N1"));
    QAction* exit = menu->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("N5"));
    connect(exit, &QAction::triggered, this, &TForm1::N5Click);

    auto* area = new MainArea(this);
    setCentralWidget(area);

    QLabel* heading = MakeLabel(area, QStringLiteral("Label1"), QStringLiteral("Ворталис"),
                                QPoint(0, 8), FontSpec{32, true, false});
    heading->move((area->width() - heading->width()) / 2, 8);

    MakeLabel(
        area, QStringLiteral("Label2"),
        QStringLiteral("Что такое самоопределение и в чём особенность активизирующих опросников"),
        QPoint(349, 165), FontSpec{21, false, false});

    auto* help = new QPushButton(area);
    help->setObjectName(QStringLiteral("BitBtn1"));
    help->setGeometry(1125, 163, 41, 33);
    help->setIcon(HelpGlyph());
    help->setIconSize(QSize(20, 20));
    help->setAccessibleName(QStringLiteral("Для справки"));
    help->setToolTip(QStringLiteral("Для справки"));
    help->setAutoDefault(true); // Enter presses a focused button here too, as in the dialogs
    connect(help, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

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

    QPlainTextEdit* note = MakeMemo(area, QStringLiteral("Memo1"), QRect(904, 268, 274, 485),
                                    ContentText(QStringLiteral("menu_note.txt")),
                                    QStringLiteral("О методиках"), kAqua, Qt::black, 19);
    note->setLineWrapMode(QPlainTextEdit::NoWrap);

    // The window is exactly the client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::setTargets(Targets targets) {
    targets_ = std::move(targets);
    entryScreens_ = {};
    for (Screen* screen : targets_.questionnaires) {
        const auto row =
            std::find(kQuestionnaires.begin(), kQuestionnaires.end(), screen->questionnaire());
        if (row != kQuestionnaires.end())
            entryScreens_[static_cast<size_t>(row - kQuestionnaires.begin())] = screen;
    }
}

void TForm1::OpenEntry(int entry) {
    Screen* screen = entryScreens_.at(static_cast<size_t>(entry));
    if (!screen)
        return;
    hide();
    if (screen->questionnaire()->resetsValueTallies && targets_.resetValueTallies)
        targets_.resetValueTallies();
    screen->showModally();
    // The screen's close handler has shown this screen again.
}

void TForm1::BitBtn1Click() {
    if (targets_.reference)
        targets_.reference->showModally();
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
    }
    QMainWindow::showEvent(event);
}

void TForm1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (iconSet_)
        return;
    iconSet_ = true;
    // The icon is read once the first frame is on the screen: this paint ends in its flush, and
    // a zero timer runs after that, so nothing before the frame waits for the icon.
    QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(ApplicationIcon()); });
}
