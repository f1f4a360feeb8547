#include "app/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

#include "app/Questionnaires.h"
#include "app/Text.h"

namespace {

const QString kAnnouncerName = QStringLiteral("Announcer");

// Qt 6.4 has no announcement event, and the readers take no text from Qt's property changes. A
// notification that appears is read at once, whatever has the focus: each window has one, never
// on the screen, that is said to appear with every message.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
    // Straight under the application: a reader then says the message alone, without first
    // naming the window it stands in.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget") && object && object->isWidgetType() &&
        object->objectName() == kAnnouncerName)
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

QWidget* AnnouncerOf(QWidget* window) {
    if (auto* found = window->findChild<QWidget*>(kAnnouncerName, Qt::FindDirectChildrenOnly))
        return found;
    // Made on the first message, so that no window pays for it before it speaks.
    static const bool factoryInstalled = (QAccessible::installFactory(&AnnouncerFactory), true);
    Q_UNUSED(factoryInstalled);
    auto* announcer = new QWidget(window);
    announcer->setObjectName(kAnnouncerName);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden for good: showing the window again does not show it.
    announcer->hide();
    return announcer;
}

} // namespace

void Announce(QWidget* control, const QString& message) {
    if (!control || message.isEmpty())
        return;
    QWidget* window = control->window();
    QWidget* announcer = AnnouncerOf(window);
    announcer->setAccessibleName(message);
    QAccessibleEvent appeared(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

void AnnounceResult(QWidget* control, const QString& heading) {
    Announce(control, QStringLiteral("Результат показан: %1").arg(heading.trimmed()));
}

void AnnounceSaved(QWidget* control, const Questionnaire& questionnaire) {
    Announce(control, QStringLiteral("Результат сохранён в файл %1 в текущей папке")
                          .arg(Text(questionnaire.resultFile)));
}
