// The JPEG file of the whole-screen picture, through libjpeg: baseline JFIF, three colour
// components, the library's default settings at the given quality.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Fills `out` with the whole file; on failure leaves it empty and puts libjpeg's reason in
// `error`. A libjpeg error never ends the program.
bool EncodeJpeg(const QImage& picture, int quality, QByteArray* out, QString* error);
