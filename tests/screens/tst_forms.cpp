// Screens laid out in Qt Designer forms: the forms' Tahoma in points becomes the program's type
// face in pixels, no control of any screen is left with a font the forms name, and the texts a
// form shows in Qt Designer are the ones its screen shows.
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QXmlStreamReader>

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

namespace {

// A text box's text written into a form, for Qt Designer to show it: the form's top widget, the
// box and the text.
struct FormText {
    QString form;
    QString box;
    QString text;
};

QList<FormText> FormTexts(const QString& uiFile) {
    QFile file(uiFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<FormText> texts;
    QXmlStreamReader xml(&file);
    QStringList widgets;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            widgets << xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            widgets.removeLast();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property") &&
                   xml.attributes().value(QLatin1String("name")) == QLatin1String("plainText") &&
                   xml.readNextStartElement() && xml.name() == QLatin1String("string")) {
            texts.append(
                {widgets.value(0), widgets.value(widgets.size() - 1), xml.readElementText()});
        }
    }
    return texts;
}

} // namespace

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

    // A text box's text that a form holds for Qt Designer is the one its screen shows, which
    // comes from the texts delivered with the program: the two cannot part.
    void aFormShowsItsScreensTexts() {
        const QString root = QFINDTESTDATA("../../menu/MainMenu.ui");
        QVERIFY(!root.isEmpty());
        // Every form of the source tree, build folders left out.
        const QDir tree(QFileInfo(root).absolutePath() + QStringLiteral("/.."));
        QList<FormText> texts;
        for (const QString& folder : tree.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (folder.startsWith(QLatin1String("build")))
                continue;
            QDirIterator forms(tree.filePath(folder), {QStringLiteral("*.ui")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (forms.hasNext())
                texts << FormTexts(forms.next());
        }
        QVERIFY(!texts.isEmpty());
        ScreenSet set;
        const QList<QWidget*> screens = EveryWindow(set);
        for (const FormText& t : texts) {
            const QString where = t.form + '/' + t.box;
            // The screen is the one named after the form's top widget.
            const QPlainTextEdit* box = nullptr;
            for (const QWidget* window : screens) {
                if (window->objectName() == t.form)
                    box = window->findChild<QPlainTextEdit*>(t.box);
            }
            if (!box)
                QFAIL(qPrintable(where + QStringLiteral(": no such text box on screen")));
            QCOMPARE(box->toPlainText(), t.text);
        }
    }
};

VORTALIS_TEST_MAIN(Forms)
#include "tst_forms.moc"
