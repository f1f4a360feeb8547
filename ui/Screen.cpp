#include "ui/Screen.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include "core/Participant.h"
#include "core/Questionnaires.h"
#include "ui/Text.h"

namespace {

// The client area of a screen, drawn over its part of the background picture.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ClientArea"));
    }
    void setBackground(PictureDrawer picture, QPoint offset) {
        background_ = picture;
        offset_ = offset;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!background_)
            return;
        QPainter painter(this);
        // Only the part of the picture that falls inside the client area is drawn.
        const QRect target = rect();
        background_(painter, target, target.translated(-offset_));
    }

private:
    PictureDrawer background_ = nullptr;
    QPoint offset_;
};

} // namespace

QRect AvailableArea(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize FrameOf(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {0, 0};
    // Before the window manager has framed the window its frame is unknown, and a platform
    // without frames reports none: the usual frame is counted then.
    const QSize seen = window->frameGeometry().size() - window->geometry().size();
    return seen.width() > 0 || seen.height() > 0 ? seen : kWindowFrame;
}

QSize ScrolledWindowSize(QSize client, QSize room, QSize bars) {
    bool across = client.width() > room.width();
    bool down = client.height() > room.height();
    // Each scroll bar takes room from the other direction, which may then need a bar too.
    for (int pass = 0; pass < 2; ++pass) {
        across = across || (down && client.width() + bars.width() > room.width());
        down = down || (across && client.height() + bars.height() > room.height());
    }
    return {std::min(client.width() + (down ? bars.width() : 0), room.width()),
            std::min(client.height() + (across ? bars.height() : 0), room.height())};
}

QPoint WithinArea(const QWidget* window, QPoint wanted, QSize size) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return wanted;
    const QSize outer = (size.isValid() ? size : window->size()) + FrameOf(window);
    // The top left corner wins where the window is larger than the area after all.
    return {std::max(area.left(), std::min(wanted.x(), area.x() + area.width() - outer.width())),
            std::max(area.top(), std::min(wanted.y(), area.y() + area.height() - outer.height()))};
}

void PlaceWithin(QWidget* window, QPoint wanted) {
    window->move(WithinArea(window, wanted));
}

QPoint CentredOnScreen(const QWidget* window) {
    const QRect area = AvailableArea(window);
    // Once the window has been shown the window manager's frame is known; before that the
    // client size is the best guess.
    const QSize outer = window->testAttribute(Qt::WA_WState_Created)
                            ? window->frameGeometry().size()
                            : window->size();
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

bool FramingEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate: // the window manager activates a window once it has framed it
        return true;
    default:
        return false;
    }
}

int OwnFrameHeight(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!handle || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return 0;
    const QMargins frame = handle->frameMargins();
    return frame.top() + frame.bottom();
}

