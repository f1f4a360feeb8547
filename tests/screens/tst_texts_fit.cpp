// The texts fit where they are shown: every instruction, note and help text of every screen shows
// its whole text in its box, and every statement of the four «Перекрёсток» questionnaires fits its
// label in at most two lines, in Tahoma and in DejaVu Sans, the face the program falls back to
// where it has no Tahoma; no line of them ends inside a hyphenated word. A result label or a list
// entry that a wider face leaves too long for its place shows whole in its tooltip.
#include <QAccessible>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/Content.h"
#include "ui/Fonts.h"
#include "ui/ResultGrid.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// The face at a pixel size; fails when the system does not have it, so that a missing face is
// never mistaken for a fitting text.
QFont Face(const QString& family, int px) {
    QFont font(family);
    font.setPixelSize(px);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool Installed(const QString& family) {
    return QFontInfo(Face(family, 19)).family() == family;
}

// How a box fails to show its whole text: a scroll bar, or text beyond the visible area.
QString Overflow(QPlainTextEdit* box) {
    QApplication::processEvents();
    box->verticalScrollBar()->setValue(0);
    box->horizontalScrollBar()->setValue(0);
    QStringList faults;
    // A box without a vertical bar may end in empty lines below its edge; the last written line
    // is checked below.
    const bool barAllowed = box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if ((barAllowed && box->verticalScrollBar()->maximum() > 0) ||
        box->verticalScrollBar()->isVisible())
        faults
            << QStringLiteral("scrolls down by %1 lines").arg(box->verticalScrollBar()->maximum());
    if (box->horizontalScrollBar()->maximum() > 0 || box->horizontalScrollBar()->isVisible())
        faults << QStringLiteral("scrolls sideways by %1 px")
                      .arg(box->horizontalScrollBar()->maximum());
    // The end of the last written character, trailing empty lines aside.
    QString text = box->toPlainText();
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QTextCursor end(box->document());
    end.setPosition(static_cast<int>(text.size()));
    const QRect last = box->cursorRect(end);
    const QRect viewport = box->viewport()->rect();
    if (last.bottom() > viewport.bottom())
        faults << QStringLiteral("last line ends at %1 below a %2 px high viewport")
                      .arg(last.bottom() + 1)
                      .arg(viewport.height());
    if (faults.isEmpty())
        return {};
    return QStringLiteral("%1 %2 (%3 x %4, %5 lines): %6")
        .arg(box->window()->objectName(), box->objectName())
        .arg(box->width())
        .arg(box->height())
        .arg(box->document()->lineCount())
        .arg(faults.join(QStringLiteral("; ")));
}

// The tooltip a control shows when the mouse rests at `at`, or nothing.
QString ToolTipAt(QWidget* control, QPoint at) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(a tooltip that does not go)");
    QHelpEvent event(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A line that ends right after the hyphen inside a word ("что-" above "нибудь") shows one word
// as two.
bool SplitsAWord(const QString& text, qsizetype lineEnd) {
    return lineEnd >= 2 && lineEnd < text.size() && text[lineEnd - 1] == QLatin1Char('-') &&
           text[lineEnd - 2].isLetter() && text[lineEnd].isLetter();
}

// The words a box splits at their hyphens, as the box lays its text out.
QStringList SplitWords(QPlainTextEdit* box) {
    QStringList split;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (SplitsAWord(block.text(), line.textStart() + line.textLength()))
                split << QStringLiteral("%1 %2: %3")
                             .arg(box->window()->objectName(), box->objectName(), block.text());
        }
    }
    return split;
}

// The same for a label's text wrapped at its width, as a word-wrapped label lays it out.
bool SplitsAWord(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    bool split = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        split = split || SplitsAWord(text, line.textStart() + line.textLength());
    }
    layout.endLayout();
    return split;
}

} // namespace

