// Pastes into every text box of every screen on a real X screen, where the clipboard and the
// primary selection belong to other programs or to nobody: a paste with nothing in it leaves the
// box as it was, a paste of text still inserts it.
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/TextBox.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

enum class Source {
    Unowned,   // no program owns it: Qt reads a source with no formats from the X server
    OwnedEmpty // this program owns it with data of no format at all
};

void Prepare(Source source, QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (source == Source::Unowned)
        clipboard->clear(mode);
    else
        clipboard->setMimeData(new QMimeData, mode);
}

struct Paste {
    const char* name;
    QClipboard::Mode mode;
    std::function<void(QPlainTextEdit*)> act;
};

const Paste kPastes[] = {
    {"Ctrl+V", QClipboard::Clipboard,
     [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", QClipboard::Clipboard,
     [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"middle click", QClipboard::Selection,
     [](QPlainTextEdit* box) {
         QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
     }},
    {"context menu paste", QClipboard::Clipboard, [](QPlainTextEdit* box) { box->paste(); }},
};

} // namespace

class TestPaste : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
        set_ = std::make_unique<ScreenSet>();
        for (QWidget* screen : EveryWindow(*set_))
            boxes_ += screen->findChildren<QPlainTextEdit*>();
        // The note, the reference text, each questionnaire's instruction and interpretation, the
        // pop-up's three texts.
        QVERIFY(boxes_.size() >= 1 + 1 + 6 * 2 + 3);
        for (QPlainTextEdit* box : std::as_const(boxes_))
            QVERIFY2(qobject_cast<TextBox*>(box),
                     qPrintable(box->window()->objectName() + '.' + box->objectName()));
    }

    void cleanupTestCase() { set_.reset(); }

    void emptyPastesLeaveTheText_data() {
        QTest::addColumn<Source>("source");
        QTest::newRow("owned by nobody") << Source::Unowned;
        QTest::newRow("empty data of this program") << Source::OwnedEmpty;
    }

    void emptyPastesLeaveTheText() {
        QFETCH(Source, source);
        for (QPlainTextEdit* box : std::as_const(boxes_)) {
            const QString where = box->window()->objectName() + '.' + box->objectName();
            Show(box);
            const QString before = box->toPlainText();
            QVERIFY(!before.isEmpty());
            for (const Paste& paste : kPastes) {
                Prepare(source, paste.mode);
                paste.act(box);
                QVERIFY2(box->toPlainText() == before,
                         qPrintable(where + QStringLiteral(": ") + paste.name));
            }
            Hide(box);
        }
    }

    // The guard stops only empty pastes: text from the clipboard or the selection goes in.
    void textIsStillPasted() {
        QPlainTextEdit* box = set_->mainMenu()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(box);
        Show(box);
        const QString before = box->toPlainText();
        for (const Paste& paste : kPastes) {
            const QString text = QStringLiteral("вставка %1").arg(paste.name);
            QGuiApplication::clipboard()->setText(text, paste.mode);
            box->moveCursor(QTextCursor::End);
            paste.act(box);
            QVERIFY2(box->toPlainText().contains(text), paste.name);
        }
        box->setPlainText(before);
        Hide(box);
    }

private:
    void Show(QPlainTextEdit* box) {
        wasHidden_ = box->isHidden();
        box->window()->show();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box->window()));
        box->setFocus();
    }
    void Hide(QPlainTextEdit* box) {
        box->setVisible(!wasHidden_);
        box->window()->hide();
    }

    std::unique_ptr<ScreenSet> set_;
    QList<QPlainTextEdit*> boxes_;
    bool wasHidden_ = false;
};

VORTALIS_TEST_MAIN(TestPaste)
#include "tst_paste.moc"
