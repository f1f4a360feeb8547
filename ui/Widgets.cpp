/*
 * Builds the controls the screens are laid out with, each owned by the parent passed in and placed
 * in that parent's coordinates, and adds behaviour the stock controls lack. The builders do not
 * depend on one another. CountInWords works in two steps: it marks a bar with a property, and the
 * accessibility factory it installs for the whole program looks for that mark when Qt next asks
 * for the bar's interface. Everything here belongs on the GUI thread, so the label size cache has
 * no lock.
 */
#include "ui/Widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCommandLinkButton>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/TextBox.h"

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at,
                  FontSpec font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(TypeFace(font));
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    // Measuring a text is most of what a label costs, and many labels repeat one ("ИЛИ" between
    // every pair): labels made here differ only in text and type, so each pair is measured once.
    static QHash<QString, QSize> sizes;
    // The text comes last, so a slash in it cannot make two keys alike: "a/b" at 12 px, bold and
    // not underlined, gives "12/1/0/a/b".
    const QString key =
        QStringLiteral("%1/%2/%3/").arg(font.px).arg(font.bold).arg(font.underline) + text;
    const auto known = sizes.constFind(key);
    if (known != sizes.constEnd()) {
        label->resize(*known);
    } else {
        label->adjustSize();
        sizes.insert(key, label->size());
    }
    return label;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, QRect place, const QString& text,
                         const QString& spokenName, QColor background, QColor foreground, int px) {
    auto* memo = new TextBox(parent);
    memo->setObjectName(name);
    memo->setGeometry(place);
    memo->setFont(TypeFace(px));
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, foreground);
    memo->setPalette(palette);
    memo->setPlainText(text);
    // Tab moves on to the next control and puts no tab character into the text.
    memo->setTabChangesFocus(true);
    memo->setAccessibleName(spokenName);
    return memo;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect place,
                        FontSpec font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(TypeFace(font));
    return button;
}

QCommandLinkButton* MakeCommandLink(QWidget* parent, const QString& name, const QString& caption,
                                    QRect place, int px) {
    auto* button = new QCommandLinkButton(caption, parent);
    button->setObjectName(name);
    button->setFont(TypeFace(px));
    button->setIconSize(QSize(px, px));
    // setGeometry never goes below a widget's minimum size, so the minimum is cleared first.
    button->setMinimumSize(0, 0);
    button->setGeometry(place);
    return button;
}

QFrame* MakePanel(QWidget* parent, const QString& name, QRect place, int bevel, bool lowered) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    panel->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    panel->setLineWidth(bevel);
    // QFrame draws only the bevel; without the fill the parent would show through inside it.
    panel->setAutoFillBackground(true);
    return panel;
}

namespace {

const char kSpokenTotal[] = "spokenTotal";

// Adds the count to the bar's accessible name, read afresh at each request: a bar named "Пары" at
// 3 with a total of 10 is heard as "Пары: 3 из 10".
class ProgressInWords : public QAccessibleWidget {
public:
    explicit ProgressInWords(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar) {}
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name)
            return text;
        const auto* bar = static_cast<const QProgressBar*>(widget());
        return QStringLiteral("%1: %2 из %3")
            .arg(text)
            .arg(bar->value())
            .arg(bar->property(kSpokenTotal).toInt());
    }
};

QAccessibleInterface* ProgressInWordsFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QProgressBar") && object && object->isWidgetType() &&
        object->property(kSpokenTotal).isValid())
        return new ProgressInWords(static_cast<QWidget*>(object));
    // Null lets Qt go on to its other factories, so an unmarked bar keeps its usual interface.
    return nullptr;
}

} // namespace

void CountInWords(QProgressBar* bar, int total) {
    static const bool factoryInstalled =
        (QAccessible::installFactory(&ProgressInWordsFactory), true);
    Q_UNUSED(factoryInstalled);
    // The mark must be set before the query below, which may itself create the interface. Qt's own
    // bar interface offers a value interface and ProgressInWords does not, so only the former is
    // dropped; a repeated call just changes the total.
    bar->setProperty(kSpokenTotal, total);
    // What was made for the bar before (its form sets its value) is Qt's own interface; the next
    // one asked for is this one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(bar);
        made && made->valueInterface())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void SetProgress(QProgressBar* bar, int value) {
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    // Turning updates on again schedules the paint that setValue could not do at once.
    bar->setUpdatesEnabled(true);
}

QSize WrapButton::sizeHint() const {
    return size();
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With caption and icon emptied the style draws only the button itself; the wrapped caption is
    // painted over it below.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                           .adjusted(2, 1, -2, -1);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

// Line breaks become single spaces and a missing full stop is added: "Готово" with a button "&OK"
// gives "Готово. Кнопка «OK».".
QString LoneButtonWords(const QString& message, const QAbstractButton* button) {
    QString said = message.simplified();
    static const QRegularExpression ended(QStringLiteral("[.!?…]$"));
    if (!said.isEmpty() && !ended.match(said).hasMatch())
        said += QLatin1Char('.');
    QString caption = button ? button->text() : QString();
    caption.remove(QLatin1Char('&'));
    return said + QStringLiteral(" Кнопка «%1».").arg(caption);
}

void RemoveForGood(QWidget* control) {
    if (!control)
        return;
    control->hide();
    control->setEnabled(false);
    // Deletion waits for the event loop, so a control can be removed from its own click handler;
    // hidden and disabled, it takes no input until then.
    control->deleteLater();
}
