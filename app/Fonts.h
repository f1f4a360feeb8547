// The program's type face: Tahoma by pixel size, registered from Wine's fonts where the system
// lacks it.
#pragma once

#include <QFont>
#include <QString>

// Registers Tahoma when the system has none and makes it the application font. Call once, after
// the application object exists.
void InstallTypeFace();

// The family in use: "Tahoma", or a sans face with Cyrillic where Tahoma cannot be had.
QString TypeFaceFamily();

struct FontSpec {
    int px = 19;
    bool bold = false;
    bool underline = false;
};

QFont TypeFace(FontSpec style);
inline QFont TypeFace(int px, bool bold = false) {
    return TypeFace(FontSpec{px, bold, false});
}