QScrollArea* MakeClientScroll(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control as before; the keys a control leaves alone (page keys,
    // arrows on a statement) scroll the area.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        QWidget* client = scroll->widget();
        if (now && client && scroll->isVisible() && client->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    return scroll;
}

Screen::Screen(QWidget* parent, std::string_view objectName, const QString& title, QSize clientSize,
               QWidget* mainScreen)
    : QDialog(parent), mainScreen_(mainScreen), client_(new ClientArea(this)) {
    setObjectName(Text(objectName));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A screen laid out in a form takes its title and size from the form (adoptForm).
    if (clientSize.isValid())
        setFixedSize(clientSize);
    client_->setGeometry(rect());
    setModal(true);
}

Screen::Screen(QWidget* parent, const Questionnaire& questionnaire, const QString& title,
               QSize clientSize, QWidget* mainScreen)
    : Screen(parent, std::string_view(), title, clientSize, mainScreen) {
    // Unnamed until its form is set up on the client area, which names the client area as the
    // form's window: adoptForm gives that name to the screen.
    client_->setObjectName(QString());
    questionnaire_ = &questionnaire;
}

QImage GrabClientArea(QWidget* screen) {
    // A screen's controls lie on its client area, which on a small screen scrolls inside the
    // window: the picture is always the whole client area, never the part in view.
    if (auto* owner = qobject_cast<Screen*>(screen))
        screen = owner->client();
    // grab() renders the client area at the window's device pixel ratio: at a ratio of 2 the
    // picture has twice the logical width and height. Those are the pixels the monitor shows, so
    // they are kept one for one (scaling down would blur every line of text); the ratio is then
    // dropped, since a file knows only pixels.
    QImage picture = screen->grab().toImage();
    picture.setDevicePixelRatio(1);
    return picture;
}

QString Screen::participantLabel() const {
    return participant_ ? Text(participant_->label) : QString();
}

void Screen::adoptForm() {
    // The form sets up the client area as if it were the window; the window takes what belongs
    // to it, and the client area follows the window as every screen's does.
    setWindowTitle(client_->windowTitle());
    client_->setWindowTitle(QString());
    // A questionnaire's screen is named in its form.
    if (objectName().isEmpty()) {
        setObjectName(client_->objectName());
        client_->setObjectName(QStringLiteral("ClientArea"));
    }
    if (client_->testAttribute(Qt::WA_SetPalette)) {
        setPalette(client_->palette());
        client_->setPalette(QPalette());
    }
    setAutoFillBackground(client_->autoFillBackground());
    client_->setAutoFillBackground(false);
    setMinimumSize(client_->minimumSize());
    setMaximumSize(client_->maximumSize());
    resize(client_->size());
    client_->setMinimumSize(0, 0);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    followWindow();
}

bool Screen::scrolled() const {
    return scroll_ && scroll_->widget() == client_;
}

QPoint Screen::clientScroll() const {
    if (!scrolled())
        return {};
    return QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value());
}

void Screen::scrollClientTo(QPoint offset) {
    if (!scrolled())
        return;
    scroll_->horizontalScrollBar()->setValue(offset.x());
    scroll_->verticalScrollBar()->setValue(offset.y());
}

void Screen::setBackground(PictureDrawer picture, QPoint offset) {
    static_cast<ClientArea*>(client_)->setBackground(picture, offset);
}

void Screen::centreOnScreen() {
    fitToScreen();
    PlaceWithin(this, CentredOnScreen(this));
}

void Screen::fitToScreen() {
    const QRect area = AvailableArea(this);
    if (area.isEmpty())
        return;
    fittedFrame_ = FrameOf(this);
    const QSize room = area.size() - fittedFrame_;
    const QSize natural = scrolled() ? client_->size() : size();
    const bool fits = natural.width() <= room.width() && natural.height() <= room.height();
    QSize window = natural;
    if (!fits) {
        if (!scroll_)
            scroll_ = MakeClientScroll(this);
        const QSize bars(scroll_->verticalScrollBar()->sizeHint().width(),
                         scroll_->horizontalScrollBar()->sizeHint().height());
        window = ScrolledWindowSize(natural, room, bars);
    }
    // The window moves to its place inside the area before it takes its new size, so that a
    // window manager never sees it reach past the area; one already inside stays where it is.
    const QPoint inside = WithinArea(this, pos(), window);
    if (inside != pos())
        move(inside);
    setScrolled(!fits);
    if (!fits) {
        setFixedSize(window);
        followWindow();
    }
}

void Screen::setScrolled(bool scrolled) {
    if (scrolled == this->scrolled())
        return;
    // The client area changes parent inside this window: the control with the focus keeps it.
    const QPointer<QWidget> focus = focusWidget();
    if (scrolled) {
        minimum_ = minimumSize();
        maximum_ = maximumSize();
        client_->setFixedSize(size());
        if (!scroll_)
            scroll_ = MakeClientScroll(this);
        scroll_->setWidget(client_);
        scroll_->show();
    } else {
        scroll_->takeWidget();
        scroll_->hide();
        client_->setParent(this);
        client_->setAutoFillBackground(false);
        const QSize natural = client_->size();
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(minimum_);
        setMaximumSize(maximum_);
        resize(natural);
        client_->show();
    }
    followWindow();
    if (focus)
        focus->setFocus();
}

void Screen::followWindow() {
    if (scrolled()) {
        scroll_->setGeometry(rect());
        return;
    }
    // Within the window's own limits: a window manager may report a size the window had a
    // moment ago (the page before the result, say), and the client area is what a saved picture
    // holds.
    client_->setGeometry(
        QRect(QPoint(), size().expandedTo(minimumSize()).boundedTo(maximumSize())));
}

void Screen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    followWindow();
    keepLargestHeight();
}

