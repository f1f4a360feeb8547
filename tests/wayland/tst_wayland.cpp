// The screens as a native client of a Wayland compositor (sway, weston or mutter, started headless
// around this test by in_compositor.sh): the refusal notice stands over its questionnaire at its
// own size, and every result picture is as large as the client area its result step gave it, both
// straight after the step and once the compositor has had its say about the window's size.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWindow>
#include <QtEndian>

#include "CheckedAnswer.h"
#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "rating/RefusalNotice.h"
#include "tests/screens/TestFiles.h"

namespace {

QString Compositor() {
    return qEnvironmentVariable("VORTALIS_TEST_COMPOSITOR");
}

// A window as sway places it: whether it floats, and where its surface is on the screen.
struct SwayWindow {
    bool floating = false;
    QRect surface;
};

void CollectSwayWindows(const QJsonObject& node, bool floating, QMap<QString, SwayWindow>* found) {
    const QString name = node.value(QStringLiteral("name")).toString();
    if (node.value(QStringLiteral("pid")).toInt() > 0 && !name.isEmpty()) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        const QJsonObject inner = node.value(QStringLiteral("window_rect")).toObject();
        auto at = [](const QJsonObject& r, const char* key) {
            return r.value(QLatin1String(key)).toInt();
        };
        found->insert(
            name, {floating, QRect(at(rect, "x") + at(inner, "x"), at(rect, "y") + at(inner, "y"),
                                   at(inner, "width"), at(inner, "height"))});
    }
    for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray())
        CollectSwayWindows(child.toObject(), floating, found);
    for (const QJsonValue child : node.value(QStringLiteral("floating_nodes")).toArray())
        CollectSwayWindows(child.toObject(), true, found);
}

// sway's own tree of windows, by title.
QMap<QString, SwayWindow> SwayWindows() {
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    QMap<QString, SwayWindow> found;
    if (!swaymsg.waitForFinished(10000))
        return found;
    CollectSwayWindows(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object(), false,
                       &found);
    return found;
}

// Counts the frames a window has painted.
class FrameCounter : public QObject {
public:
    explicit FrameCounter(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    int frames = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++frames;
        return false;
    }

private:
    QWidget* window_;
};

// Lets the compositor answer whatever the window last told it: the window draws `count` frames,
// each after the compositor has shown the one before (Qt waits for its word between frames), so
// a size the compositor gives the window in the meantime has arrived.
void LetCompositorAnswer(QWidget* window, int count = 10) {
    FrameCounter counter(window);
    for (int frame = 1; frame <= count; ++frame) {
        window->update();
        QTRY_VERIFY_WITH_TIMEOUT(counter.frames >= frame, 10000);
    }
}

QSize BmpSize(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return {};
    return {qFromLittleEndian<qint32>(bytes.constData() + 18),
            qFromLittleEndian<qint32>(bytes.constData() + 22)};
}

// Presses "Сохранить результат" of a screen in its result view and gives the picture's size.
QSize SaveAndMeasure(Screen* screen) {
    const QString file = ResultFileOf(screen);
    QFile::remove(file);
    Control<QPushButton>(screen, screen->objectName() == QLatin1String("TForm5")
                                     ? QStringLiteral("BitBtn2")
                                     : QStringLiteral("BitBtn1"))
        ->click();
    return BmpSize(file);
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void noticeStandsOverItsScreen();
    void resultPictures_data();
    void resultPictures();

private:
    std::unique_ptr<ScreenSet> set_;
};

void TestWayland::initTestCase() {
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             "run by in_compositor.sh, as a native Wayland client");
    set_ = std::make_unique<ScreenSet>();
    set_->makeAll();
    set_->mainMenu()->show();
    QVERIFY(QTest::qWaitForWindowExposed(set_->mainMenu()));
}

void TestWayland::cleanupTestCase() {
    set_.reset();
}

