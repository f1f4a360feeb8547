// The result picture of a client area, through the spheres-of-work screen: the BMP file and what
// it holds, its name, replacement, and every way the save can fail.
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ScreenTest.h"
#include "app/Application.h"
#include "output/JpegWriter.h"
#include "output/Snapshot.h"
#include "rating/SpheresOfWorkScreen.h"
#include "tests/screens/TestFiles.h"
#include "ui/MessageBox.h"
#include "ui/ResultGrid.h"

namespace {

// A bare name with no folder, so each use of it resolves against the process's current directory,
// which the tests move about.
const QString kFileName = QStringLiteral("Результат Опросник «Перекрёсток - сферы труда».bmp");
// What the error box said, if one came up.
struct Box {
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

// Reads the headers and pixels of a 24-bit bottom-up bitmap without Qt's own reader.
struct Bmp {
    QByteArray bytes;
    // None of the three readers checks its bounds: verifyPicture first makes sure that there are
    // more than 54 bytes, which covers all the header offsets read here. The Qt helpers take
    // unaligned addresses, so offsets such as 2 and 34 are fine.
    quint16 u16(int at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }
    quint32 u32(int at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    qint32 i32(int at) const { return qFromLittleEndian<qint32>(bytes.constData() + at); }
    int width() const { return i32(18); }
    int height() const { return i32(22); }
    // Rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gives (15 + 3)
    // & ~3 = 16; a width of 120 needs 360 and stays at 360.
    int stride() const { return (width() * 3 + 3) & ~3; }
    // Takes device pixels counted from the top left, while the file stores the bottom row first
    // and each pixel as blue, green, red. In a 120x80 picture the point (3,3) lies at 54 + 76 *
    // 360 + 9 = 27423. The point must lie inside the picture.
    QRgb pixel(QPoint p) const {
        const auto* b = reinterpret_cast<const uchar*>(bytes.constData()) + 54 +
                        (height() - 1 - p.y()) * stride() + 3 * p.x();
        return qRgb(b[2], b[1], b[0]);
    }
};

} // namespace

// The questionnaire is filled in once, in initTestCase, and its result view is shared by the
// tests. Around each test, init makes an empty temporary directory current and reopens the screen,
// and cleanup undoes whatever the test did to the process or the file system. A typical test grabs
// the screen, calls press(), then checks the closing and the file against the grab; the grab has
// to come first because saving closes the screen.
class TestSnapshot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientAreaPicture();
    void atDevicePixelRatioTwo();
    void replacesWhatStandsThere_data();
    void replacesWhatStandsThere();
    void enterSavesAndCloses();
    void failures_data();
    void failures();
    void folderTooLongToName();
    void sixFilesSideBySide();
    void jpegErrorIsReported();

private:
    void open();
    Box press();
    bool mountTmpfs(const QString& where, unsigned long flags, const char* options, QString* why);
    void verifyClosed();
    void verifyPicture(const QString& path, const QImage& shown);

    // The directory the program was started in; cleanup goes back to it so that no temporary
    // directory is still current when it is deleted.
    QString start_;
    std::unique_ptr<QWidget> main_;
    RatingScreen* screen_ = nullptr;
    std::unique_ptr<QTemporaryDir> dir_;
    // One entry for each mount that cleanup has to undo.
    QStringList mounts_;
    // A folder whose write permission a test took away. Cleanup restores it, as its contents could
    // not be deleted otherwise.
    QString unprotect_;
    // The limit in force before a test lowered it; empty while the limit is untouched.
    std::optional<rlimit> fileSizeLimit_;
};

// Brings the screen to its result view, which the later tests rely on. Failing here makes Qt Test
// skip them all.
void TestSnapshot::initTestCase() {
    start_ = QDir::currentPath();
    main_ = std::make_unique<QWidget>();
    screen_ = MakeSpheresOfWorkScreen(main_.get());
    screen_->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen_));
    // Every statement rated through its options, each page left through its button.
    const RatingQuestionnaire& q = screen_->sheet().questionnaire();
    for (int page = 1; page <= static_cast<int>(q.pages.size()); ++page) {
        const RatingPage& p = q.pages[static_cast<size_t>(page - 1)];
        for (int n = p.first; n < p.first + p.count; ++n) {
            auto* group = Control<QWidget>(screen_, QStringLiteral("RadioGroup%1").arg(n));
            QVERIFY(group);
            // A fixed but uneven set of answers: statements 1 to 6 get 1, 4, 3, 4, 1, 0, and the
            // pattern then repeats. The option is found by its text, not by its position in the
            // group.
            const QString option = QString::number(n * n % 6);
            for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
                if (radio->text() == option)
                    radio->click();
            }
        }
        // The buttons are numbered one ahead of the pages: page 1 is left through Button2.
        auto* next = Control<QPushButton>(screen_, QStringLiteral("Button%1").arg(page + 1));
        QVERIFY(next && next->isVisible());
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QVERIFY(screen_->sheet().resultShown());
    QVERIFY(Control<QPushButton>(screen_, QStringLiteral("BitBtn1"))->isVisible());
}

