// Screens laid out in Qt Designer forms: the forms' Tahoma in points becomes the program's type
// face in pixels, and no control of any screen is left with a font the forms name.
#include <QLabel>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/Fonts.h"
#include "ui/Forms.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

class Forms : public QObject {
    Q_OBJECT
private slots:
    void pointsBecomeThePixelsOfTheTypeFace_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("px");
        // The sizes the screens use, as Qt Designer shows them at 96 dots per inch.
        QTest::newRow("8 pt") << 8 << false << false << 11;
        QTest::newRow("10 pt bold") << 10 << true << false << 13;
        QTest::newRow("11 pt") << 11 << false << false << 15;
        QTest::newRow("12 pt") << 12 << false << false << 16;
        QTest::newRow("12 pt bold") << 12 << true << false << 16;
        QTest::newRow("14 pt") << 14 << false << false << 19;
        QTest::newRow("16 pt bold underlined") << 16 << true << true << 21;
        QTest::newRow("24 pt bold") << 24 << true << false << 32;
    }
    void pointsBecomeThePixelsOfTheTypeFace() {
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(int, px);
        QWidget form;
        auto* label = new QLabel(&form);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(points);
        font.setBold(bold);
        font.setUnderline(underline);
        label->setFont(font);
        UseTypeFace(&form);
        QCOMPARE(label->font(), TypeFace(FontSpec{px, bold, underline}));
        QCOMPARE(label->font().pixelSize(), px);
    }

    // A control that names only a weight keeps its panel's size, and a control without a font of
    // its own is left to inherit the panel's.
    void aControlTakesWhatItDoesNotNameFromItsPanel() {
        QWidget form;
        QFont panelFont(QStringLiteral("Tahoma"));
        panelFont.setPointSize(14);
        form.setFont(panelFont);
        auto* bold = new QLabel(&form);
        QFont boldOnly;
        boldOnly.setBold(true);
        bold->setFont(boldOnly);
        auto* plain = new QLabel(&form);
        UseTypeFace(&form);
        QCOMPARE(form.font(), TypeFace(FontSpec{19, false, false}));
        QCOMPARE(bold->font(), TypeFace(FontSpec{19, true, false}));
        QVERIFY(!plain->testAttribute(Qt::WA_SetFont));
        QCOMPARE(plain->font(), TypeFace(FontSpec{19, false, false}));
    }

    // Whatever a screen's form names, every control is written in the type face by pixel size.
    void noControlOfAnyScreenKeepsAFormsFont() {
        ScreenSet set;
        for (const QWidget* screen : EveryWindow(set)) {
            QList<const QWidget*> controls{screen};
            for (const QWidget* child : screen->findChildren<QWidget*>())
                controls.append(child);
            for (const QWidget* control : controls) {
                const QFont font = control->font();
                const QString where = screen->objectName() + '/' + control->objectName();
                QVERIFY2(font.pixelSize() > 0, qPrintable(where));
                QVERIFY2(font ==
                             TypeFace(FontSpec{font.pixelSize(), font.bold(), font.underline()}),
                         qPrintable(where + ": " + font.toString()));
            }
        }
    }
};

VORTALIS_TEST_MAIN(Forms)
#include "tst_forms.moc"
