// Decoding of the JPEG pictures delivered with the program, through libjpeg-turbo straight into
// Qt's 32-bit pixels, whole or only a part of them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>

struct DecodedJpeg {
    QImage pixels;  // Format_RGB32; null when the file could not be decoded
    QPoint origin;  // where `pixels` begins in the whole picture
    QSize fullSize; // the whole picture's size
};

// Decodes the part `wanted` of the picture in `file` (all of it for a null rectangle). The pixels
// returned cover at least `wanted` clipped to the picture: libjpeg crops columns at its block
// boundaries. A libjpeg error never ends the program; it returns a null image.
DecodedJpeg DecodeJpeg(const QByteArray& file, const QRect& wanted = QRect());