// A new directory for each test lets the tests compare its whole listing and so notice stray files
// as well as missing ones.
void TestSnapshot::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    open();
}

// Runs after failed and skipped tests too, so each step copes with nothing to undo. The order
// matters: the directory is left first, then unmounted and made writable again, and only then can
// dir_ delete it. MNT_DETACH lets the unmount go through even if something still holds the mount
// busy.
void TestSnapshot::cleanup() {
    QDir::setCurrent(start_);
    for (const QString& where : std::as_const(mounts_))
        ::umount2(QFile::encodeName(where).constData(), MNT_DETACH);
    mounts_.clear();
    if (!unprotect_.isEmpty())
        ::chmod(QFile::encodeName(unprotect_).constData(), 0700);
    unprotect_.clear();
    if (fileSizeLimit_)
        ::setrlimit(RLIMIT_FSIZE, &*fileSizeLimit_);
    fileSizeLimit_.reset();
    dir_.reset();
}

// The screen reopened from the main screen keeps its result view.
void TestSnapshot::open() {
    // Hidden here so that finding it visible in verifyClosed proves that closing the screen
    // brought it back.
    main_->hide();
    screen_->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen_));
}

// Presses "Сохранить результат" and answers the error box, if one comes up.
Box TestSnapshot::press() {
    // The answer is set up before the click, because a modal box would keep the click from
    // returning. Everything is copied out of the message before its button is pressed, as the box
    // need not outlive that.
    Box box;
    AnswerNextErrorBox([&box](QMessageBox& message) {
        box = Box{true, message.text(), message.windowTitle(), message.icon(),
                  message.parentWidget()};
        message.button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(Control<QPushButton>(screen_, QStringLiteral("BitBtn1")), Qt::LeftButton);
    // The answer refers to the local box, so it must not stay installed after this function
    // returns.
    AnswerNextErrorBox({}); // a save that succeeded leaves the answer unused
    return box;
}

// Closing looks the same after a failed save as after a good one, so the failure tests call this
// too. A failing check leaves only this helper; the calling test carries on, already marked as
// failed.
void TestSnapshot::verifyClosed() {
    QVERIFY(!screen_->isVisible());
    QCOMPARE(screen_->result(), kModalResultYes);
    QVERIFY(main_->isVisible());
}

// Returns false with the reason in why, which the callers turn into a skipped test. A remount goes
// through here as well and adds the folder to mounts_ a second time, so the caller has to take
// that entry out again.
bool TestSnapshot::mountTmpfs(const QString& where, unsigned long flags, const char* options,
                              QString* why) {
    if (::geteuid() != 0) {
        *why = QStringLiteral("mounting a file system needs root");
        return false;
    }
    if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", flags, options) != 0) {
        *why = QStringLiteral("tmpfs not mounted: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    mounts_ << where;
    return true;
}

// The file is the BMP of exactly the picture the screen showed.
void TestSnapshot::verifyPicture(const QString& path, const QImage& shown) {
    // The caller passes shown as Format_RGB32, grabbed before the save. The screen may be hidden
    // by now, but its grid still gives the positions used further down.
    const Bmp bmp{ReadAll(path)};
    QVERIFY(bmp.bytes.size() > 54);
    QCOMPARE(bmp.bytes.left(2), QByteArray("BM"));
    QCOMPARE(bmp.width(), shown.width());
    QCOMPARE(bmp.height(), shown.height());
    // For 120x80 this is 360 * 80 = 28800, making a file of 28854 bytes.
    const quint32 pixelBytes = static_cast<quint32>(bmp.stride() * bmp.height());
    struct Field {
        const char* name;
        quint32 value;
        quint32 expected;
    };
    const Field fields[] = {
        {"file size", bmp.u32(2), static_cast<quint32>(bmp.bytes.size())},
        {"reserved", bmp.u32(6), 0},
        {"pixel offset", bmp.u32(10), 54},
        {"header size", bmp.u32(14), 40},
        {"planes", bmp.u16(26), 1},
        {"bits per pixel", bmp.u16(28), 24},
        {"compression (BI_RGB)", bmp.u32(30), 0},
        {"image size", bmp.u32(34), pixelBytes},
    };
    // The field's name is the failure text, so the log tells which header entry is wrong.
    for (const Field& f : fields)
        QVERIFY2(f.value == f.expected, f.name);
    QCOMPARE(static_cast<quint32>(bmp.bytes.size()), 54 + pixelBytes);

    QImage decoded;
    QVERIFY(decoded.loadFromData(bmp.bytes, "BMP"));
    // Images of different formats do not compare equal, so the decoded one is brought to the
    // format of shown.
    QVERIFY(decoded.convertToFormat(QImage::Format_RGB32) == shown);

    // Read by hand too: a background pixel near the top and a cell of the result table.
    auto* grid = Control<ResultGrid>(screen_, QStringLiteral("StringGrid1"));
    const qreal ratio = screen_->devicePixelRatioF();
    // Cut to the viewport, so that the centre falls on a part of the cell that was really painted.
    const QRect score = grid->visualItemRect(grid->item(1, 1)) & grid->viewport()->rect();
    const QPoint cell = grid->viewport()->mapTo(screen_, score.center());
    for (QPoint p : {QPoint(3, 3), cell}) {
        // Widget positions are logical, picture positions are device pixels: at a ratio of 2,
        // (3,3) becomes (6,6).
        const QPoint device = p * ratio;
        QCOMPARE(bmp.pixel(device), shown.pixel(device));
    }
    // Without this, a picture of one flat colour could pass the comparisons above.
    QVERIFY(bmp.pixel(QPoint(3, 3)) != bmp.pixel(cell * ratio));
}

void TestSnapshot::clientAreaPicture() {
    const qreal ratio = screen_->devicePixelRatioF();
    // Confirms that a scale factor from the environment took effect; otherwise the scaled run
    // would quietly test a ratio of 1.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    const QImage shown = screen_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // As many pixels as the client area covers on the monitor.
    QCOMPARE(shown.size(), screen_->size() * ratio);

    const Box box = press();
    QVERIFY2(!box.shown, qPrintable(box.text));
    verifyClosed();
    // The listing must hold this one name, so a leftover temporary file fails the test.
    QCOMPARE(Entries(dir_->path()), QStringList{kFileName});
    verifyPicture(kFileName, shown);
}

// grab() gives a bigger picture above a ratio of 1: the file must follow it, not the logical size.
void TestSnapshot::atDevicePixelRatioTwo() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QSKIP("already running scaled");
    // Qt reads the scale factor when the application starts, so a second process is needed. It
    // runs this same program with clientAreaPicture as the only test, after its own initTestCase.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("clientAreaPicture")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    // A crash shows in the exit status, failed tests in the exit code. The merged output becomes
    // the failure text, so the child's own messages reach this log.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
}

enum class Standing { EarlierPicture, LinkToFile, DanglingLink };
Q_DECLARE_METATYPE(Standing)

void TestSnapshot::replacesWhatStandsThere_data() {
    QTest::addColumn<Standing>("standing");
    QTest::newRow("earlier, longer picture") << Standing::EarlierPicture;
    QTest::newRow("link to another file") << Standing::LinkToFile;
    QTest::newRow("link to nowhere") << Standing::DanglingLink;
}

// A second save replaces the file; a link at the name is replaced, never written through.
void TestSnapshot::replacesWhatStandsThere() {
    QFETCH(Standing, standing);
    // A second directory, so that anything written through a link shows up apart from the saved
    // file.
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("someone else's.bmp"));
    const QByteArray otherBytes("not a picture of ours");
    QVERIFY(WriteText(other, otherBytes));
    switch (standing) {
    case Standing::EarlierPicture: {
        // This save closes the screen, hence the open() before the one under test.
        QCOMPARE(press().shown, false);
        // Longer than the new one, so a save that did not truncate would leave a tail.
        QVERIFY(WriteText(kFileName, ReadAll(kFileName) + QByteArray(4096, 'x')));
        open();
        break;
    }
    case Standing::LinkToFile:
        QVERIFY(QFile::link(other, kFileName));
        break;
    case Standing::DanglingLink:
        // Writing through this link would create missing.bmp in the other directory, which the
        // last listing would reveal.
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("missing.bmp")), kFileName));
        break;
    }
    const QImage shown = screen_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Box box = press();
    QVERIFY2(!box.shown, qPrintable(box.text));
    verifyClosed();

    const QFileInfo saved(kFileName);
    // isFile() follows links, so it would also be true for a link to a file; the second condition
    // rules that out.
    QVERIFY(saved.isFile() && !saved.isSymLink());
    verifyPicture(kFileName, shown);
    QCOMPARE(Entries(dir_->path()), QStringList{kFileName});
    QCOMPARE(ReadAll(other), otherBytes);
    QCOMPARE(Entries(elsewhere.path()), QStringList{QFileInfo(other).fileName()});
}

