#include "output/BmpWriter.h"

#include <QImage>
#include <QtEndian>
#include <cstdint>
#include <limits>

namespace {

constexpr int kFileHeaderSize = 14; // BITMAPFILEHEADER
constexpr int kInfoHeaderSize = 40; // BITMAPINFOHEADER
constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr int kBitsPerPixel = 24;
constexpr uint32_t kBiRgb = 0; // no compression

// The fields in the order the two headers hold them, each written little-endian.
struct Field {
    int offset;
    int bytes;
    int64_t value;
};

} // namespace

QByteArray EncodeBmp(const QImage& picture) {
    if (picture.isNull())
        return {};
    // A grab is 32-bit; its rows are packed straight into the file's 24-bit rows below. Any
    // other format is brought to 32 bits first.
    const QImage bgr = picture.format() == QImage::Format_RGB32 ||
                               picture.format() == QImage::Format_ARGB32_Premultiplied
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    const int64_t width = bgr.width();
    const int64_t height = bgr.height();
    const int64_t rowBytes = width * 3;
    const int64_t stride = (rowBytes + 3) & ~int64_t{3};
    const int64_t pixelBytes = stride * height;
    const int64_t fileSize = kPixelOffset + pixelBytes;
    if (fileSize > std::numeric_limits<uint32_t>::max())
        return {};
    const auto perMetre = [](int dots) { return dots > 0 ? int64_t{dots} : int64_t{0}; };

    const Field fields[] = {
        {0, 1, 'B'},
        {1, 1, 'M'},
        {2, 4, fileSize},
        {10, 4, kPixelOffset},
        {14, 4, kInfoHeaderSize},
        {18, 4, width},
        {22, 4, height}, // positive: the rows run from the bottom up
        {26, 2, 1},      // planes
        {28, 2, kBitsPerPixel},
        {30, 4, kBiRgb},
        {34, 4, pixelBytes},
        {38, 4, perMetre(bgr.dotsPerMeterX())},
        {42, 4, perMetre(bgr.dotsPerMeterY())},
        // Reserved words, colours used and important colours stay zero.
    };

    QByteArray file(static_cast<qsizetype>(fileSize), '\0');
    auto* out = reinterpret_cast<uchar*>(file.data());
    for (const Field& f : fields) {
        if (f.bytes == 1)
            out[f.offset] = static_cast<uchar>(f.value);
        else if (f.bytes == 2)
            qToLittleEndian(static_cast<uint16_t>(f.value), out + f.offset);
        else
            qToLittleEndian(static_cast<uint32_t>(f.value), out + f.offset);
    }
    for (int64_t y = 0; y < height; ++y) {
        uchar* row = out + kPixelOffset + (height - 1 - y) * stride;
        const auto* pixels = reinterpret_cast<const QRgb*>(bgr.constScanLine(static_cast<int>(y)));
        for (int64_t x = 0; x < width; ++x) {
            // An opaque window: premultiplied or not, the colour bytes are the same.
            const QRgb p = pixels[x];
            row[3 * x] = static_cast<uchar>(qBlue(p));
            row[3 * x + 1] = static_cast<uchar>(qGreen(p));
            row[3 * x + 2] = static_cast<uchar>(qRed(p));
        }
    }
    return file;
}
