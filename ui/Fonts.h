// The program's type face: Tahoma by pixel size, registered from Wine's fonts where the system
// lacks it.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

// Starts, on threads of their own, what the type face needs and takes longest: fontconfig reading
// its configuration, and the wide bold face made from Wine's files. Call before the application
// object exists, as early as may be; InstallTypeFace waits for what is not done yet.
void PrepareTypeFace();

// Registers Tahoma when the system has none and makes it the application font. Call once, after
// the application object exists.
void InstallTypeFace();

// The family in use: "Tahoma", or a sans face with Cyrillic where Tahoma cannot be had.
QString TypeFaceFamily();

// Wine's bold Tahoma (its file's bytes) rebuilt into a bold face with Tahoma Bold's advances and
// bold strokes, under a family of its own; the regular Tahoma's file gives the letters' widths.
// Empty when either file is not what it should be.
QByteArray WideBoldFace(const QByteArray& wineBold, const QByteArray& wineRegular);

struct FontSpec {
    int px = 19;
    bool bold = false;
    bool underline = false;
};

QFont TypeFace(FontSpec style);
inline QFont TypeFace(int px, bool bold = false) {
    return TypeFace(FontSpec{px, bold, false});
}
