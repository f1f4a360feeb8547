#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <chrono>
#include <future>

#include "ui/Fonts.h"
#include "ui/JpegReader.h"

namespace {

const QPixmap& Load(QPixmap& slot, const char* path) {
    if (slot.isNull())
        slot.load(QString::fromLatin1(path));
    return slot;
}

// A JPEG picture of the program's resources, decoded by parts: `pixels` holds the part `area` of
// the picture, and `whole` is set once nothing more can be had from the file.
struct PartialPicture {
    PartialPicture(const char* file, bool firstPart) : path(file), firstPartOnly(firstPart) {}
    const char* path;
    bool firstPartOnly; // the first draw decodes only what it needs
    QImage pixels;
    QRect area;
    bool whole = false;
    // A decode on its way on a thread of its own, and the part it was asked for.
    std::future<DecodedJpeg> coming;
    QRect comingPart;
};

QByteArray File(const PartialPicture& picture) {
    return QResource(QString::fromLatin1(picture.path)).uncompressedData();
}

void Adopt(PartialPicture& picture, DecodedJpeg decoded, const QRect& wanted) {
    const QRect area(decoded.origin, decoded.pixels.size());
    // A part never replaces more than it holds.
    if (!picture.pixels.isNull() && (decoded.pixels.isNull() || !area.contains(picture.area)))
        return;
    picture.whole =
        wanted.isNull() || decoded.pixels.isNull() || decoded.pixels.size() == decoded.fullSize;
    // The part decoded first is released with its replacement.
    picture.pixels = std::move(decoded.pixels);
    picture.area = area;
}

// Takes the decode on its way, waiting for it where it is not done yet.
void TakeComing(PartialPicture& picture) {
    if (picture.coming.valid())
        Adopt(picture, picture.coming.get(), picture.comingPart);
}

// Decodes `wanted` (the whole picture for a null rectangle) on a thread of its own, unless it is
// there already.
void DecodeAside(PartialPicture& picture, const QRect& wanted) {
    TakeComing(picture);
    if (picture.whole || (!wanted.isNull() && picture.area.contains(wanted)))
        return;
    picture.comingPart = wanted;
    picture.coming = std::async(
        std::launch::async, [file = File(picture), wanted] { return DecodeJpeg(file, wanted); });
}

void Draw(PartialPicture& picture, QPainter& painter, const QRect& target, const QRect& source) {
    if (!picture.whole && !picture.area.contains(source))
        TakeComing(picture);
    if (!picture.whole && !picture.area.contains(source)) {
        const QRect wanted = picture.firstPartOnly && picture.area.isNull() ? source : QRect();
        Adopt(picture, DecodeJpeg(File(picture), wanted), wanted);
    }
    if (!picture.pixels.isNull())
        painter.drawImage(target, picture.pixels, source.translated(-picture.area.topLeft()));
}

PartialPicture& Background() {
    static PartialPicture picture(":/pictures/background.jpg", true);
    return picture;
}

PartialPicture& HelpPicture() {
    static PartialPicture picture(":/pictures/help.jpg", false);
    return picture;
}

// A transparent square of `side` pixels at the screen's pixel ratio, for a glyph drawn once.
QPixmap BlankGlyph(int side) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap glyph((QSizeF(side, side) * ratio).toSize());
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    return glyph;
}

} // namespace

void DrawBackground(QPainter& painter, const QRect& target, const QRect& source) {
    Draw(Background(), painter, target, source);
}

void DrawHelpPicture(QPainter& painter, const QRect& target, const QRect& source) {
    Draw(HelpPicture(), painter, target, source);
}

void StartDecodingBackground(const QRect& part) {
    if (Background().area.isNull() && !Background().coming.valid())
        DecodeAside(Background(), part);
}

bool PicturesPrepared() {
    for (const PartialPicture* picture : {&Background(), &HelpPicture()}) {
        if (picture->coming.valid() &&
            picture->coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
    }
    return true;
}

void PreparePictures(const QRect& helpPart) {
    DecodeAside(Background(), QRect());
    DecodeAside(HelpPicture(), helpPart);
}

const QPixmap& SaveGlyph() {
    static QPixmap picture;
    return Load(picture, ":/pictures/save.png");
}

QIcon ApplicationIcon() {
    // With their sizes given, the three files are decoded only when a size is first drawn.
    QIcon icon;
    for (int side : {48, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/icon-%1.png").arg(side), QSize(side, side));
    return icon;
}

QIcon CommandLinkArrow() {
    // The look of the usual command-link arrow, 16 pixels wide, drawn once at the screen's pixel
    // ratio: a green disc lit from the top left, a white arrow pointing on.
    static const QIcon icon = [] {
        constexpr int side = 16;
        QPixmap glyph = BlankGlyph(side);
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient light(QPointF(2, 2), QPointF(13, 14));
        light.setColorAt(0, QColor(138, 196, 76));
        light.setColorAt(1, QColor(52, 112, 28));
        painter.setPen(QPen(QColor(46, 96, 26, 200), 1.0));
        painter.setBrush(light);
        painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
        QPainterPath arrow;
        arrow.moveTo(3.0, 6.5);
        arrow.lineTo(8.0, 6.5);
        arrow.lineTo(8.0, 3.0);
        arrow.lineTo(13.0, 8.0);
        arrow.lineTo(8.0, 13.0);
        arrow.lineTo(8.0, 9.5);
        arrow.lineTo(3.0, 9.5);
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(arrow);
        painter.end();
        return QIcon(glyph);
    }();
    return icon;
}

QIcon HelpGlyph() {
    // The standard help glyph: a white question mark in a blue disc, drawn once at the
    // screen's pixel ratio.
    constexpr int side = 20;
    QPixmap glyph = BlankGlyph(side);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 60, 140), 1.0));
    painter.setBrush(QColor(40, 100, 200));
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    painter.setFont(TypeFace(side * 3 / 4, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    painter.end();
    return QIcon(glyph);
}