void TestSnapshot::enterSavesAndCloses() {
    const QImage shown = screen_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Sent to the screen itself, not to the save button, so the screen has to act on the key.
    QTest::keyClick(screen_, Qt::Key_Return);
    verifyClosed();
    verifyPicture(kFileName, shown);
}

// The first three stop the file from being created, and the box names the path; the last two let
// writing begin and fail part way, with a shorter text that names no file.
enum class Failure { ReadOnlyDirectory, RemovedDirectory, DirectoryInPlace, FullDisk, SizeLimit };
Q_DECLARE_METATYPE(Failure)

void TestSnapshot::failures_data() {
    QTest::addColumn<Failure>("failure");
    QTest::newRow("read-only current directory") << Failure::ReadOnlyDirectory;
    QTest::newRow("current directory removed") << Failure::RemovedDirectory;
    QTest::newRow("a directory of that name") << Failure::DirectoryInPlace;
    QTest::newRow("disk full") << Failure::FullDisk;
    QTest::newRow("file-size limit (ulimit -f)") << Failure::SizeLimit;
}

// The error box says why, the earlier file stays whole, nothing else is left, the screen closes.
void TestSnapshot::failures() {
    QFETCH(Failure, failure);
    const QByteArray earlier("the earlier picture");
    QString folder = dir_->filePath(QStringLiteral("here"));
    QVERIFY(QDir().mkdir(folder));
    // The expected text holds this path, and the system reports the current directory with links
    // resolved, so a temporary path that runs through a link would not match.
    folder = QFileInfo(folder).canonicalFilePath();
    const QString path = folder + QLatin1Char('/') + kFileName;
    QString expected;
    QString why;
    switch (failure) {
    case Failure::ReadOnlyDirectory:
        // The mount is writable at first so that the earlier picture can be put there, and turns
        // read-only afterwards.
        if (::geteuid() == 0) {
            // Root writes through any permission bits, but not onto a read-only mount.
            if (!mountTmpfs(folder, 0, "size=1m", &why))
                QSKIP(qPrintable(why));
            QVERIFY(WriteText(path, earlier));
            if (!mountTmpfs(folder, MS_REMOUNT | MS_RDONLY, "size=1m", &why))
                QSKIP(qPrintable(why));
            mounts_.removeLast(); // the same mount, remounted
            expected =
                QStringLiteral("Cannot create file \"%1\". Read-only file system.").arg(path);
        } else {
            QVERIFY(WriteText(path, earlier));
            // Reading and entering stay allowed, creating does not. The earlier picture has to be
            // written before this.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
            unprotect_ = folder;
            expected = QStringLiteral("Cannot create file \"%1\". Permission denied.").arg(path);
        }
        break;
    case Failure::RemovedDirectory:
        expected =
            QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(path);
        break;
    case Failure::DirectoryInPlace:
        QVERIFY(QDir().mkdir(path));
        // A file inside makes the directory non-empty and lets the test see afterwards that its
        // contents survived.
        QVERIFY(WriteText(path + QStringLiteral("/inside"), earlier));
        expected = QStringLiteral("Cannot create file \"%1\". Is a directory.").arg(path);
        break;
    case Failure::FullDisk:
        if (!mountTmpfs(folder, 0, "size=64k", &why))
            QSKIP(qPrintable(why));
        QVERIFY(WriteText(path, earlier));
        expected = QStringLiteral("Stream write error.");
        break;
    case Failure::SizeLimit: {
        QVERIFY(WriteText(path, earlier));
        // As the program does at start-up: the write then fails instead of ending the process.
        IgnoreFileSizeSignal();
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        fileSizeLimit_ = limit;
        // Only the soft limit drops; with the hard one unchanged, cleanup may raise it again
        // without privileges. This case and the full disk need a picture of more than 65536 bytes:
        // 200x120 would do, with 600 * 120 = 72000 bytes of pixels.
        limit.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        expected = QStringLiteral("Stream write error.");
        break;
    }
    }
    QVERIFY(QDir::setCurrent(folder));
    // Removed only once it is current, which leaves the process standing in a folder that no
    // longer exists. The box must still give its former path.
    if (failure == Failure::RemovedDirectory)
        QVERIFY(QDir().rmdir(folder));

    const Box box = press();
    QVERIFY(box.shown);
    QCOMPARE(box.text, expected);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Ворталис"));
    QCOMPARE(box.parent, static_cast<QWidget*>(screen_)); // modal over the screen it reports on
    verifyClosed();

    QDir::setCurrent(start_);
    switch (failure) {
    case Failure::RemovedDirectory:
        // The save must not bring the folder back.
        QVERIFY(!QFileInfo::exists(folder));
        break;
    case Failure::DirectoryInPlace:
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(ReadAll(path + QStringLiteral("/inside")), earlier);
        QCOMPARE(Entries(folder), QStringList{kFileName});
        break;
    // The three cases with an earlier file in place. Its bytes must be intact even where writing
    // the new picture had already begun, and no partial file may lie beside it.
    default:
        QCOMPARE(ReadAll(path), earlier);
        QCOMPARE(Entries(folder), QStringList{kFileName});
        break;
    }
}

