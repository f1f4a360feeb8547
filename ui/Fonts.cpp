#include "ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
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

// What bold text of the program is written in: Latin letters, digits and signs, Cyrillic, the
// quotation marks, dashes and the numero sign.
constexpr std::pair<char32_t, char32_t> kBoldCharacters[] = {
    {0x0020, 0x007E}, {0x00A0, 0x00BB}, {0x0400, 0x045F}, {0x2010, 0x2026}, {0x2116, 0x2116}};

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
    const qsizetype words = data.size() / 4;
    for (qsizetype i = 0; i < words; ++i)
        sum += qFromBigEndian<quint32>(data.constData() + 4 * i);
    char last[4] = {};
    std::copy(data.constData() + 4 * words, data.constData() + data.size(), last);
    return sum + qFromBigEndian<quint32>(last);
}

// The bytes of one glyph in the glyph table, found through the index of glyph offsets.
std::optional<QByteArray> GlyphBytes(const QByteArray& glyf, const QByteArray& loca,
                                     bool longOffsets, quint32 glyph) {
    const qsizetype entry = longOffsets ? 4 : 2;
    if ((qsizetype(glyph) + 2) * entry > loca.size())
        return std::nullopt;
    const auto offset = [&](quint32 g) {
        return longOffsets ? qsizetype(Get32(loca, 4 * qsizetype(g)))
                           : 2 * qsizetype(Get16(loca, 2 * qsizetype(g)));
    };
    const qsizetype start = offset(glyph);
    const qsizetype end = offset(glyph + 1);
    if (end < start || end > glyf.size())
        return std::nullopt;
    return glyf.mid(start, end - start);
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
    glyph.reserve(12 + 2 * outline.n_contours + 5 * outline.n_points);
    for (const FT_Pos value : {FT_Pos(outline.n_contours), box.xMin, box.yMin, box.xMax, box.yMax})
        Put16(glyph, quint16(value));
    for (int c = 0; c < outline.n_contours; ++c)
        Put16(glyph, quint16(outline.contours[c]));
    Put16(glyph, 0); // no instructions
    QByteArray flags;
    QByteArray xs;
    QByteArray ys;
    flags.reserve(outline.n_points);
    xs.reserve(2 * outline.n_points);
    ys.reserve(2 * outline.n_points);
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

// FreeType's reading of a font file in memory, closed with it.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const QByteArray& file) {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(file.constData()),
                               FT_Long(file.size()), 0, &face_) != 0)
            face_ = nullptr;
        if (face_ && (!FT_IS_SFNT(face_) || !FT_IS_SCALABLE(face_) || face_->units_per_EM == 0)) {
            FT_Done_Face(face_);
            face_ = nullptr;
        }
    }
    ~FreeTypeFace() {
        if (face_)
            FT_Done_Face(face_);
        if (library_)
            FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    FT_Face get() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// For each glyph of `bold` that stands for a character of bold text, the advance of that
// character in `regular`, in font units.
QHash<FT_UInt, FT_Pos> RegularAdvances(FT_Face bold, FT_Face regular) {
    QHash<FT_UInt, FT_Pos> advances;
    for (const auto& [first, last] : kBoldCharacters)
        for (char32_t c = first; c <= last; ++c) {
            const FT_UInt glyph = FT_Get_Char_Index(bold, c);
            const FT_UInt match = FT_Get_Char_Index(regular, c);
            FT_Fixed advance = 0;
            if (glyph != 0 && match != 0 && !advances.contains(glyph) &&
                FT_Get_Advance(regular, match, FT_LOAD_NO_SCALE, &advance) == 0 && advance > 0)
                advances.insert(glyph, advance);
        }
    return advances;
}

// A whole file, or nothing. Without a QFile: this may run on a thread of its own before the
// application object exists, and Qt takes the first thread that makes an object of its own for
// the main one.
std::optional<QByteArray> ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The wide bold face made from Wine's two Tahoma files; empty where they cannot be read.
QByteArray ReadWideBoldFace() {
    const std::optional<QByteArray> bold = ReadWhole(kWineTahomaBold);
    const std::optional<QByteArray> regular = bold ? ReadWhole(kWineTahoma) : std::nullopt;
    return regular ? WideBoldFace(*bold, *regular) : QByteArray();
}

// What PrepareTypeFace set going.
struct Preparation {
    std::future<void> fontconfig;
    std::future<QByteArray> wideBold;
};

Preparation& Prepared() {
    static Preparation preparation;
    return preparation;
}

Faces FindFaces() {
    // Listing the families costs next to nothing beyond filling the font database, which the first
    // text of the program would do anyway; matching a font through Qt costs more. Most of filling
    // it is fontconfig reading its configuration, which may be under way already.
    if (Prepared().fontconfig.valid())
        Prepared().fontconfig.get();
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Tahoma")))
        return {QStringLiteral("Tahoma"), {}};
    if (QFile::exists(QString::fromLatin1(kWineTahoma))) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kWineTahoma));
        const QStringList registered = QFontDatabase::applicationFontFamilies(id);
        if (!registered.isEmpty()) {
            Faces faces{registered.first(), {}};
            const QByteArray wide =
                Prepared().wideBold.valid() ? Prepared().wideBold.get() : ReadWideBoldFace();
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
        if (families.contains(name))
            return {name, {}};
    }
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), {}};
}

