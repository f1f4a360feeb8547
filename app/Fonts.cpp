#include "app/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

struct Faces {
    QString regular;
    // Empty where bold is the regular face emboldened by Qt.
    QString bold;
};

Faces& Installed() {
    static Faces faces;
    return faces;
}

// Debian's fonts-wine ships a Tahoma with Cyrillic that fontconfig does not list.
constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
// Wine's bold Tahoma has Tahoma Bold's advances but the strokes of the regular face. A copy of it
// with emboldened outlines is registered under a family of its own.
constexpr const char* kWineTahomaBold = "/usr/share/wine/fonts/tahomabd.ttf";
constexpr const char* kWideBoldFamily = "Tahoma Bold Wine";

// The tables of a TrueType file by tag.
using Tables = std::map<QByteArray, QByteArray>;

quint16 Get16(const QByteArray& data, qsizetype at) {
    return at >= 0 && at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 Get32(const QByteArray& data, qsizetype at) {
    return at >= 0 && at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void Set16(QByteArray& data, qsizetype at, quint16 value) {
    if (at >= 0 && at + 2 <= data.size())
        qToBigEndian(value, data.data() + at);
}

void Put16(QByteArray& to, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    to.append(bytes, 2);
}

void Put32(QByteArray& to, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    to.append(bytes, 4);
}

// Every table of the file, or nothing when a table lies outside it.
std::optional<Tables> ReadTables(const QByteArray& file) {
    Tables tables;
    const quint16 count = Get16(file, 4);
    if (count == 0 || 12 + 16 * qsizetype(count) > file.size())
        return std::nullopt;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * i;
        const qsizetype offset = Get32(file, record + 8);
        const qsizetype length = Get32(file, record + 12);
        if (offset + length > file.size())
            return std::nullopt;
        tables[file.mid(record, 4)] = file.mid(offset, length);
    }
    return tables;
}

quint32 CheckSum(const QByteArray& data) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        char word[4] = {};
        std::copy_n(data.constData() + at, std::min<qsizetype>(4, data.size() - at), word);
        sum += qFromBigEndian<quint32>(word);
    }
    return sum;
}

// A TrueType file of the tables, in tag order with their check sums, as the format wants.
QByteArray WriteFile(Tables tables) {
    Set16(tables[QByteArrayLiteral("head")], 8, 0); // checkSumAdjustment, set below
    Set16(tables[QByteArrayLiteral("head")], 10, 0);
    const auto count = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    Put32(file, 0x00010000);
    for (const quint16 field : {count, quint16(power * 16), log, quint16((count - power) * 16)})
        Put16(file, field);
    qsizetype offset = 12 + 16 * qsizetype(count);
    QByteArray body;
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        file.append(tag);
        Put32(file, CheckSum(data));
        Put32(file, quint32(offset + body.size()));
        Put32(file, quint32(data.size()));
        if (tag == "head")
            headAt = offset + body.size();
        body.append(data);
        while (body.size() % 4 != 0)
            body.append('\0');
    }
    file.append(body);
    if (headAt >= 0)
        qToBigEndian(quint32(0xB1B0AFBA - CheckSum(file)), file.data() + headAt + 8);
    return file;
}

// A glyph of TrueType's simple kind, with the outline as FreeType gives it in font units: each
// coordinate as a difference from the previous point, in one byte where it fits.
QByteArray EncodeGlyph(const FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    QByteArray glyph;
    for (const FT_Pos value : {FT_Pos(outline.n_contours), box.xMin, box.yMin, box.xMax, box.yMax})
        Put16(glyph, quint16(value));
    for (int c = 0; c < outline.n_contours; ++c)
        Put16(glyph, quint16(outline.contours[c]));
    Put16(glyph, 0); // no instructions
    QByteArray flags;
    QByteArray xs;
    QByteArray ys;
    FT_Vector previous{0, 0};
    for (int i = 0; i < outline.n_points; ++i) {
        const FT_Vector& p = outline.points[i];
        quint8 flag = (outline.tags[i] & FT_CURVE_TAG_ON) != 0 ? 0x01 : 0x00;
        const auto axis = [&flag](FT_Pos step, quint8 shortBit, quint8 positiveBit,
                                  QByteArray& to) {
            if (step == 0) {
                flag |= positiveBit; // "same as before"
            } else if (step > -256 && step < 256) {
                flag |= shortBit | (step > 0 ? positiveBit : 0);
                to.append(char(step > 0 ? step : -step));
            } else {
                Put16(to, quint16(step));
            }
        };
        axis(p.x - previous.x, 0x02, 0x10, xs);
        axis(p.y - previous.y, 0x04, 0x20, ys);
        flags.append(char(flag));
        previous = p;
    }
    glyph += flags + xs + ys;
    while (glyph.size() % 4 != 0)
        glyph.append('\0');
    return glyph;
}

