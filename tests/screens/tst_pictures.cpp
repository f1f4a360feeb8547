// The pictures and texts delivered with the program: the JPEG reader against Qt's own decoder,
// whole and by parts, the background drawn a part first and then whole, as the screens draw it,
// and a text that is not there.
#include <QCommandLinkButton>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QResource>

#include "ScreenTest.h"
#include "ui/Content.h"
#include "ui/JpegReader.h"
#include "ui/Pictures.h"

namespace {

QByteArray Resource(const char* path) {
    return QResource(QString::fromLatin1(path)).uncompressedData();
}

// Qt's own decoder, through its image plugin.
QImage Reference(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

// What a screen sees of the picture: `source` of it drawn into an image of its size.
QImage Drawn(PictureDrawer draw, const QRect& source) {
    QImage out(source.size(), QImage::Format_RGB32);
    out.fill(Qt::magenta);
    QPainter painter(&out);
    draw(painter, out.rect(), source);
    return out;
}

} // namespace

class Pictures : public QObject {
    Q_OBJECT
private slots:
    // Runs first, while the process has drawn no background yet.
    void backgroundPartFirstThenWhole() {
        const QImage whole = Reference(":/pictures/background.jpg");
        QCOMPARE(whole.size(), QSize(1920, 1200));
        // The main screen's part, then a questionnaire's reaching past it on every side, then the
        // first part again, now from the whole picture, and a part reaching past the picture.
        const QRect mainScreen(480, 89, 1186, 831);
        for (const QRect& source : {mainScreen, QRect(801, 0, 1111, 986), QRect(0, 0, 1920, 1200),
                                    mainScreen, QRect(1800, 1100, 120, 100)})
            QCOMPARE(Drawn(DrawBackground, source), whole.copy(source));
    }

    void helpPictureDrawnWhole() {
        const QImage whole = Reference(":/pictures/help.jpg");
        const QRect source(736, 56, 819, 485);
        QCOMPARE(Drawn(DrawHelpPicture, source), whole.copy(source));
    }

    void wholeDecodeIsQtsOwn_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("background") << QStringLiteral(":/pictures/background.jpg");
        QTest::newRow("help") << QStringLiteral(":/pictures/help.jpg");
    }
    void wholeDecodeIsQtsOwn() {
        QFETCH(QString, path);
        const QByteArray name = path.toLatin1();
        const DecodedJpeg decoded = DecodeJpeg(Resource(name.constData()));
        QCOMPARE(decoded.pixels.format(), QImage::Format_RGB32);
        QCOMPARE(decoded.origin, QPoint(0, 0));
        QCOMPARE(decoded.fullSize, decoded.pixels.size());
        QCOMPARE(decoded.pixels, Reference(name.constData()));
    }

    // A part holds at least what was asked for, clipped to the picture, with the very pixels of
    // the whole picture: at block edges and off them, at the corners, and past the edges.
    void partsHoldTheWholePicturesPixels_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::newRow("main screen") << QRect(480, 89, 1186, 831);
        QTest::newRow("on block edges") << QRect(464, 64, 512, 320);
        QTest::newRow("one pixel") << QRect(1001, 777, 1, 1);
        QTest::newRow("top left corner") << QRect(0, 0, 37, 3);
        QTest::newRow("past the bottom right") << QRect(1900, 1190, 100, 100);
        QTest::newRow("full width") << QRect(0, 500, 1920, 17);
    }
    void partsHoldTheWholePicturesPixels() {
        QFETCH(QRect, wanted);
        const QImage whole = Reference(":/pictures/background.jpg");
        const DecodedJpeg part = DecodeJpeg(Resource(":/pictures/background.jpg"), wanted);
        QCOMPARE(part.fullSize, whole.size());
        const QRect got(part.origin, part.pixels.size());
        const QRect inside = wanted & whole.rect();
        QVERIFY(got.contains(inside));
        QVERIFY(whole.rect().contains(got));
        QCOMPARE(part.pixels.copy(inside.translated(-got.topLeft())), whole.copy(inside));
    }

    // Every command link shows the program's own arrow, drawn once and handed out by the
    // program's style without searching the icon theme: a white arrow in a green disc, 16 pixels
    // wide.
    void commandLinksShowTheProgramsArrow() {
        QCommandLinkButton link(QStringLiteral("Начать"));
        const QCommandLinkButton other(QStringLiteral("Дальше"));
        QCOMPARE(other.icon().cacheKey(), link.icon().cacheKey());
        QCOMPARE(link.icon().availableSizes(), QList<QSize>{QSize(16, 16)});
        const QImage arrow = link.icon().pixmap(QSize(16, 16), 1.0).toImage();
        QCOMPARE(arrow.size(), QSize(16, 16));
        for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
            QCOMPARE(qAlpha(arrow.pixel(corner)), 0);
        QCOMPARE(arrow.pixelColor(10, 8), QColor(Qt::white)); // the head
        QCOMPARE(arrow.pixelColor(4, 8), QColor(Qt::white));  // the shaft
        for (const QPoint disc : {QPoint(8, 2), QPoint(8, 14), QPoint(2, 8)}) {
            const QColor c = arrow.pixelColor(disc);
            QVERIFY2(c.alpha() == 255 && c.green() > c.red() + 30 && c.green() > c.blue() + 40,
                     qPrintable(c.name()));
        }
    }

    void brokenFilesGiveNoPicture() {
        for (const QByteArray& file :
             {QByteArray(), QByteArray("not a picture at all"), Resource(":/pictures/save.png")}) {
            QVERIFY(DecodeJpeg(file).pixels.isNull());
            QVERIFY(DecodeJpeg(file, QRect(0, 0, 10, 10)).pixels.isNull());
        }
        // Nothing of the picture is asked for.
        QVERIFY(DecodeJpeg(Resource(":/pictures/background.jpg"), QRect(2000, 0, 10, 10))
                    .pixels.isNull());
    }

    void textsWithoutTheirLastLineBreak() {
        const QString note = ContentText(QStringLiteral("menu_note.txt"));
        QVERIFY(!note.isEmpty());
        QVERIFY(!note.endsWith(QLatin1Char('\n')));
        QFile raw(QStringLiteral(":/texts/menu_note.txt"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(note + QLatin1Char('\n'), QString::fromUtf8(raw.readAll()));
        QCOMPARE(ContentLines(QStringLiteral("menu_note.txt")), note.split(QLatin1Char('\n')));
    }

    // A text the program cannot find stops it at once, naming the text, instead of leaving its
    // box empty: this runs again in a process of its own that reads a text which is not there.
    void missingTextStopsTheProgram() {
        const char* const kChild = "VORTALIS_TEST_READ_MISSING_TEXT";
        if (qEnvironmentVariableIsSet(kChild)) {
            ContentText(QStringLiteral("spheres/no such text.txt"));
            QFAIL("the missing text was read as an empty one");
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("missingTextStopsTheProgram")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, output.constData());
        QVERIFY2(output.contains(":/texts/spheres/no such text.txt: no such text"),
                 output.constData());
    }
};

VORTALIS_TEST_MAIN(Pictures)
#include "tst_pictures.moc"
