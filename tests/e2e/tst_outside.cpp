// The real program attacked from outside: pastes of nothing, a file-size limit, signals and
// SIGKILL in the middle of a save, and no display to show it on.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/Application.h"
#include "tests/screens/TestFiles.h"

namespace {

const QString kMainTitle = QStringLiteral("^Ворталис$");
const QString kDeedsTitle = QStringLiteral("^Опросник-шутка \"Сейчас и потом\"$");
const QString kDeedsResultTitle = QStringLiteral("^Результаты опросник-шутка «Сейчас и потом»$");
const QString kDeedsFile = QStringLiteral("Результаты Опросник-шутка «Сейчас и потом».bmp");
const QByteArray kEarlier("the earlier picture");
constexpr int kWaitMs = 30000;

QString Xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct Window {
    QString id;
    QRect geometry;
};

// The visible windows of that title, with their places on the screen.
QList<Window> Windows(const QString& title) {
    QList<Window> windows;
    const QString ids = Xdotool({"search", "--onlyvisible", "--name", title});
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QMap<QString, int> v;
        const QString shell = Xdotool({"getwindowgeometry", "--shell", id});
        for (const QString& line : shell.split(QLatin1Char('\n')))
            v[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
        windows.append({id, QRect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"])});
    }
    return windows;
}

// Whether the file system of the folder has unnamed files (O_TMPFILE).
bool HasUnnamedFiles(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

enum class Writer { Unnamed, Named };

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestOutside : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pastesOfNothingOnTheMainScreen();
    void closedStandardStreams();
    void saveOverTheFileSizeLimit();
    void signalsDuringASave_data();
    void signalsDuringASave();
    void endsWhenHeldInASave();
    void addressSpaceLimits_data();
    void addressSpaceLimits();
    void noDisplay_data();
    void noDisplay();
    void whichDisplaysCount_data();
    void whichDisplaysCount();

private:
    void start(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               const std::function<void()>& inChild = {});
    void waitForWindow(const QString& title, const std::function<bool(const Window&)>& which,
                       Window* found = nullptr);
    void openDeedsAndAnswer();
    void leaveByTheMenu();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> program_;
    std::unique_ptr<DisplayCheck> display_;
};

// This process stays a client of the X server: one whose last client leaves resets itself, and
// would turn away a program that starts at that moment.
void TestOutside::initTestCase() {
    display_ = std::make_unique<DisplayCheck>();
    QVERIFY(display_->reachable());
}

void TestOutside::cleanupTestCase() {
    display_.reset();
}

void TestOutside::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    Xdotool({"mousemove", "960", "600"}); // keys go to the window under the pointer
}

void TestOutside::cleanup() {
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(5000);
    }
    program_.reset();
    dir_.reset();
}

void TestOutside::start(const QProcessEnvironment& env, const std::function<void()>& inChild) {
    program_ = std::make_unique<QProcess>();
    program_->setWorkingDirectory(dir_->path());
    program_->setProcessEnvironment(env);
    if (inChild)
        program_->setChildProcessModifier(inChild);
    program_->start(QStringLiteral(VORTALIS_PROGRAM), {});
    QVERIFY(program_->waitForStarted());
}

// Waits for a visible window of that title for which `which` holds, while the program runs.
void TestOutside::waitForWindow(const QString& title,
                                const std::function<bool(const Window&)>& which, Window* found) {
    Window seen;
    const auto appeared = [&] {
        for (const Window& w : Windows(title)) {
            if (which(w)) {
                seen = w;
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(program_->state() != QProcess::Running || appeared(), kWaitMs);
    QVERIFY2(!seen.id.isEmpty(),
             qPrintable(QStringLiteral("%1 never came; program %2, exit %3: %4")
                            .arg(title)
                            .arg(program_->state() == QProcess::Running ? "running" : "ended")
                            .arg(program_->exitCode())
                            .arg(QString::fromLocal8Bit(program_->readAllStandardError()))));
    if (found)
        *found = seen;
}

// From the main menu into «Сейчас и потом», through its thirty pairs to the result view, and
// Enter on "Сохранить результат".
void TestOutside::openDeedsAndAnswer() {
    const auto any = [](const Window&) { return true; };
    Window main;
    waitForWindow(kMainTitle, any, &main);
    if (QTest::currentTestFailed())
        return;
    // The main screen takes the keyboard once it is shown, with the focus on "Для справки".
    QTRY_COMPARE_WITH_TIMEOUT(Xdotool({"getwindowfocus"}), main.id, kWaitMs);
    Xdotool({"key", "--delay", "50", "Tab", "space"}); // the first "Начать"
    waitForWindow(kDeedsTitle, any);
    if (QTest::currentTestFailed())
        return;
    QStringList keys{"key", "--delay", "30", "Tab"}; // from the instruction to the left card
    for (int pair = 0; pair < 30; ++pair)
        keys << QStringLiteral("space");
    Xdotool(keys);
    waitForWindow(kDeedsResultTitle, any); // the result step has run
    if (QTest::currentTestFailed())
        return;
    Xdotool({"key", "Return"});
}

// "Меню" → "Выход" from the keyboard, once the main screen is back.
void TestOutside::leaveByTheMenu() {
    waitForWindow(kMainTitle, [](const Window& w) { return w.geometry.width() == 1186; });
    if (QTest::currentTestFailed())
        return;
    Xdotool({"key", "--delay", "100", "alt", "Down", "Up", "Return"});
}

// A middle click on the note (the primary selection has no owner under a bare X server), then
// Ctrl+V and Shift+Insert with an empty clipboard: the program goes on and ends only by "Выход".
void TestOutside::pastesOfNothingOnTheMainScreen() {
    start();
    Window main;
    waitForWindow(
        kMainTitle, [](const Window& w) { return w.geometry.width() == 1186; }, &main);
    if (QTest::currentTestFailed())
        return;
    // The note's client area starts at (904, 268) below the menu bar.
    const QPoint note =
        main.geometry.bottomLeft() + QPoint(1, 1) - QPoint(0, 831) + QPoint(904 + 137, 268 + 240);
    Xdotool({"mousemove", QString::number(note.x()), QString::number(note.y())});
    Xdotool({"click", "2"});
    Xdotool({"click", "1"});
    Xdotool({"key", "--delay", "50", "ctrl+v", "shift+Insert"});
    Xdotool({"mousemove", "960", "600"});
    leaveByTheMenu();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
}

// Started with standard input, output and error closed, the program keeps those numbers on
// /dev/null, so that neither its X connection nor any other file takes them, saves, and ends as
// usual.
void TestOutside::closedStandardStreams() {
    start(QProcessEnvironment::systemEnvironment(), [] {
        for (int fd = 0; fd <= 2; ++fd)
            ::close(fd);
    });
    waitForWindow(kMainTitle, [](const Window&) { return true; });
    if (QTest::currentTestFailed())
        return;
    const QString fds = QStringLiteral("/proc/%1/fd/").arg(program_->processId());
    for (int fd = 0; fd <= 2; ++fd)
        QCOMPARE(QFile::symLinkTarget(fds + QString::number(fd)), QStringLiteral("/dev/null"));
    openDeedsAndAnswer();
    if (QTest::currentTestFailed())
        return;
    leaveByTheMenu();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
    QVERIFY(ReadAll(dir_->filePath(kDeedsFile)).startsWith("BM"));
}

// Under `ulimit -f` below the picture's size the write fails: the error box comes up, the earlier
// picture stays whole, no temporary file is left, and the program goes on.
void TestOutside::saveOverTheFileSizeLimit() {
    const QString target = dir_->filePath(kDeedsFile);
    QVERIFY(WriteText(target, kEarlier));
    start(QProcessEnvironment::systemEnvironment(), [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    openDeedsAndAnswer();
    if (QTest::currentTestFailed())
        return;
    // The error box: a small window of the program's title while the main screen is hidden.
    Window box;
    waitForWindow(
        kMainTitle, [](const Window& w) { return w.geometry.width() < 800; }, &box);
    if (QTest::currentTestFailed())
        return;
    Xdotool({"windowfocus", "--sync", box.id});
    Xdotool({"key", "Return"});
    leaveByTheMenu();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
    QCOMPARE(Entries(dir_->path()), QStringList{kDeedsFile});
    QCOMPARE(ReadAll(target), kEarlier);
}

void TestOutside::signalsDuringASave_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<Writer>("writer");
    const struct {
        const char* name;
        int number;
    } signals_[] = {{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}, {"KILL", SIGKILL}};
    for (const auto& s : signals_) {
        QTest::addRow("%s, unnamed file", s.name) << s.number << Writer::Unnamed;
        QTest::addRow("%s, named temporary file", s.name) << s.number << Writer::Named;
    }
}

// The program is held inside the save, with the whole picture written but not yet on disk, and
// gets the signal there. TERM, HUP and INT: the save is finished and the program ends as on
// "Выход". KILL: the earlier picture stays whole; with unnamed files nothing else is left.
void TestOutside::signalsDuringASave() {
    QFETCH(int, signal);
    QFETCH(Writer, writer);
    if (writer == Writer::Unnamed && !HasUnnamedFiles(dir_->path()))
        QSKIP("the temporary folder's file system has no unnamed files");
    const QString target = dir_->filePath(kDeedsFile);
    QVERIFY(WriteText(target, kEarlier));
    QTemporaryDir elsewhere;
    const QString mark = elsewhere.filePath(QStringLiteral("in the save"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VORTALIS_SAVE_GATE));
    env.insert(QStringLiteral("VORTALIS_GATE_FOLDER"), QFileInfo(dir_->path()).canonicalFilePath());
    env.insert(QStringLiteral("VORTALIS_GATE_MARK"), mark);
    if (writer == Writer::Named)
        env.insert(QStringLiteral("VORTALIS_GATE_NO_TMPFILE"), QStringLiteral("1"));
    // The gate loads before the sanitizers' runtime in the sanitized build.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    start(env);
    openDeedsAndAnswer();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(program_->state() != QProcess::Running || QFileInfo::exists(mark),
                             kWaitMs);
    QVERIFY(QFileInfo::exists(mark));

    // Mid-save the folder shows the earlier picture, and the temporary file if it has a name.
    const QStringList during = Entries(dir_->path());
    if (writer == Writer::Unnamed) {
        QCOMPARE(during, QStringList{kDeedsFile});
    } else {
        QCOMPARE(during.size(), 2);
        QVERIFY(during.contains(kDeedsFile));
    }
    QCOMPARE(ReadAll(target), kEarlier);

    QCOMPARE(::kill(static_cast<pid_t>(program_->processId()), signal), 0);
    QVERIFY(QFile::remove(mark));
    QVERIFY(program_->waitForFinished(kWaitMs));

    if (signal == SIGKILL) {
        QCOMPARE(program_->exitStatus(), QProcess::CrashExit);
        QCOMPARE(ReadAll(target), kEarlier);
        if (writer == Writer::Unnamed)
            QCOMPARE(Entries(dir_->path()), QStringList{kDeedsFile});
        return;
    }
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
    QCOMPARE(Entries(dir_->path()), QStringList{kDeedsFile});
    const QByteArray picture = ReadAll(target);
    QVERIFY(picture.startsWith("BM"));
    QCOMPARE(qFromLittleEndian<quint32>(picture.constData() + 2), quint32(picture.size()));
}

// Held inside the save by a disk that does not answer, the program still ends on SIGTERM, as the
// signal ends any program, once its event loop has not answered in time: the earlier picture
// stays whole and, with unnamed files, nothing else is left.
void TestOutside::endsWhenHeldInASave() {
    if (!HasUnnamedFiles(dir_->path()))
        QSKIP("the temporary folder's file system has no unnamed files");
    const QString target = dir_->filePath(kDeedsFile);
    QVERIFY(WriteText(target, kEarlier));
    QTemporaryDir elsewhere;
    const QString mark = elsewhere.filePath(QStringLiteral("in the save"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VORTALIS_SAVE_GATE));
    env.insert(QStringLiteral("VORTALIS_GATE_FOLDER"), QFileInfo(dir_->path()).canonicalFilePath());
    env.insert(QStringLiteral("VORTALIS_GATE_MARK"), mark);
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    start(env);
    openDeedsAndAnswer();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(program_->state() != QProcess::Running || QFileInfo::exists(mark),
                             kWaitMs);
    QVERIFY(QFileInfo::exists(mark));

    QCOMPARE(::kill(static_cast<pid_t>(program_->processId()), SIGTERM), 0);
    // The disk stays silent: the mark is left where it is.
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitStatus(), QProcess::CrashExit);
    QCOMPARE(program_->exitCode(), SIGTERM);
    QVERIFY(QFile::remove(mark));
    QCOMPARE(Entries(dir_->path()), QStringList{kDeedsFile});
    QCOMPARE(ReadAll(target), kEarlier);
}

void TestOutside::addressSpaceLimits_data() {
    QTest::addColumn<qulonglong>("kib");
    QTest::addColumn<bool>("works");
    QTest::newRow("250 MB") << qulonglong(250000) << true;
    QTest::newRow("the least the program works in") << qulonglong(kLeastAddressSpaceKiB) << true;
    QTest::newRow("just below it") << qulonglong(kLeastAddressSpaceKiB - 1) << false;
    QTest::newRow("100 MB") << qulonglong(100000) << false;
}

// Under `ulimit -v` the program either paints and works (a questionnaire answered and saved) and
// ends on SIGTERM, or ends at once with one line in Russian and English and status 1.
void TestOutside::addressSpaceLimits() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves far more address space than any of these limits");
#endif
    QFETCH(qulonglong, kib);
    QFETCH(bool, works);
    start(QProcessEnvironment::systemEnvironment(), [kib] {
        const rlimit limit{kib * 1024, kib * 1024};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    if (!works) {
        QVERIFY(program_->waitForFinished(kWaitMs));
        QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program_->exitCode(), 1);
        const QByteArray said = program_->readAllStandardError();
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.contains("ulimit -v") && said.contains(QByteArray::number(kib)),
                 said.constData());
        QCOMPARE(Entries(dir_->path()), QStringList());
        return;
    }
    openDeedsAndAnswer();
    if (QTest::currentTestFailed())
        return;
    waitForWindow(kMainTitle, [](const Window& w) { return w.geometry.width() == 1186; });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(ReadAll(dir_->filePath(kDeedsFile)).startsWith("BM"));
    QCOMPARE(::kill(static_cast<pid_t>(program_->processId()), SIGTERM), 0);
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
    QVERIFY2(!program_->readAllStandardError().contains("Thread creation error"),
             "every painting thread started");
}

enum class Stream { Open, Closed };
Q_DECLARE_METATYPE(Stream)

void TestOutside::noDisplay_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<Stream>("standardError");
    QTest::newRow("no DISPLAY") << QString() << QString() << Stream::Open;
    QTest::newRow("DISPLAY names no server") << ":4711" << QString() << Stream::Open;
    QTest::newRow("a Wayland socket nobody listens on")
        << QString() << "wayland-stale" << Stream::Open;
    QTest::newRow("no DISPLAY, standard error closed") << QString() << QString() << Stream::Closed;
}

// One line in Russian and English and status 1, before Qt would abort.
void TestOutside::noDisplay() {
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(Stream, standardError);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORM", "XAUTHORITY"})
        env.remove(QLatin1String(name));
    QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty()) {
        // A socket file left by a compositor that is gone.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(runtime.filePath(wayland));
        std::copy(path.begin(), path.end(), address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    }
    start(env, standardError == Stream::Closed ? std::function<void()>([] { ::close(2); })
                                               : std::function<void()>());
    QVERIFY(program_->waitForFinished(kWaitMs));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 1);
    QCOMPARE(program_->readAllStandardOutput(), QByteArray());
    if (standardError == Stream::Open) {
        const QByteArray said = program_->readAllStandardError();
        QCOMPARE(said, QByteArray(kNoDisplayMessage));
        QCOMPARE(said.count('\n'), 1);
        QVERIFY(said.contains("нет дисплея"));
        QVERIFY(said.contains("no display"));
    }
}

void TestOutside::whichDisplaysCount_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("X11") << QString() << true << false << true;
    QTest::newRow("nothing") << QString() << false << false << false;
    QTest::newRow("Wayland session") << QString() << false << true << true;
    QTest::newRow("Wayland chosen") << "wayland" << false << true << true;
    QTest::newRow("Wayland chosen, X11 only") << "wayland" << true << false << false;
    QTest::newRow("X11 chosen, Wayland only") << "xcb" << false << true << false;
    QTest::newRow("X11 chosen with options") << "xcb:nograb" << true << false << true;
    QTest::newRow("a list, the first one missing") << "wayland;xcb" << true << false << true;
    QTest::newRow("offscreen") << "offscreen" << false << false << true;
}

