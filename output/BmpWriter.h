// The uncompressed Windows bitmap of a result picture: file header, information header and
// 24-bit rows, bottom row first, each padded to four bytes.
#pragma once

#include <QByteArray>

class QImage;

// The whole file, or an empty array for a null picture or one too large for the format.
QByteArray EncodeBmp(const QImage& picture);
