// The two result pictures on a real (virtual) X screen, each against the least a program could
// do for the same file, in one run:
//   whole screen: read the root window + JPEG encode + fsync'd write + rename, against
//                 `cjpeg -quality 100 -baseline` of the same pixels read from a PPM file (a whole
//                 process: read, encode, write);
//   client area:  render + BMP write of SpheresOfWorkScreen's result, against QWidget::grab() of
//   the same
//                 window plus a raw write of its pixels.
// The pieces (read, encode, write) are timed on their own too, to show where the time goes, and
// Qt's own QScreen::grabWindow(0) beside the direct read.
//
//   xvfb-run -a -s "-screen 0 1920x1200x24" bench_snapshot [Google Benchmark flags]
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Drive.h"
#include "Report.h"
#include "app/Application.h"
#include "output/BmpWriter.h"
#include "output/JpegWriter.h"
#include "output/ScreenCapture.h"
#include "output/Snapshot.h"

extern char** environ;

using namespace drive;

namespace {

struct Stage {
    std::unique_ptr<ScreenSet> set;
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

Stage& TheStage() {
    static Stage* stage = [] {
        auto* s = new Stage;
        s->set = std::make_unique<ScreenSet>();
        Settle();
        ScreenSet& set = *s->set;
        set.screenAs<RatingScreen>(kSpheresOfWork)->centreOnScreen();
        Open(set, set.screenAs<RatingScreen>(kSpheresOfWork));
        FinishRating(set.screenAs<RatingScreen>(kSpheresOfWork));
        set.screenAs<RatingScreen>(kSpheresOfWork)->hide();
        set.screenAs<ValuePairsScreen>(kHowAreYou)->centreOnScreen();
        Open(set, set.screenAs<ValuePairsScreen>(kHowAreYou));
        PressPairsUpTo(set, kPairCount);
        set.screenAs<ValuePairsScreen>(kHowAreYou)->hide();
        Settle();
        return s;
    }();
    return *stage;
}

// Shows one result window alone on the screen, painted.
QWidget* Front(QWidget* screen) {
    ScreenSet& set = *TheStage().set;
    for (QWidget* other : {static_cast<QWidget*>(set.screenAs<ValuePairsScreen>(kHowAreYou)),
                           static_cast<QWidget*>(set.screenAs<RatingScreen>(kSpheresOfWork))})
        other->setVisible(other == screen);
    screen->raise();
    // Under Xvfb a window's first frame lands a little after show().
    for (int i = 0; i < 20; ++i) {
        Settle();
        QThread::msleep(10);
    }
    return screen;
}

template <class Body> void Timed(benchmark::State& state, Body body) {
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool ok = body();
        state.SetIterationTime(SecondsSince(start));
        if (!ok) {
            state.SkipWithError("failed");
            break;
        }
    }
}

bool RawWrite(const QString& path, const QImage& image, bool sync) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const char* next = reinterpret_cast<const char*>(image.constBits());
    qsizetype left = image.sizeInBytes();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written <= 0)
            break;
        next += written;
        left -= written;
    }
    if (sync)
        ::fsync(fd);
    return ::close(fd) == 0 && left == 0;
}

// --- whole screen ----------------------------------------------------------------------------

// The save as SaveSnapshot makes it (WriteJpeg is EncodeJpeg and WriteSnapshotFile), with the
// time of each of its three steps kept as a counter, in µs per save.
void WholeScreenSnapshot(benchmark::State& state) {
    QWidget* window = Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou));
    const QString path = TheStage().path("whole.jpg");
    double read = 0;
    double encode = 0;
    double write = 0;
    Timed(state, [&] {
        auto at = Clock::now();
        const QImage picture = GrabWholeScreen(window);
        read += SecondsSince(at);
        at = Clock::now();
        QByteArray file;
        QString error;
        const bool encoded = EncodeJpeg(picture, 100, &file, &error);
        encode += SecondsSince(at);
        at = Clock::now();
        const bool written = encoded && WriteSnapshotFile(path, file, &error);
        write += SecondsSince(at);
        return written;
    });
    const double each =
        1e6 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["read_us"] = read * each;
    state.counters["encode_us"] = encode * each;
    state.counters["write_us"] = write * each;
}

void WholeScreenGrab(benchmark::State& state) {
    QWidget* window = Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou));
    Timed(state, [&] { return GrabWholeScreen(window).width() == 1920; });
}

// What the save took before it read the root window itself.
void WholeScreenQtGrab(benchmark::State& state) {
    Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou));
    Timed(state, [&] {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().width() == 1920;
    });
}

void WholeScreenEncode(benchmark::State& state) {
    const QImage picture =
        GrabWholeScreen(Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou)));
    Timed(state, [&] {
        QByteArray file;
        QString error;
        return EncodeJpeg(picture, 100, &file, &error);
    });
}

void WholeScreenWrite(benchmark::State& state) {
    QByteArray file;
    QString error;
    EncodeJpeg(GrabWholeScreen(Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou))), 100,
               &file, &error);
    const QString path = TheStage().path("whole-write.jpg");
    Timed(state, [&] { return WriteSnapshotFile(path, file, &error); });
}