class TextsFit : public QObject {
    Q_OBJECT
private slots:
    // Every text box of every screen (the result notes and the pop-up's later memos shown as
    // they will be), at scale 1, in the program's own type face, without a word split at its
    // hyphen across two lines.
    void everyTextBoxShowsItsWholeText() {
        ScreenSet set;
        QStringList overflowing;
        int boxes = 0;
        for (QWidget* screen : EveryWindow(set)) {
            screen->show();
            for (QPlainTextEdit* box : screen->findChildren<QPlainTextEdit*>()) {
                if (box->window() != screen) // the main screen is the parent of the others
                    continue;
                QVERIFY2(!box->toPlainText().isEmpty(), qPrintable(box->objectName()));
                QCOMPARE(QFontInfo(box->font()).family(), TypeFaceFamily());
                const bool hidden = !box->isVisibleTo(screen);
                box->show();
                const QString fault = Overflow(box);
                if (!fault.isEmpty())
                    overflowing << fault;
                overflowing << SplitWords(box);
                if (hidden)
                    box->hide();
                ++boxes;
            }
            screen->hide();
        }
        // The menu note, the help text, two boxes on each questionnaire's screen and the pop-up's
        // three memos.
        QCOMPARE(boxes, 2 + 2 * static_cast<int>(kQuestionnaires.size()) + 3);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QLatin1Char('\n'))));
    }

    // Every one of the statements, in its own label at 19 px (the options take the rest of the
    // row): at most two lines, so that it stays level with its options inside its 56-px row, and
    // no word split at its hyphen.
    void everyStatementFitsInTwoLines_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("Tahoma") << QStringLiteral("Tahoma");
        QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    }
    void everyStatementFitsInTwoLines() {
        QFETCH(QString, family);
        QVERIFY2(Installed(family), qPrintable(family + QStringLiteral(" is not installed")));
        const QFont font = Face(family, 19);
        const QFontMetrics metrics(font);
        ScreenSet set;
        QStringList tooLong;
        int statements = 0;
        for (RatingScreen* screen : std::initializer_list<RatingScreen*>{
                 set.screenAs<RatingScreen>(kSpheresOfWork),
                 set.screenAs<RatingScreen>(kMeansOfWork),
                 set.screenAs<RatingScreen>(kLevelsOfEducation),
                 set.screenAs<RatingScreen>(kIndependenceAtWork)}) {
            const RatingQuestionnaire& q = screen->sheet().questionnaire();
            const int count = 6 * static_cast<int>(q.scales.size());
            // One line per statement, none left over.
            QCOMPARE(ContentLines(Text(q.contentFolder) + QStringLiteral("/statements.txt")).size(),
                     count);
            for (int n = 1; n <= count; ++n) {
                auto* label = screen->findChild<QLabel*>(QStringLiteral("Label%1").arg(n + 2));
                QVERIFY2(label, qPrintable(QStringLiteral("statement %1").arg(n)));
                QVERIFY2(label->text().startsWith(QStringLiteral("%1. ").arg(n)),
                         qPrintable(label->text()));
                QCOMPARE(label->font().pixelSize(), 19);
                const int width = label->contentsRect().width();
                const QRect needed = metrics.boundingRect(
                    QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, label->text());
                const int lines = (needed.height() + metrics.leading()) / metrics.lineSpacing();
                if (lines > 2 || needed.width() > width)
                    tooLong << QStringLiteral("%1 takes %2 lines of %3 px: %4")
                                   .arg(screen->objectName())
                                   .arg(lines)
                                   .arg(width)
                                   .arg(label->text());
                if (SplitsAWord(label->text(), font, width))
                    tooLong << QStringLiteral("%1 splits a word at its hyphen: %2")
                                   .arg(screen->objectName(), label->text());
                ++statements;
            }
        }
        QCOMPARE(statements, 120 + 30 + 30 + 42);
        QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(QLatin1Char('\n'))));
    }

    // Where a type face wider than the program's leaves a result label or a closed list's entry
    // too long for its place, its end gives way to "…" and the whole text is in the tooltip and
    // for a screen reader; a text that fits has no tooltip.
    void cutTextsShowWholeInTheirTooltips() {
        const QString longText =
            QStringLiteral("Посиделки в компании с выпивкой (и никаких забот!)");
        const QString shortText = QStringLiteral("Здоровье");

        ResultGrid grid(nullptr, QStringLiteral("StringGrid1"),
                        ResultGridLayout{QRect(0, 0, 300, 100), 3, 150, 100, 30, -1});
        grid.setCell(1, 0, longText);
        grid.setCell(2, 0, shortText);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const auto cellCentre = [&grid](int row) {
            return grid.visualRect(grid.model()->index(row, 0)).center();
        };
        QCOMPARE(ToolTipAt(grid.viewport(), cellCentre(1)), longText);
        QCOMPARE(ToolTipAt(grid.viewport(), cellCentre(2)), QString());
        QCOMPARE(grid.spokenText(1, 0), longText);

        PickList list;
        list.setFont(TypeFace(30, true));
        list.addItems({longText, shortText});
        list.setGeometry(0, 0, 314, list.sizeHint().height() * PickList::kEntryLines);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        bool whole = true;
        QVERIFY(list.shownEntry(&whole).endsWith(QChar(0x2026)));
        QVERIFY(!whole);
        QCOMPARE(ToolTipAt(&list, list.rect().center()), longText);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Value), longText);
        list.setCurrentIndex(1);
        QCOMPARE(list.shownEntry(&whole), shortText);
        QVERIFY(whole);
        QCOMPARE(ToolTipAt(&list, list.rect().center()), QString());
        QToolTip::hideText();
    }
};

VORTALIS_TEST_MAIN(TextsFit)
#include "tst_texts_fit.moc"