// The decision itself, in this process: which display servers make the program start.
void TestOutside::whichDisplaysCount() {
    QFETCH(QString, platform);
    QFETCH(bool, x11);
    QFETCH(bool, compositor);
    QFETCH(bool, reachable);
    const char* names[] = {"DISPLAY",          "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                           "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"};
    QHash<QByteArray, QByteArray> saved;
    for (const char* name : names) {
        if (qEnvironmentVariableIsSet(name))
            saved.insert(name, qgetenv(name));
        qunsetenv(name);
    }
    const auto restore = qScopeGuard([&] {
        for (const char* name : names) {
            if (saved.contains(name))
                qputenv(name, saved.value(name));
            else
                qunsetenv(name);
        }
    });
    if (x11)
        qputenv("DISPLAY", saved.value("DISPLAY"));
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    int listening = -1;
    if (compositor) {
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(runtime.filePath(QStringLiteral("wayland-1")));
        std::copy(path.begin(), path.end(), address.sun_path);
        QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::listen(listening, 4), 0);
        qputenv("WAYLAND_DISPLAY", "wayland-1");
        qputenv("XDG_SESSION_TYPE", "wayland");
    }
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toUtf8());
    QCOMPARE(DisplayCheck().reachable(), reachable);
    if (listening >= 0)
        ::close(listening);
}

QTEST_GUILESS_MAIN(TestOutside)
#include "tst_outside.moc"