// The same pixels through libjpeg-turbo's own command-line encoder.
void Cjpeg(benchmark::State& state) {
    const QString ppm = TheStage().path("whole.ppm");
    if (!GrabWholeScreen(Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou)))
             .convertToFormat(QImage::Format_RGB888)
             .save(ppm, "PPM")) {
        state.SkipWithError("no PPM file");
        return;
    }
    const QByteArray input = QFile::encodeName(ppm);
    const QByteArray output = QFile::encodeName(TheStage().path("cjpeg.jpg"));
    char* argv[] = {const_cast<char*>("cjpeg"),
                    const_cast<char*>("-quality"),
                    const_cast<char*>("100"),
                    const_cast<char*>("-baseline"),
                    const_cast<char*>("-outfile"),
                    const_cast<char*>(output.constData()),
                    const_cast<char*>(input.constData()),
                    nullptr};
    for (auto _ : state) {
        QFile::remove(QFile::decodeName(output)); // a new file each time, like the others
        const auto start = Clock::now();
        pid_t child = 0;
        int status = 0;
        const bool ok = posix_spawnp(&child, "cjpeg", nullptr, nullptr, argv, environ) == 0 &&
                        waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
        state.SetIterationTime(SecondsSince(start));
        if (!ok) {
            state.SkipWithError("cjpeg failed");
            break;
        }
    }
}

// --- client area -----------------------------------------------------------------------------

void ClientAreaSnapshot(benchmark::State& state) {
    QWidget* window = Front(TheStage().set->screenAs<RatingScreen>(kSpheresOfWork));
    const QString path = TheStage().path("client.bmp");
    Timed(state, [&] {
        QString error;
        return WriteBmp(GrabClientArea(window), path, &error);
    });
}

void ClientAreaGrab(benchmark::State& state) {
    QWidget* window = Front(TheStage().set->screenAs<RatingScreen>(kSpheresOfWork));
    Timed(state, [&] { return !window->grab().isNull(); });
}

void ClientAreaEncode(benchmark::State& state) {
    const QImage picture =
        GrabClientArea(Front(TheStage().set->screenAs<RatingScreen>(kSpheresOfWork)));
    Timed(state, [&] { return !EncodeBmp(picture).isEmpty(); });
}

void ClientAreaWrite(benchmark::State& state) {
    const QByteArray file =
        EncodeBmp(GrabClientArea(Front(TheStage().set->screenAs<RatingScreen>(kSpheresOfWork))));
    const QString path = TheStage().path("client-write.bmp");
    Timed(state, [&] {
        QString error;
        return WriteSnapshotFile(path, file, &error);
    });
}

// Each write makes a new file, as the snapshot's own write does (it renames a new file over the
// old one); rewriting one file in place would make ext4 flush it at close.
void GrabRawWrite(benchmark::State& state, bool sync) {
    QWidget* window = Front(TheStage().set->screenAs<RatingScreen>(kSpheresOfWork));
    const QString path = TheStage().path("client.raw");
    for (auto _ : state) {
        QFile::remove(path);
        const auto start = Clock::now();
        const bool ok = RawWrite(path, window->grab().toImage(), sync);
        state.SetIterationTime(SecondsSince(start));
        if (!ok) {
            state.SkipWithError("failed");
            break;
        }
    }
}

// Whether the program's file of the screen and cjpeg's file of the same pixels are identical (the
// Cjpeg benchmark leaves its file behind).
const char* SameBytesAsCjpeg() {
    QFile theirs(TheStage().path("cjpeg.jpg"));
    if (!theirs.open(QIODevice::ReadOnly))
        return "(cjpeg not run)";
    QByteArray ours;
    QString error;
    EncodeJpeg(GrabWholeScreen(Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou))), 100,
               &ours, &error);
    return ours == theirs.readAll() ? "yes" : "no";
}

// Runs cjpeg once on the PPM file of the screen; seconds, or -1 where it failed.
double TimedCjpeg(const QByteArray& input, const QByteArray& output) {
    char* argv[] = {const_cast<char*>("cjpeg"),
                    const_cast<char*>("-quality"),
                    const_cast<char*>("100"),
                    const_cast<char*>("-baseline"),
                    const_cast<char*>("-outfile"),
                    const_cast<char*>(output.constData()),
                    const_cast<char*>(input.constData()),
                    nullptr};
    QFile::remove(QFile::decodeName(output));
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    const bool ok = posix_spawnp(&child, "cjpeg", nullptr, nullptr, argv, environ) == 0 &&
                    waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    return ok ? SecondsSince(start) : -1;
}

// The save as SaveSnapshot makes it; seconds, or -1 where it failed.
double TimedSave(QWidget* window, const QString& path) {
    const auto start = Clock::now();
    QByteArray file;
    QString error;
    const bool ok = EncodeJpeg(GrabWholeScreen(window), 100, &file, &error) &&
                    WriteSnapshotFile(path, file, &error);
    return ok ? SecondsSince(start) : -1;
}

