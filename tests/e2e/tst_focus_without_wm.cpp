// On an X screen with no window manager nobody hands the keyboard back when a window closes:
// the program does it, also to a main screen that hid itself before opening the window.
#include <QProcess>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "app/Unit1.h"
#include "rating/Unit3.h"
#include "values/Unit2.h"

class FocusWithoutWindowManager : public QObject {
    Q_OBJECT
private slots:
    void mainScreenGetsTheKeyboardBack_data() {
        QTest::addColumn<int>("entry");
        QTest::newRow("«Сейчас и потом»") << 0;
        QTest::newRow("«Перекрёсток – сферы труда»") << 2;
    }

    void mainScreenGetsTheKeyboardBack() {
        QFETCH(int, entry);
        ScreenSet set;
        set.form1->show();
        set.form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(set.form1));
        QWidget* opened = nullptr;
        AnswerNextModal(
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
        set.form1->OpenEntry(entry);
        QVERIFY(opened);
        QVERIFY(set.form1->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(set.form1));
    }
};

VORTALIS_TEST_MAIN(FocusWithoutWindowManager)
#include "tst_focus_without_wm.moc"
