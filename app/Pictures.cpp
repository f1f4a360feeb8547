#include "app/Pictures.h"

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
