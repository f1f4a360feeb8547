#include "app/Pictures.h"

#include <QPainter>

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
    QIcon icon;
    for (const char* path :
         {":/pictures/icon-48.png", ":/pictures/icon-128.png", ":/pictures/icon-256.png"})
        icon.addFile(QString::fromLatin1(path));
    return icon;
}

QIcon HelpGlyph() {
    // The standard help glyph: a white question mark in a blue disc, drawn at two sizes.
    QIcon icon;
    for (int side : {20, 40}) {
        QPixmap glyph(side, side);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(20, 60, 140), side / 20.0));
        painter.setBrush(QColor(40, 100, 200));
        painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(side * 3 / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
        icon.addPixmap(glyph);
    }
    return icon;
}