// The glyphs of `face` that stand for a character of bold text: only these are rebuilt, which keeps
// the start-up short; the rest of the face's glyphs stay as Wine drew them.
QSet<FT_UInt> BoldTextGlyphs(FT_Face face) {
    QSet<FT_UInt> glyphs;
    for (const auto& [first, last] : kBoldCharacters)
        for (char32_t c = first; c <= last; ++c)
            if (const FT_UInt glyph = FT_Get_Char_Index(face, c); glyph != 0)
                glyphs.insert(glyph);
    return glyphs;
}

// The glyph table being written: the glyphs' bytes, the index of their offsets, and what the
// rebuilt glyphs reach (bounds, most points and contours of one glyph) for the header tables.
struct GlyphTable {
    QByteArray glyf;
    QByteArray loca;
    FT_BBox bounds{0, 0, 0, 0};
    int points = 0;
    int contours = 0;
};

// Makes the letter loaded into `face`'s glyph slot bold: the breve of «й» and «Й» raised clear of
// the letter, the letter widened to fill its bold advance as the regular letter fills its own
// (`regularAdvance`, 0 where the regular face has none), then emboldened the way Qt emboldens a
// face (wider and higher by `strength`, the left and bottom edges kept).
void MakeBold(FT_Face face, FT_UInt glyph, FT_Pos regularAdvance, FT_Pos strength) {
    FT_Outline& outline = face->glyph->outline;
    // In 2048ths of the em. The capital's breve is only raised, so that it stays under the ascent.
    const FT_Pos em = face->units_per_EM;
    if (glyph == FT_Get_Char_Index(face, U'й'))
        RaiseAccent(outline, 60 * em / 2048, 90 * em / 2048);
    else if (glyph == FT_Get_Char_Index(face, U'Й'))
        RaiseAccent(outline, 40 * em / 2048, 0);
    const FT_Pos boldAdvance = face->glyph->metrics.horiAdvance;
    if (regularAdvance > 0 && boldAdvance - strength > regularAdvance &&
        boldAdvance - strength < regularAdvance * 3 / 2) {
        FT_Matrix widen{FT_MulDiv(boldAdvance - strength, 0x10000, regularAdvance), 0, 0, 0x10000};
        FT_Outline_Transform(&outline, &widen);
    }
    FT_Outline_EmboldenXY(&outline, strength, strength);
}

// Appends a rebuilt glyph, written as a simple one (a composite comes resolved into one outline).
void AddOutline(GlyphTable& table, const FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    table.bounds = {std::min(table.bounds.xMin, box.xMin), std::min(table.bounds.yMin, box.yMin),
                    std::max(table.bounds.xMax, box.xMax), std::max(table.bounds.yMax, box.yMax)};
    table.points = std::max(table.points, int(outline.n_points));
    table.contours = std::max(table.contours, int(outline.n_contours));
    table.glyf += EncodeGlyph(outline);
}

// Every glyph of the bold face in order: those of bold text rebuilt, the others copied from
// Wine's glyph table. Nothing when a glyph cannot be read.
std::optional<GlyphTable> RebuildGlyphs(FT_Face face, FT_Face regular, Tables& tables) {
    const QHash<FT_UInt, FT_Pos> regularAdvances = RegularAdvances(face, regular);
    const QSet<FT_UInt> rebuilt = BoldTextGlyphs(face);
    const QByteArray wineGlyf = tables["glyf"];
    const QByteArray wineLoca = tables["loca"];
    const bool longOffsets = Get16(tables["head"], 50) != 0;
    const FT_Pos strength = face->units_per_EM / 20;
    GlyphTable table;
    for (FT_Long g = 0; g < face->num_glyphs; ++g) {
        Put32(table.loca, quint32(table.glyf.size()));
        if (!rebuilt.contains(FT_UInt(g))) {
            const std::optional<QByteArray> bytes =
                GlyphBytes(wineGlyf, wineLoca, longOffsets, quint32(g));
            if (!bytes)
                return std::nullopt;
            table.glyf += *bytes;
            while (table.glyf.size() % 4 != 0)
                table.glyf.append('\0');
            continue;
        }
        if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return std::nullopt;
        if (face->glyph->outline.n_points == 0)
            continue;
        MakeBold(face, FT_UInt(g), regularAdvances.value(FT_UInt(g), 0), strength);
        AddOutline(table, face->glyph->outline);
    }
    Put32(table.loca, quint32(table.glyf.size()));
    return table;
}