void PrintRatios(const char* what, std::vector<double> ratios, double target) {
    if (ratios.empty()) {
        std::printf("  %s: not measured\n", what);
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    std::printf("  %s: %.3f (%.3f–%.3f)%s\n", what, median, ratios.front(), ratios.back(),
                target > 0 ? (median <= target ? "   ok" : "   MISSED") : "");
}

// The save and cjpeg in turn, `rounds` times. Each round starts as the result view does, with
// the read of the screen prepared anew; its first save, cjpeg, then a second save with what was
// prepared kept. The ratios are those of one round's runs.
void PairedWholeScreen(int rounds) {
    QWidget* window = Front(TheStage().set->screenAs<ValuePairsScreen>(kHowAreYou));
    const QString ppm = TheStage().path("paired.ppm");
    if (!GrabWholeScreen(window).convertToFormat(QImage::Format_RGB888).save(ppm, "PPM"))
        return;
    const QByteArray input = QFile::encodeName(ppm);
    const QByteArray output = QFile::encodeName(TheStage().path("paired-cjpeg.jpg"));
    const QString path = TheStage().path("paired.jpg");
    std::vector<double> first;
    std::vector<double> again;
    bool shared = false;
    for (int round = 0; round < rounds; ++round) {
        auto prepared = std::make_unique<PreparedScreenRead>(window);
        shared = prepared->shared();
        for (int i = 0; i < 5; ++i) { // a quiet moment, as after the view's first frame
            Settle();
            QThread::msleep(4);
        }
        const double save = TimedSave(window, path);
        const double cjpeg = TimedCjpeg(input, output);
        const double second = TimedSave(window, path);
        if (save > 0 && cjpeg > 0 && second > 0) {
            first.push_back(save / cjpeg);
            again.push_back(second / cjpeg);
        }
    }
    QFile ours(path);
    QFile theirs(QFile::decodeName(output));
    const bool same = ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly) &&
                      ours.readAll() == theirs.readAll();
    std::printf("\nThe save and cjpeg in turn, %d rounds, the screen read %s; ratios of one "
                "round's runs, median (range):\n",
                rounds, shared ? "through shared memory" : "by a plain GetImage (no MIT-SHM)");
    PrintRatios("whole screen JPEG / cjpeg, the first save after the view appears", first, 0.9);
    PrintRatios("whole screen JPEG / cjpeg, the next save", again, 0.9);
    std::printf("  the files the same: %s\n", same ? "yes" : "no");
}

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    auto add = [](const char* name, auto&& fn) {
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(30);
    };
    add("WholeScreen/Snapshot", WholeScreenSnapshot);
    add("WholeScreen/Cjpeg", Cjpeg);
    add("WholeScreen/Grab", WholeScreenGrab);
    add("WholeScreen/QtGrab", WholeScreenQtGrab);
    add("WholeScreen/Encode", WholeScreenEncode);
    add("WholeScreen/Write", WholeScreenWrite);
    add("ClientArea/Snapshot", ClientAreaSnapshot);
    add("ClientArea/GrabRawWrite", [](benchmark::State& s) { GrabRawWrite(s, false); });
    add("ClientArea/GrabRawWriteFsync", [](benchmark::State& s) { GrabRawWrite(s, true); });
    add("ClientArea/Grab", ClientAreaGrab);
    add("ClientArea/Encode", ClientAreaEncode);
    add("ClientArea/Write", ClientAreaWrite);
    report::Collector times;
    benchmark::RunSpecifiedBenchmarks(&times);

    const int missed = report::PrintRatios(
        times, "Result pictures against the least work for the same file:",
        {
            {"whole screen JPEG / cjpeg same pixels", "WholeScreen/Snapshot", "WholeScreen/Cjpeg",
             1.1},
            {"client-area BMP / grab + raw write", "ClientArea/Snapshot", "ClientArea/GrabRawWrite",
             1.3},
            {"client-area BMP / grab + raw write + fsync", "ClientArea/Snapshot",
             "ClientArea/GrabRawWriteFsync", 0},
            {"  whole screen: read the root window / cjpeg", "WholeScreen/Grab",
             "WholeScreen/Cjpeg", 0},
            {"  whole screen: Qt's grabWindow(0) / cjpeg", "WholeScreen/QtGrab",
             "WholeScreen/Cjpeg", 0},
            {"  whole screen: encode / cjpeg", "WholeScreen/Encode", "WholeScreen/Cjpeg", 0},
            {"  whole screen: write (fsync'd) / cjpeg", "WholeScreen/Write", "WholeScreen/Cjpeg",
             0},
            {"  client area: grab / grab + raw write", "ClientArea/Grab", "ClientArea/GrabRawWrite",
             0},
            {"  client area: BMP encode / grab + raw write", "ClientArea/Encode",
             "ClientArea/GrabRawWrite", 0},
            {"  client area: write (fsync'd) / grab + raw write", "ClientArea/Write",
             "ClientArea/GrabRawWrite", 0},
        });
    std::printf("  whole screen JPEG, same bytes as cjpeg's: %s\n", SameBytesAsCjpeg());
    PairedWholeScreen(31);
    std::printf("\nPicture targets missed: %d\n", missed);
    benchmark::Shutdown();
    return 0;
}