void Screen::keepLargestHeight() {
    // Qt tells a Wayland compositor the window's size limits without the title bar and borders it
    // draws itself, and the compositor counts them in: one that holds the window to its largest
    // height leaves the client area short by that frame (the independence result came out 549
    // pixels high instead of 582). Such an answer gives the window room for its frame and its
    // height back, also when an answer sent before the compositor knew the new limit comes late.
    // A window whose frame is the compositor's is never short.
    const int frame = OwnFrameHeight(this);
    if (frame <= 0 || scrolled() || largestHeight_ == 0 || height() != largestHeight_ - frame ||
        (maximumHeight() != largestHeight_ && maximumHeight() != largestHeight_ + frame))
        return;
    setMaximumHeight(largestHeight_ + frame);
    resize(width(), largestHeight_);
}

bool Screen::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The window was fitted before the window manager framed it: once the real frame is known,
    // and it is not the one counted, the window is fitted again.
    if (FramingEvent(event) && isVisible() && fittedFrame_.isValid() &&
        FrameOf(this) != fittedFrame_)
        fitToScreen();
    return handled;
}

int Screen::showModally() {
    centreOnScreen();
    return runModal();
}

int Screen::runModal() {
    // Whatever the window manager makes of the closed window, the keyboard goes back to the
    // window that was active when this one opened. A main screen hidden before this one opened
    // is no longer the active window, but it is the one shown again when this one closes.
    QPointer<QWidget> below = QApplication::activeWindow();
    if (!below)
        below = QApplication::activeModalWidget();
    if (!below && mainScreen_)
        below = mainScreen_->window();
    // A screen with no main screen of its own (the reference screen) stands over its parent's.
    if (!below && parentWidget())
        below = parentWidget()->window();
    // The modal screen whose loop is running is the one this opens over, whether or not the
    // desktop has activated it yet.
    BelongTo(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : below.data());
    const int result = exec();
    // Qt on Wayland asks for the activation in the name of the window that has the focus, and
    // crashes when that is the closed window whose native one is gone while the compositor has
    // not yet taken the focus from it; the compositor hands the focus on by itself then.
    const QWindow* focus = QGuiApplication::focusWindow();
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (below && below->isVisible() && !(wayland && focus && !focus->handle()))
        below->activateWindow();
    return result;
}

void Screen::BelongTo(QWidget* below) {
    // Every screen is owned by the main screen, which is hidden while a questionnaire is open. A
    // window whose parent is not on the screen has no parent for the desktop: a tiling compositor
    // then tiles it (the sizeable notice filled the screen) and nothing keeps it above the window
    // it was opened over. For this showing it belongs to that window.
    if (!below || below == this)
        return;
    if (!windowHandle())
        create();
    if (windowHandle() && below->windowHandle())
        windowHandle()->setTransientParent(below->windowHandle());
}

void Screen::setOuterHeightLimits(int maximum, int minimum) {
    const int most = maximum - kWindowFrame.height();
    const int least = minimum - kWindowFrame.height();
    if (scrolled()) {
        maximum_.setHeight(most);
        minimum_.setHeight(least);
        client_->setFixedHeight(std::clamp(client_->height(), least, most));
    } else {
        setMaximumHeight(most);
        setMinimumHeight(least);
        largestHeight_ = most > least ? most : 0;
        // The window shrinks to the new largest height: a limit alone does not resize it while
        // the old smallest height still holds.
        resize(width(), std::clamp(height(), minimumHeight(), maximumHeight()));
        followWindow();
    }
    fitToScreen();
}

void Screen::setFixedOuterSize(QSize outer) {
    const QSize inner = outer - kWindowFrame;
    if (scrolled()) {
        minimum_ = maximum_ = inner;
        client_->setFixedSize(inner);
    } else {
        setFixedSize(inner);
        largestHeight_ = 0;
        followWindow();
    }
    fitToScreen();
}

void Screen::done(int result) {
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void Screen::FormClose() {
    if (mainScreen_)
        mainScreen_->show();
}
