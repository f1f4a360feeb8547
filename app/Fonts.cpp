#include "app/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {

QString& Family() {
    static QString family;
    return family;
}

// Debian's fonts-wine ships a Tahoma with Cyrillic that fontconfig does not list. Its bold file is
// not a true bold, so only the regular face is registered; Qt embolden it where bold is asked for.
constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

QString FindFamily() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return QStringLiteral("Tahoma");
    if (QFile::exists(QString::fromLatin1(kWineTahoma))) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kWineTahoma));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    for (const char* fallback : {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"}) {
        QString name = QString::fromLatin1(fallback);
        if (QFontDatabase::families().contains(name))
            return name;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

void InstallTypeFace() {
    if (!Family().isEmpty())
        return;
    Family() = FindFamily();
    QApplication::setFont(TypeFace(FontSpec{13, false, false}));
}

QString TypeFaceFamily() {
    if (Family().isEmpty())
        InstallTypeFace();
    return Family();
}

QFont TypeFace(FontSpec style) {
    QFont font(TypeFaceFamily());
    font.setPixelSize(style.px);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