// Emboldening grows every stroke upwards, which closes the small gap between the breve of «й»
// and the letter under it, and the breve itself is a hairline that small sizes render in light
// grey. The accent, the one contour that lies wholly above the others, is raised and made
// thicker: its lowest points move up by `lift`, the others by `lift + thicken` (font units).
void RaiseAccent(FT_Outline& outline, FT_Pos lift, FT_Pos thicken) {
    if (outline.n_contours < 2)
        return;
    const auto first = [&](int c) { return c == 0 ? 0 : outline.contours[c - 1] + 1; };
    const auto lowest = [&](int c) {
        FT_Pos bottom = outline.points[first(c)].y;
        for (int i = first(c); i <= outline.contours[c]; ++i)
            bottom = std::min(bottom, outline.points[i].y);
        return bottom;
    };
    int accent = 0;
    for (int c = 1; c < outline.n_contours; ++c)
        if (lowest(c) > lowest(accent))
            accent = c;
    const FT_Pos bottom = lowest(accent);
    for (int c = 0; c < outline.n_contours; ++c)
        for (int i = first(c); c != accent && i <= outline.contours[c]; ++i)
            if (outline.points[i].y >= bottom)
                return; // the accent does not stand clear of the letter
    for (int i = first(accent); i <= outline.contours[accent]; ++i) {
        FT_Vector& p = outline.points[i];
        p.y += lift + (p.y > bottom ? thicken : 0);
    }
}

// A name table with the family, its bold style, the full name and the PostScript name, in the
// Windows platform's English.
QByteArray NameTable(const QString& family) {
    const QString postScript = QString(family).remove(QLatin1Char(' ')) + QStringLiteral("-Bold");
    const std::pair<quint16, QString> names[] = {{1, family},
                                                 {2, QStringLiteral("Bold")},
                                                 {4, family + QStringLiteral(" Bold")},
                                                 {6, postScript}};
    QByteArray records;
    QByteArray strings;
    for (const auto& [id, text] : names) {
        for (const quint16 field : {quint16(3), quint16(1), quint16(0x409), id,
                                    quint16(2 * text.size()), quint16(strings.size())})
            Put16(records, field);
        for (const QChar c : text)
            Put16(strings, c.unicode());
    }
    QByteArray table;
    Put16(table, 0);
    Put16(table, quint16(std::size(names)));
    Put16(table, quint16(6 + records.size()));
    return table + records + strings;
}

