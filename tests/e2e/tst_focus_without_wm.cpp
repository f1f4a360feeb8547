// On an X screen with no window manager nobody gives the keyboard to a window, nor hands it back
// when a window closes: the program does it, from start-up on, also to a main screen that hid
// itself before opening the window. What a screen reader is told is checked over Qt's
// accessibility interface.
#include <QAccessible>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include "CheckedAnswer.h"
#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "values/ValuePairsScreen.h"

namespace {

bool XdotoolKey(const char* key) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), QString::fromLatin1(key)}) == 0;
}

// The X window that has the input focus, where the X server sends the keys.
WId XFocus() {
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed().toULongLong();
}

// The controls a screen reader is told take the focus, as "window: name".
class FocusHeard {
public:
    FocusHeard() {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&FocusHeard::handle);
    }
    ~FocusHeard() {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    FocusHeard(const FocusHeard&) = delete;
    FocusHeard& operator=(const FocusHeard&) = delete;

    QStringList focused;

private:
    static void handle(QAccessibleEvent* event) {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!current_ || !iface || event->type() != QAccessible::Focus)
            return;
        auto* widget = qobject_cast<QWidget*>(iface->object());
        current_->focused << (widget ? widget->window()->objectName() : QString()) +
                                 QStringLiteral(": ") + iface->text(QAccessible::Name);
    }

    static inline FocusHeard* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

class FocusWithoutWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // As when a screen reader runs: Qt tells of changes only while accessibility is active.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
    }

    // Shown as the program shows it at start-up, the main screen has the keyboard, and a screen
    // reader is told the control with the focus; a real Return opens the reference screen (not a
    // new line in the note), and once a real Escape has closed it the main screen has the
    // keyboard again, told as well.
    void mainScreenHasTheKeyboardFromStartUp() {
        ScreenSet set;
        FocusHeard heard;
        set.mainMenu()->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(set.mainMenu()));
        QTRY_COMPARE(XFocus(), set.mainMenu()->winId());
        const QString help = QStringLiteral("TForm1: Для справки");
        QTRY_VERIFY2(heard.focused.contains(help), qPrintable(heard.focused.join(u'\n')));

        const QString note = set.mainMenu()->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        QString opened;
        AnswerNextModalChecked(
            [&opened](QWidget* modal) {
                opened = modal->objectName();
                QVERIFY(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }));
                QVERIFY(XdotoolKey("Escape"));
            },
            nullptr, 10000);
        heard.focused.clear();
        QVERIFY(XdotoolKey("Return"));
        QTRY_COMPARE(opened, QStringLiteral("TForm7"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(set.mainMenu()));
        QTRY_VERIFY2(heard.focused.contains(help), qPrintable(heard.focused.join(u'\n')));
        QCOMPARE(set.mainMenu()->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), note);
        QTRY_COMPARE(XFocus(), set.mainMenu()->winId());
    }

    void mainScreenGetsTheKeyboardBack_data() {
        QTest::addColumn<int>("entry");
        QTest::newRow("«Сейчас и потом»") << 0;
        QTest::newRow("«Перекрёсток – сферы труда»") << 2;
    }

    void mainScreenGetsTheKeyboardBack() {
        QFETCH(int, entry);
        ScreenSet set;
        set.mainMenu()->show();
        set.mainMenu()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(set.mainMenu()));
        QWidget* opened = nullptr;
        AnswerNextModalChecked(
            [&opened](QWidget* modal) {
                opened = modal;
                // The questionnaire has the keyboard while it is open; a real Escape from the
                // X server closes it, as a person's would.
                QVERIFY(QTest::qWaitForWindowActive(modal));
                QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                           {QStringLiteral("key"), QStringLiteral("Escape")}),
                         0);
            },
            nullptr, 10000);
        set.mainMenu()->OpenEntry(entry);
        QVERIFY(opened);
        QVERIFY(set.mainMenu()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(set.mainMenu()));
    }
};

VORTALIS_TEST_MAIN(FocusWithoutWindowManager)
#include "tst_focus_without_wm.moc"
