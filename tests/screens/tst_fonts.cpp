// The type face: bold text is as wide as Tahoma Bold, with strokes at least as heavy as Qt's own
// emboldening of the regular face, and «й» keeps a visible breve in every bold size in use.
#include <QFile>
#include <QLabel>
#include <QPainter>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "ui/Fonts.h"

namespace {

// Text drawn black on white with room around it.
QImage Render(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 10 + metrics.ascent(), text);
    return image;
}

// How dark a pixel is, from 0 (white) to 1 (black).
double Ink(const QImage& image, int x, int y) {
    return (255 - qGray(image.pixel(x, y))) / 255.0;
}

double TotalInk(const QImage& image) {
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += Ink(image, x, y);
    return ink;
}

// The darkest pixel of a row, over columns [left, right).
double RowInk(const QImage& image, int y, int left, int right) {
    double darkest = 0;
    for (int x = left; x < right; ++x)
        darkest = std::max(darkest, Ink(image, x, y));
    return darkest;
}

bool WineTahoma() {
    return TypeFaceFamily() == QLatin1String("Tahoma") &&
           QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
}

} // namespace

class Fonts : public QObject {
    Q_OBJECT
private slots:
    // Sizes the layout gives for bold text set in Tahoma Bold. Labels are sized to their text.
    void boldTextHasTahomaBoldsWidths_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("height");
        QTest::newRow("spheres heading") << "TForm3"
                                         << "Label1" << 446 << 2 << 25;
        QTest::newRow("spheres question line") << "TForm3"
                                               << "Label2" << 1001 << 4 << 25;
        // The longest deed label of the result, at x 16, fills the room up to its bar at x 488.
        QTest::newRow("longest deed label") << "TForm5"
                                            << "Gauge12Label" << 472 << 2 << 0;
    }
    void boldTextHasTahomaBoldsWidths() {
        if (!WineTahoma())
            QSKIP("Tahoma Bold's widths come with Wine's Tahoma");
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, width);
        QFETCH(int, tolerance);
        QFETCH(int, height);
        ScreenSet set;
        QWidget* form = screen == QLatin1String("TForm3")
                            ? static_cast<QWidget*>(set.screenAs<RatingScreen>(kSpheresOfWork))
                            : static_cast<QWidget*>(set.screenAs<DeedsScreen>(kNowAndLater));
        auto* label = form->findChild<QLabel*>(control);
        QVERIFY(label);
        QVERIFY(label->font().bold());
        QVERIFY2(qAbs(label->width() - width) <= tolerance,
                 qPrintable(QStringLiteral("%1 wide").arg(label->width())));
        // Qt rounds the line's height up, where Windows rounds the ascent and the descent each.
        if (height > 0)
            QVERIFY2(qAbs(label->height() - height) <= 1,
                     qPrintable(QStringLiteral("%1 high").arg(label->height())));
    }

    // Every deed label of the result ends before its bar.
    void deedLabelsEndBeforeTheirBars() {
        ScreenSet set;
        int labels = 0;
        for (QLabel* label : set.screenAs<DeedsScreen>(kNowAndLater)->findChildren<QLabel*>()) {
            const QString name = label->objectName();
            if (!name.startsWith(QLatin1String("Gauge")) || !name.contains(QLatin1String("Label")))
                continue;
            ++labels;
            // A trailing blank may reach the bar; the letters may not.
            const int letters =
                QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed());
            QVERIFY2(label->x() + letters <= 488, qPrintable(name));
        }
        QCOMPARE(labels, 21);
    }

    void boldStrokesAreHeavy_data() {
        QTest::addColumn<int>("px");
        for (const int px : {13, 15, 16, 19, 21, 32})
            QTest::addRow("%d px", px) << px;
    }
    // At least as much ink as Qt's emboldening of the regular face, and clearly more than the
    // regular face itself.
    void boldStrokesAreHeavy() {
        QFETCH(int, px);
        const QString text = QStringLiteral("Опросник «Перекрёсток - сферы труда» Сохранить");
        QFont regular(TypeFaceFamily());
        regular.setPixelSize(px);
        QFont emboldened = regular;
        emboldened.setBold(true);
        const double bold = TotalInk(Render(TypeFace(px, true), text));
        QVERIFY2(bold >= TotalInk(Render(emboldened, text)), qPrintable(QString::number(bold)));
        QVERIFY(bold >= 1.3 * TotalInk(Render(regular, text)));
    }

    void breveOfShortIShows_data() {
        QTest::addColumn<int>("px");
        for (const int px : {13, 15, 16, 19, 21, 32})
            QTest::addRow("%d px", px) << px;
    }
    // Over the letter, above the top of «и», «й» has a mark of at least half black, and a lighter
    // row parts it from the letter.
    void breveOfShortIShows() {
        QFETCH(int, px);
        const QFont font = TypeFace(px, true);
        const QImage shortI = Render(font, QStringLiteral("й"));
        const QImage plainI = Render(font, QStringLiteral("и"));
        QCOMPARE(shortI.size(), plainI.size());
        int top = -1;
        int left = plainI.width();
        int right = 0;
        for (int y = 0; y < plainI.height(); ++y)
            for (int x = 0; x < plainI.width(); ++x)
                if (Ink(plainI, x, y) > 0.25) {
                    top = top < 0 ? y : top;
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
        QVERIFY(top > 0);
        int breveRow = -1;
        double breve = 0;
        for (int y = 0; y < top; ++y)
            if (const double ink = RowInk(shortI, y, left, right); ink > breve) {
                breve = ink;
                breveRow = y;
            }
        QVERIFY2(breve >= 0.5, qPrintable(QStringLiteral("breve %1").arg(breve)));
        double parting = 1;
        for (int y = breveRow + 1; y < top; ++y)
            parting = std::min(parting, RowInk(shortI, y, left, right));
        QVERIFY2(parting <= 0.6 * breve,
                 qPrintable(QStringLiteral("breve %1, parting %2").arg(breve).arg(parting)));
    }

    // Damaged font files give no face rather than a read past their end.
    void damagedFilesGiveNoFace() {
        QFile bold(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
        QFile regular(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        if (!bold.open(QIODevice::ReadOnly) || !regular.open(QIODevice::ReadOnly))
            QSKIP("needs Wine's Tahoma");
        const QByteArray wine = bold.readAll();
        const QByteArray wineRegular = regular.readAll();
        QVERIFY(!WideBoldFace(wine, wineRegular).isEmpty());
        QByteArray pastTheEnd = wine;
        pastTheEnd[12 + 8] = char(0x7f); // the first table's offset
        const QByteArray garbage(4096, '\xff');
        for (const QByteArray& damaged : {QByteArray(), wine.left(11), wine.left(200),
                                          wine.left(wine.size() / 2), pastTheEnd, garbage})
            QVERIFY(WideBoldFace(damaged, wineRegular).isEmpty());
        for (const QByteArray& damaged : {QByteArray(), wineRegular.left(200), garbage})
            QVERIFY(WideBoldFace(wine, damaged).isEmpty());
    }
};

VORTALIS_TEST_MAIN(Fonts)
#include "tst_fonts.moc"
