#include "app/Pictures.h"

#include <QGuiApplication>
#include <QPainter>

#include "app/Fonts.h"

namespace {

const QPixmap& Load(QPixmap& slot, const char* path) {
    if (slot.isNull())
        slot.load(QString::fromLatin1(path));
    return slot;
}

} // namespace

const QPixmap& BackgroundPicture() {
    static QPixmap picture;
    return Load(picture, ":/pictures/background.jpg");
}

const QPixmap& HelpPicture() {
    static QPixmap picture;
    return Load(picture, ":/pictures/help.jpg");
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

QIcon HelpGlyph() {
    // The standard help glyph: a white question mark in a blue disc, drawn once at the
    // screen's pixel ratio.
    constexpr int side = 20;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap glyph((QSizeF(side, side) * ratio).toSize());
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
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