// A current directory whose path is longer than PATH_MAX: the save works there, and an error box
// names the file with a note that its folder could not be named, not as if it stood in none.
void TestSnapshot::folderTooLongToName() {
    // Below the usual limit of 255 bytes for one name, so only the whole path gets too long.
    const QByteArray level(200, 'd');
    QVERIFY(QDir::setCurrent(dir_->path()));
    int depth = 0;
    // Runs on every way out, including a failed check. The name may hold a file or a directory by
    // then, and the call that does not fit simply fails. The levels are removed one at a time
    // through short relative names, since the full path is too long to pass to the system.
    const auto climbOut = qScopeGuard([&] {
        ::rmdir(QFile::encodeName(kFileName).constData());
        ::unlink(QFile::encodeName(kFileName).constData());
        for (; depth > 0; --depth) {
            if (::chdir("..") != 0 || ::rmdir(level.constData()) != 0)
                break;
        }
        QDir::setCurrent(start_);
    });
    // With a PATH_MAX of 4096 and a starting path of 20 characters, 20 levels give 4040, still
    // within the limit, and the 21st gives 4241.
    for (qsizetype length = dir_->path().size(); length <= PATH_MAX; length += level.size() + 1) {
        QVERIFY(::mkdir(level.constData(), 0700) == 0 && ::chdir(level.constData()) == 0);
        ++depth;
    }
    char name[PATH_MAX];
    // Makes sure that the folder really cannot be named, by the system or by Qt, before anything
    // is concluded from the saves.
    QVERIFY(::getcwd(name, sizeof name) == nullptr);
    QVERIFY(QDir::currentPath().isEmpty());

    const QImage shown = screen_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Box box = press();
    QVERIFY2(!box.shown, qPrintable(box.text));
    verifyPicture(kFileName, shown);

    // A directory in place of the picture just saved forces the error box while the folder stays
    // unnameable.
    QVERIFY(QFile::remove(kFileName));
    QVERIFY(::mkdir(QFile::encodeName(kFileName).constData(), 0700) == 0);
    open();
    box = press();
    QVERIFY(box.shown);
    QCOMPARE(box.text,
             QStringLiteral("Cannot create file \"%1\" (its folder could not be named). Is a "
                            "directory.")
                 .arg(kFileName));
    verifyClosed();
    QVERIFY(QFileInfo(kFileName).isDir());
}