// The header's bounds and long glyph offsets, and the largest glyph's points and contours, for
// the rebuilt glyph table.
void FitHeaderToGlyphs(Tables& tables, const GlyphTable& table) {
    QByteArray& head = tables["head"];
    for (const auto& [at, value] : {std::pair<int, FT_Pos>{36, table.bounds.xMin},
                                    {38, table.bounds.yMin},
                                    {40, table.bounds.xMax},
                                    {42, table.bounds.yMax},
                                    {50, 1}})
        Set16(head, at, quint16(value));
    QByteArray& maxp = tables["maxp"];
    Set16(maxp, 6, quint16(std::max<int>(table.points, Get16(maxp, 6))));
    Set16(maxp, 8, quint16(std::max<int>(table.contours, Get16(maxp, 8))));
}

// The line is as high as Windows makes it, from the Windows ascent and descent: Qt's lines follow
// the typographic ones, which are the lower ones of the regular face and cut off the top of a
// raised breve.
void UseWindowsLineHeight(Tables& tables) {
    QByteArray& os2 = tables["OS/2"];
    if (os2.size() >= 78) {
        Set16(os2, 68, Get16(os2, 74));                   // ascender = usWinAscent
        Set16(os2, 70, quint16(-qint16(Get16(os2, 76)))); // descender = -usWinDescent
        Set16(os2, 72, 0);                                // no line gap
    }
}

// The face under a family of its own, hinted by FreeType without moving its outlines, and without
// the embedded bitmaps, which are of the thin strokes.
void NameAsWideBold(Tables& tables) {
    tables["name"] = NameTable(QString::fromLatin1(kWideBoldFamily));
    // A control program that does nothing: FreeType then takes the font for a hinted one and uses
    // its own hinter, which leaves the outlines alone and rounds each advance to whole pixels,
    // where a font without one goes to the auto-hinter, which also moves the advances.
    tables["prep"] = QByteArray(1, '\0'); // SVTCA[y]
    for (const char* bitmaps : {"EBDT", "EBLC", "EBSC", "BDF ", "VDMX"})
        tables.erase(bitmaps);
}

} // namespace

// Wine's bold Tahoma has Tahoma Bold's advances around the letters of the regular face. Each
// letter is widened to fill its advance as the regular one fills its own, and emboldened the way
// Qt emboldens a face (wider and higher, the left and bottom edges kept), so that bold text has
// both Tahoma Bold's advances and bold strokes. Empty when a file is not what it should be.
QByteArray WideBoldFace(const QByteArray& wineBold, const QByteArray& wineRegular) {
    std::optional<Tables> tables = ReadTables(wineBold);
    if (!tables || !tables->count("glyf") || !tables->count("head") || !tables->count("maxp") ||
        (*tables)["head"].size() < 54 || (*tables)["maxp"].size() < 14)
        return {};
    const FreeTypeFace boldFace(wineBold);
    const FreeTypeFace regularFace(wineRegular);
    if (!boldFace.get() || !regularFace.get())
        return {};
    const std::optional<GlyphTable> glyphs =
        RebuildGlyphs(boldFace.get(), regularFace.get(), *tables);
    if (!glyphs)
        return {};
    FitHeaderToGlyphs(*tables, *glyphs);
    UseWindowsLineHeight(*tables);
    (*tables)["glyf"] = glyphs->glyf;
    (*tables)["loca"] = glyphs->loca;
    NameAsWideBold(*tables);
    return WriteFile(std::move(*tables));
}

void PrepareTypeFace() {
    if (Prepared().wideBold.valid() || !Installed().regular.isEmpty())
        return;
#ifndef _WIN32 // Windows' font database is the system's own, with no configuration to read
    Prepared().fontconfig = std::async(std::launch::async, [] { FcInit(); });
#endif
    // Wanted only where the system has no Tahoma of its own, which the font database tells later.
    Prepared().wideBold = std::async(std::launch::async, ReadWideBoldFace);
}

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
#ifdef Q_OS_WIN
    // Windows' GDI makes each letter a whole number of pixels wide and each line as high as the
    // face's Windows ascent and descent, both larger than the boxes were measured in. Asked for
    // vertical hinting only, Qt draws through DirectWrite instead: advances as
    // designed and the face's typographic lines, as FreeType gives them on Linux.
    else
        font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}