// Wine's bold Tahoma with its outlines emboldened the way Qt emboldens a regular face (a 24th of
// the em wider and higher, the left and bottom edges kept), so that bold text has both Tahoma
// Bold's advances and bold strokes. Empty when the file is not what it should be.
QByteArray WideBoldFace(const QByteArray& wineBold) {
    std::optional<Tables> tables = ReadTables(wineBold);
    if (!tables || !tables->count("glyf") || !tables->count("head") || !tables->count("maxp") ||
        (*tables)["head"].size() < 54 || (*tables)["maxp"].size() < 14)
        return {};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(
        library, &FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(wineBold.constData()),
                           FT_Long(wineBold.size()), 0, &face) != 0)
        return {};
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, &FT_Done_Face);
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return {};

    const FT_UInt shortBreve = FT_Get_Char_Index(face, U'й');
    const FT_UInt capitalBreve = FT_Get_Char_Index(face, U'Й');
    const FT_Pos strength = face->units_per_EM / 24;
    FT_BBox bounds{0, 0, 0, 0};
    int points = 0;
    int contours = 0;
    QByteArray glyf;
    QByteArray loca;
    for (FT_Long g = 0; g < face->num_glyphs; ++g) {
        Put32(loca, quint32(glyf.size()));
        // Composite glyphs come resolved into one outline and are written as simple ones.
        if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return {};
        FT_Outline& outline = face->glyph->outline;
        if (outline.n_points == 0)
            continue;
        // In 2048ths of the em. The capital's breve is only raised, so that it stays under
        // the ascent.
        const FT_Pos em = face->units_per_EM;
        if (FT_UInt(g) == shortBreve)
            RaiseAccent(outline, 60 * em / 2048, 90 * em / 2048);
        else if (FT_UInt(g) == capitalBreve)
            RaiseAccent(outline, 40 * em / 2048, 0);
        FT_Outline_EmboldenXY(&outline, strength, strength);
        FT_BBox box;
        FT_Outline_Get_CBox(&outline, &box);
        bounds = {std::min(bounds.xMin, box.xMin), std::min(bounds.yMin, box.yMin),
                  std::max(bounds.xMax, box.xMax), std::max(bounds.yMax, box.yMax)};
        points = std::max(points, int(outline.n_points));
        contours = std::max(contours, int(outline.n_contours));
        glyf += EncodeGlyph(outline);
    }
    Put32(loca, quint32(glyf.size()));

    QByteArray& head = (*tables)["head"];
    for (const auto& [at, value] :
         {std::pair<int, FT_Pos>{36, bounds.xMin}, {38, bounds.yMin}, {40, bounds.xMax},
          {42, bounds.yMax}, {50, 1}}) // the bounds and long glyph offsets
        Set16(head, at, quint16(value));
    QByteArray& maxp = (*tables)["maxp"];
    Set16(maxp, 6, quint16(std::max<int>(points, Get16(maxp, 6))));
    Set16(maxp, 8, quint16(std::max<int>(contours, Get16(maxp, 8))));
    // The line is as high as Windows makes it, from the Windows ascent and descent: Qt's lines
    // follow the typographic ones, which are the lower ones of the regular face and cut off the
    // top of a raised breve.
    QByteArray& os2 = (*tables)["OS/2"];
    if (os2.size() >= 78) {
        Set16(os2, 68, Get16(os2, 74));                   // ascender = usWinAscent
        Set16(os2, 70, quint16(-qint16(Get16(os2, 76)))); // descender = -usWinDescent
        Set16(os2, 72, 0);                                // no line gap
    }
    (*tables)["glyf"] = glyf;
    (*tables)["loca"] = loca;
    (*tables)["name"] = NameTable(QString::fromLatin1(kWideBoldFamily));
    // A control program that does nothing: FreeType then takes the font for a hinted one and uses
    // its own hinter, which leaves the outlines alone and rounds each advance to whole pixels,
    // where a font without one goes to the auto-hinter, which also moves the advances.
    (*tables)["prep"] = QByteArray(1, '\0'); // SVTCA[y]
    // The embedded bitmaps are of the thin strokes.
    for (const char* bitmaps : {"EBDT", "EBLC", "EBSC", "BDF ", "VDMX"})
        tables->erase(bitmaps);
    return WriteFile(std::move(*tables));
}

// Whether the font database has the family itself, not a substitute. Matching one font touches
// only the families it needs, where listing every family costs tens of millions of instructions
// on a system with many fonts.
bool HasFamily(const QString& family) {
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

Faces FindFaces() {
    if (HasFamily(QStringLiteral("Tahoma")))
        return {QStringLiteral("Tahoma"), {}};
    if (QFile::exists(QString::fromLatin1(kWineTahoma))) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kWineTahoma));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            Faces faces{families.first(), {}};
            QFile bold(QString::fromLatin1(kWineTahomaBold));
            const QByteArray wide =
                bold.open(QIODevice::ReadOnly) ? WideBoldFace(bold.readAll()) : QByteArray();
            const int boldId =
                wide.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(wide);
            if (QFontDatabase::applicationFontFamilies(boldId).contains(
                    QString::fromLatin1(kWideBoldFamily)))
                faces.bold = QString::fromLatin1(kWideBoldFamily);
            return faces;
        }
    }
    for (const char* fallback : {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"}) {
        QString name = QString::fromLatin1(fallback);
        if (HasFamily(name))
            return {name, {}};
    }
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), {}};
}

} // namespace

void InstallTypeFace() {
    if (!Installed().regular.isEmpty())
        return;
    Installed() = FindFaces();
    QApplication::setFont(TypeFace(FontSpec{13, false, false}));
}

QString TypeFaceFamily() {
    if (Installed().regular.isEmpty())
        InstallTypeFace();
    return Installed().regular;
}

QFont TypeFace(FontSpec style) {
    const QString regular = TypeFaceFamily();
    const QString& wideBold = Installed().bold;
    const bool wide = style.bold && !wideBold.isEmpty();
    QFont font(wide ? wideBold : regular);
    font.setPixelSize(style.px);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Whole-pixel advances, as the layout's bold widths were measured; with the face's control
    // program this moves no outline.
    if (wide)
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