// The result views leave a file each, one per name, in the current directory: a BMP picture of
// the client area or a JPEG one of the whole screen, under the names the participants know.
void TestSnapshot::sixFilesSideBySide() {
    const struct {
        const Questionnaire* row;
        QString file;
    } names[] = {
        {&kHowAreYou, QStringLiteral("Результат Опросник-шутка «Как поживаешь».jpg")},
        {&kSpheresOfWork, QStringLiteral("Результат Опросник «Перекрёсток - сферы труда».bmp")},
        {&kMeansOfWork, QStringLiteral("Результат «Перекрёсток – средства труда».bmp")},
        {&kNowAndLater, QStringLiteral("Результаты Опросник-шутка «Сейчас и потом».bmp")},
        {&kLevelsOfEducation,
         QStringLiteral("Результат «Перекресток – уровни профессионального образования».bmp")},
        {&kIndependenceAtWork,
         QStringLiteral("Результат «Перекресток – уровни самостоятельности в труде».bmp")},
    };
    // Spelled out in full here, because the loop below takes its names from the same rows as the
    // program and would not notice a changed one.
    for (const auto& name : names)
        QCOMPARE(Text(name.row->resultFile), name.file);
    screen_->hide();
    QStringList expected;
    QString clientArea, wholeScreen;
    for (const Questionnaire* row : kQuestionnaires) {
        const QString file = Text(row->resultFile);
        // A plain window of known size replaces the real screen, so the pictures' sizes can be
        // worked out beforehand.
        QWidget standIn;
        standIn.resize(120, 80);
        standIn.show();
        QVERIFY(SaveSnapshot(&standIn, *row));
        const bool bmp = row->resultKind == SnapshotKind::ClientArea;
        // The opening bytes tell the formats apart: "BM" for a bitmap, FF D8 FF for a JPEG.
        QVERIFY2(ReadAll(file).startsWith(bmp ? "BM" : "\xFF\xD8\xFF"), qPrintable(file));
        (bmp ? clientArea : wholeScreen) = file;
        expected << file;
    }
    // Sorted to compare with the listing. Two rows sharing a name would put it in this list twice
    // but in the directory once, and so fail.
    expected.sort();
    QCOMPARE(Entries(dir_->path()), expected);
    // The client-area pictures are the window's size, the whole-screen one the screen's.
    const Bmp bmp{ReadAll(clientArea)};
    // Each variable holds the last file of its kind, so one client-area picture is measured. At a
    // ratio of 2 it must be 240x160.
    QCOMPARE(QSize(bmp.width(), bmp.height()), QSize(120, 80) * screen_->devicePixelRatioF());
    QScreen* primary = QGuiApplication::primaryScreen();
    QCOMPARE(QImage(wholeScreen).size(), primary->geometry().size() * primary->devicePixelRatio());
}

