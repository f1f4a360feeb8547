// A classroom day with the real program under a window manager: one pupil by the keyboard, the
// next by the mouse, «Новый участник…» between them. The second pupil finds every questionnaire
// unanswered, each pupil's label shows on the main screen without covering anything, the main menu
// shows how far each questionnaire has come, and their pictures and summaries stand side by side
// under names that carry their labels; each summary's PDF reads back with its pupil's label.
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/DeedModel.h"
#include "core/Participant.h"
#include "core/Questionnaires.h"
#include "tests/e2e/Desktop.h"

namespace {

const QString kMainTitle = QStringLiteral("^Ворталис$");
const QString kDialogTitle = QStringLiteral("^Новый участник$");
const QString kDeedsTitle = QStringLiteral("^Опросник-шутка \"Сейчас и потом\"$");
const QString kDeedsResultTitle = QStringLiteral("^Результаты опросник-шутка «Сейчас и потом»$");
const QString kSummaryTitle = QStringLiteral("^Сводка результатов$");
constexpr int kWaitMs = 30000;
constexpr QSize kMainClient{1186, 831};

QString FileOf(const QString& label, std::string_view name = kNowAndLater.resultFile) {
    return QString::fromStdString(LabelledFileName(name, label.toStdString()));
}

// The text of a PDF file, one blank between words.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The pixels darker than the pale background: text, lines, frames.
int DarkPixels(const QImage& picture, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 110 ? 1 : 0;
    return dark;
}

} // namespace

class TestClassroom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoPupilsOneAfterTheOther();

private:
    DesktopWindow waitFor(const QString& title);
    void waitUntilGone(const QString& title);
    // The main screen's client area (below the menu bar) on the screen.
    QRect mainClient();
    void serveNext(const QString& label);
    // Ctrl+P on the main menu, then «Сохранить PDF и CSV» and Escape, by the keyboard.
    void saveSummary();

    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> program_;
};

void TestClassroom::initTestCase() {
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->start(QStringLiteral("metacity"), {QStringLiteral("--sm-disable")});
    QVERIFY(windowManager_->waitForStarted());
    // metacity has taken the display once it names itself on the root window.
    const auto named = [] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
        xprop.waitForFinished(5000);
        return xprop.readAllStandardOutput().contains("window id");
    };
    QTRY_VERIFY_WITH_TIMEOUT(named(), 10000);
    // A Russian keyboard beside the English one, as in a Russian classroom: Cyrillic letters then
    // have keys of their own.
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {"-layout", "us,ru"}), 0);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    program_ = std::make_unique<QProcess>();
    program_->setWorkingDirectory(dir_->path());
    program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_->start(QStringLiteral(VORTALIS_PROGRAM), {});
    QVERIFY(program_->waitForStarted());
}

void TestClassroom::cleanupTestCase() {
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(5000);
    }
    if (windowManager_) {
        windowManager_->terminate();
        windowManager_->waitForFinished(5000);
    }
}

DesktopWindow TestClassroom::waitFor(const QString& title) {
    DesktopWindow found;
    const auto appeared = [&] {
        const QList<DesktopWindow> windows = VisibleWindows(title);
        if (windows.isEmpty())
            return false;
        found = windows.first();
        return true;
    };
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(program_->state() != QProcess::Running || appeared(), kWaitMs);
    }();
    if (found.id.isEmpty())
        QTest::qFail(qPrintable(title + QStringLiteral(" never came")), __FILE__, __LINE__);
    return found;
}

void TestClassroom::waitUntilGone(const QString& title) {
    QTRY_VERIFY_WITH_TIMEOUT(VisibleWindows(title).isEmpty(), kWaitMs);
}

QRect TestClassroom::mainClient() {
    const DesktopWindow main = waitFor(kMainTitle);
    // The menu bar is above the client area, which is the window's lower part.
    return QRect(main.geometry.bottomLeft() - QPoint(0, kMainClient.height() - 1), kMainClient);
}

// «Новый участник…» from the keyboard: Ctrl+N, the label typed, Enter.
void TestClassroom::serveNext(const QString& label) {
    Xdotool({"key", "ctrl+n"});
    waitFor(kDialogTitle);
    if (!label.isEmpty())
        TypeText(label);
    Xdotool({"key", "Return"});
    waitUntilGone(kDialogTitle);
}

void TestClassroom::saveSummary() {
    Xdotool({"key", "ctrl+p"});
    waitFor(kSummaryTitle);
    // The keyboard starts on «Печать…»; the next button saves.
    Xdotool({"key", "--delay", "150", "Tab", "space"});
    QTest::qWait(500);
    Xdotool({"key", "Escape"});
    waitUntilGone(kSummaryTitle);
}

