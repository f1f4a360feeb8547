#include "ui/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "ui/AnnounceSystem.h"

namespace {

const QString kBarName = QStringLiteral("AnnouncerBar");
const QString kAnnouncerName = QStringLiteral("Announcer");
const QString kPendingName = QStringLiteral("PendingMessages");

// A reader asks for a message's words when it comes to say it, a moment after it was told: two
// messages said by one object in quick succession would both be read with the second one's words.
// Each window says its messages in turn through a few objects.
constexpr int kAnnouncers = 3;

// Qt 6.4 has no announcement event, and the readers take no text from Qt's property changes. A
// notification that appears is read at once, whatever has the focus: each window has a few, never
// on the screen, of which one is said to appear with each message. They stand in a status bar
// that is never on the screen either: a reader says a status bar's notification without a word
// for what it is, and straight under the application, without first naming the window.
class AnnouncerBarAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerBarAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (object->objectName() == kBarName)
        return new AnnouncerBarAccessible(widget);
    if (object->objectName() == kAnnouncerName)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// A control that is never shown, takes no focus and no click.
QWidget* MakeUnseen(QWidget* parent, const QString& name) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setGeometry(0, 0, 0, 0);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden for good: showing the window again does not show it.
    widget->hide();
    return widget;
}

// The window's next object to say a message with.
QWidget* NextAnnouncer(QWidget* window) {
    auto* bar = window->findChild<QWidget*>(kBarName, Qt::FindDirectChildrenOnly);
    if (!bar) {
        // Made on the first message, so that no window pays for it before it speaks.
        static const bool factoryInstalled = (QAccessible::installFactory(&AnnouncerFactory), true);
        Q_UNUSED(factoryInstalled);
        bar = MakeUnseen(window, kBarName);
        for (int i = 0; i < kAnnouncers; ++i)
            MakeUnseen(bar, kAnnouncerName);
    }
    const QList<QWidget*> announcers =
        bar->findChildren<QWidget*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
    const int next = bar->property("next").toInt();
    bar->setProperty("next", (next + 1) % static_cast<int>(announcers.size()));
    return announcers.at(next);
}

void Speak(QWidget* window, const QString& message) {
    QWidget* announcer = NextAnnouncer(window);
    announcer->setAccessibleName(message);
    QAccessibleEvent appeared(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
    AnnounceThroughSystem(window, message);
}

// The window has the keyboard: it is the active one, and no modal window stands over it (a
// window manager may activate a window below a modal one for a moment).
bool IsActive(const QWidget* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    return window->isVisible() && QApplication::activeWindow() == window &&
           (!modal || modal == window);
}

// Messages that wait for their window to be active. Once it is, they are said as one, after the
// focus that the activation gives has been told.
class PendingMessages : public QObject {
public:
    explicit PendingMessages(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kPendingName);
        window->installEventFilter(this);
    }

    void add(const QString& message) { messages_ << message; }

    void sayIfActive() {
        if (messages_.isEmpty() || !IsActive(window_))
            return;
        QString said = messages_.constFirst();
        for (qsizetype i = 1; i < messages_.size(); ++i) {
            // One sentence after another.
            static const QRegularExpression ended(QStringLiteral("[.!?…]$"));
            if (!ended.match(said).hasMatch())
                said += QLatin1Char('.');
            said += QLatin1Char(' ') + messages_.at(i);
        }
        messages_.clear();
        Speak(window_, said);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The activation gives the focus right after this event: the messages follow that.
        // A window below a modal one may be active already when that one closes.
        const bool mayHaveKeyboard =
            event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowUnblocked;
        if (watched == window_ && mayHaveKeyboard && !messages_.isEmpty())
            QTimer::singleShot(0, this, [this] { sayIfActive(); });
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QStringList messages_;
};

} // namespace

void Announce(QWidget* control, const QString& message) {
    if (!control || message.isEmpty())
        return;
    Speak(control->window(), message);
}

void AnnounceOnceActive(QWidget* control, const QString& message) {
    if (!control || message.isEmpty())
        return;
    QWidget* window = control->window();
    auto* pending = static_cast<PendingMessages*>(
        window->findChild<QObject*>(kPendingName, Qt::FindDirectChildrenOnly));
    if (!pending && IsActive(window)) {
        Speak(window, message);
        return;
    }
    if (!pending)
        pending = new PendingMessages(window);
    pending->add(message);
    pending->sayIfActive();
}

void AnnounceResult(QWidget* control, const QString& heading) {
    // The headings of result views begin with the word itself: "Результат «…»".
    static const QRegularExpression resultWord(QStringLiteral("^Результаты?\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString what = heading.trimmed();
    what.remove(resultWord);
    AnnounceOnceActive(control, QStringLiteral("Результат показан: %1").arg(what));
}

void AnnounceSaved(QWidget* comesBack, const QString& file) {
    AnnounceOnceActive(comesBack,
                       QStringLiteral("Результат сохранён в файл %1 в текущей папке").arg(file));
}

void ForgetMessages(QWidget* window) {
    delete window->findChild<QWidget*>(kBarName, Qt::FindDirectChildrenOnly);
    delete window->findChild<QObject*>(kPendingName, Qt::FindDirectChildrenOnly);
}