// The notice belongs to the questionnaire it is shown over, not to the main screen hidden
// meanwhile: a tiling compositor floats it at its own size over that screen.
void TestWayland::noticeStandsOverItsScreen() {
    RatingScreen* screen = set_->screenAs<RatingScreen>(kSpheresOfWork);
    RefusalNotice* notice = set_->refusal();
    struct Seen {
        bool shown = false;
        QWindow* parent = nullptr;
        QSize size;
        bool listed = false;
        SwayWindow placed;
        SwayWindow below;
    } seen;

    set_->mainMenu()->hide();
    AnswerNextModalChecked(
        [&](QWidget* questionnaire) {
            QVERIFY(QTest::qWaitForWindowExposed(questionnaire));
            AnswerNextModal(
                [&](QWidget* shown) {
                    seen.shown = shown == notice && QTest::qWaitForWindowExposed(notice);
                    seen.parent = notice->windowHandle()->transientParent();
                    seen.size = notice->size();
                    if (Compositor() == QLatin1String("sway")) {
                        const QString title = notice->windowTitle();
                        seen.listed =
                            QTest::qWaitFor([&] { return SwayWindows().contains(title); }, 10000);
                        const auto windows = SwayWindows();
                        seen.placed = windows.value(title);
                        seen.below = windows.value(screen->windowTitle());
                    }
                    QTest::keyClick(notice, Qt::Key_Return);
                },
                questionnaire);
            // Nothing rated: the first page's button shows the notice.
            Control<QPushButton>(questionnaire, QStringLiteral("Button2"))->click();
            screen->reject();
        },
        set_->mainMenu());
    screen->showModally();

    QVERIFY2(seen.shown, "the notice came up over the questionnaire");
    QCOMPARE(seen.parent, screen->windowHandle());
    QCOMPARE(seen.size, QSize(329, 156));
    QVERIFY(!notice->isVisible());
    if (Compositor() == QLatin1String("sway")) {
        QVERIFY2(seen.listed, "sway lists the notice");
        QVERIFY2(seen.placed.floating, "the notice floats instead of taking a tile");
        QCOMPARE(seen.placed.surface.size(), QSize(329, 156));
        QVERIFY(seen.below.floating);
        QVERIFY2(seen.below.surface.contains(seen.placed.surface),
                 "the notice stands over its questionnaire");
    }
    QVERIFY(set_->mainMenu()->isVisible());
}

void TestWayland::resultPictures_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");
    // Each client area as its result step leaves it: the same size as before, the fixed height
    // of the short questionnaires, the largest height of the independence one, the larger window
    // of «Сейчас и потом».
    QTest::newRow("сферы труда") << "TForm3" << QSize(1111, 986);
    QTest::newRow("средства труда") << "TForm4" << QSize(1111, 532);
    QTest::newRow("уровни образования") << "TForm6" << QSize(1111, 532);
    QTest::newRow("самостоятельность в труде") << "TForm8" << QSize(1111, 582);
    QTest::newRow("Сейчас и потом") << "TForm5" << QSize(1214, 982);
}

// The picture is the client area as the result step sized it: pressed straight after the step,
// and again on the reopened screen once the compositor has answered the window's new size.
void TestWayland::resultPictures() {
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    InTemporaryFolder here;
    auto* shown = set_->mainMenu()->findChild<Screen*>(screen, Qt::FindDirectChildrenOnly);
    QVERIFY(shown);
    set_->mainMenu()->hide();
    shown->centreOnScreen();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    if (auto* deeds = qobject_cast<DeedsScreen*>(shown)) {
        while (!deeds->sheet().finished()) {
            const DeedPair pair = *deeds->sheet().PairOnShow();
            const int deed = deeds->sheet().ChoiceCount() % 3 ? pair.now : pair.later;
            Control<DeedCard>(deeds, QStringLiteral("Panel%1").arg(CardNumber(deed)))->click();
        }
    } else {
        CompleteRatingPages(static_cast<RatingScreen*>(shown));
    }
    const QSize client = shown->client()->size();
    QCOMPARE(client, size);
    QCOMPARE(SaveAndMeasure(shown), size);
    QVERIFY(!shown->isVisible());

    shown->centreOnScreen();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    LetCompositorAnswer(shown);
    QCOMPARE(shown->client()->size(), size);
    QCOMPARE(SaveAndMeasure(shown), size);
    set_->mainMenu()->show();
}

VORTALIS_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