// libjpeg refuses a picture wider than 65500 pixels: the refusal comes back as a failure, the
// program goes on, nothing is written, and the encoder works again afterwards.
void TestSnapshot::jpegErrorIsReported() {
    // Only the width is over the limit; two rows keep the image at 560000 bytes.
    QImage wide(70000, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QByteArray out;
    QString reason;
    QVERIFY(!EncodeJpeg(wide, 100, &out, &reason));
    QVERIFY(out.isEmpty());
    QVERIFY(reason.contains(QStringLiteral("65500")));

    QString error;
    // Has to be set before the call. It also makes the warning compulsory: the test fails if the
    // message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^JPEG picture")));
    QVERIFY(!WriteJpeg(wide, QStringLiteral("wide.jpg"), &error));
    // The caller gets the same general text as for a failed write.
    QCOMPARE(error, QStringLiteral("Stream write error."));
    QCOMPARE(Entries(dir_->path()), QStringList());

    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    // Uses the same out and reason as the refused picture. The result must run from the JPEG start
    // marker to the end marker, which shows a complete stream.
    QVERIFY(EncodeJpeg(small, 100, &out, &reason));
    QVERIFY(out.startsWith("\xFF\xD8") && out.endsWith("\xFF\xD9"));
    screen_->hide();
}

VORTALIS_TEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