void TestClassroom::twoPupilsOneAfterTheOther() {
    // Places in the main screen's client area: where a label shows, and what is around it (the
    // texts, not the buttons beside them, which show where the keyboard is).
    const QRect labelPlace(17, 100, 1152, 26);
    const QRect helpLine(349, 160, 770, 30);
    const QRect entries(17, 269, 765, 480);
    // The first entry's state, under its "Начать".
    const QRect firstState(787, 269 + 48 + 1, 112, 20);
    // The main screen as it is on the screen now (a window manager may place it anew each time
    // it comes back), read back from the screen's pixels.
    const auto mainPicture = [this] {
        const QRect client = mainClient();
        QTest::qWait(300); // painted
        return ScreenPicture().copy(client);
    };
    const QImage before = mainPicture();
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(DarkPixels(before, labelPlace), 0);
    QVERIFY2(DarkPixels(before, firstState) > 20, "no state under the first «Начать»");

    // The first pupil, by the keyboard.
    serveNext(QStringLiteral("Аня К."));
    const QImage first = mainPicture();
    QVERIFY2(DarkPixels(first, labelPlace) > 200, "the label does not show");
    // Shown without moving or covering anything of the main screen.
    QCOMPARE(first.copy(helpLine), before.copy(helpLine));
    QCOMPARE(first.copy(entries), before.copy(entries));

    // The pupil copies the main menu's note: Tab from the first "Начать" past the five others.
    Xdotool({"key", "--delay", "80", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "ctrl+a", "ctrl+c"});
    QTRY_VERIFY_WITH_TIMEOUT(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Данные методики")),
        kWaitMs);
    Xdotool({"key", "--delay", "80", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab",
             "shift+Tab", "shift+Tab"});
    Xdotool({"key", "space"}); // the first "Начать": «Сейчас и потом»
    waitFor(kDeedsTitle);
    QStringList keys{"key", "--delay", "30", "Tab"}; // from the instruction to the left card
    for (int pair = 0; pair < kDeedPairCount; ++pair)
        keys << QStringLiteral("space");
    Xdotool(keys);
    waitFor(kDeedsResultTitle);
    Xdotool({"key", "Return"}); // "Сохранить результат"
    waitUntilGone(kDeedsResultTitle);
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(QDir(dir_->path()).filePath(FileOf("Аня К."))),
                              qPrintable(QDir(dir_->path()).entryList(QDir::Files).join(", ")),
                              kWaitMs);
    // Back on the main menu, the first questionnaire reads as finished.
    const QImage done = mainPicture();
    QVERIFY(done.copy(firstState) != before.copy(firstState));
    saveSummary();
    const QString firstSummary =
        QDir(dir_->path()).filePath(FileOf("Аня К.", "Сводка результатов.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(firstSummary), kWaitMs);
    QVERIFY(PdfText(firstSummary).contains(QStringLiteral("Участник: Аня К.")));
    QVERIFY(
        PdfText(firstSummary).contains(QStringLiteral("Опросник-шутка «Сейчас и потом» завершён")));

    // The next pupil, by the mouse: the menu, then the questionnaire's cards.
    QRect main = mainClient();
    ClickAt(main.topLeft() + QPoint(20, -12)); // "Меню" on the menu bar
    QTest::qWait(300);
    ClickAt(main.topLeft() + QPoint(60, 12)); // its first entry, «Новый участник…»
    waitFor(kDialogTitle);
    TypeText(QStringLiteral("Боря 9/Б"));
    Xdotool({"key", "Return"});
    waitUntilGone(kDialogTitle);
    // What the pupil before copied is no longer there to paste.
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().isEmpty(), kWaitMs);
    const QImage second = mainPicture();
    QVERIFY(DarkPixels(second, labelPlace) > 200);
    QVERIFY(second.copy(labelPlace) != first.copy(labelPlace));
    QCOMPARE(second.copy(entries), before.copy(entries));
    // Every questionnaire not started again, as at start-up.
    QCOMPARE(second.copy(firstState), before.copy(firstState));

    main = mainClient();
    ClickAt(main.topLeft() + QPoint(787 + 47, 269 + 24)); // "Начать" of «Сейчас и потом»
    // Not the first pupil's result: the first pair again.
    const DesktopWindow deeds = waitFor(kDeedsTitle);
    QVERIFY(VisibleWindows(kDeedsResultTitle).isEmpty());
    const QPoint left = deeds.geometry.topLeft() + QPoint(104 + 116, 472 + 53);
    const QPoint right = deeds.geometry.topLeft() + QPoint(478 + 116, 472 + 53);
    for (int pair = 0; pair < kDeedPairCount; ++pair) {
        ClickAt(pair % 2 ? right : left);
        QTest::qWait(60);
    }
    const DesktopWindow result = waitFor(kDeedsResultTitle);
    ClickAt(result.geometry.topLeft() + QPoint(341 + 93, 896 + 17)); // "Сохранить результат"
    waitUntilGone(kDeedsResultTitle);

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QDir(dir_->path()).filePath(FileOf("Боря 9/Б"))),
                             kWaitMs);
    mainClient();
    saveSummary();
    const QString secondSummary =
        QDir(dir_->path()).filePath(FileOf("Боря 9/Б", "Сводка результатов.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(secondSummary), kWaitMs);
    const QString text = PdfText(secondSummary);
    QVERIFY(text.contains(QStringLiteral("Участник: Боря 9/Б")));
    QVERIFY(!text.contains(QStringLiteral("Аня")));
    QStringList files = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QStringList expected{FileOf("Аня К."), FileOf("Боря 9/Б")};
    for (const QString& label : {QStringLiteral("Аня К."), QStringLiteral("Боря 9/Б")})
        for (const char* name : {"Сводка результатов.pdf", "Сводка результатов.csv"})
            expected << FileOf(label, name);
    expected.sort();
    QCOMPARE(files, expected);

    mainClient();
    Xdotool({"key", "--delay", "100", "alt", "Down", "Up", "Return"}); // "Выход"
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitCode(), 0);
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
