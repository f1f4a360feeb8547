#include "ui/JpegReader.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace {

constexpr int kEdgeMargin = 16; // the widest block libjpeg crops at (2 × 8 pixels)

// libjpeg reports a fatal error by calling error_exit, which must not return: ours jumps back to
// the point set in Decompress.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Everything the decompression touches lives here, outside the frame that calls setjmp, so
// nothing read after the jump was held in that frame's registers.
struct Decompression {
    jpeg_decompress_struct cinfo;
    ErrorExit error;
    const QByteArray* file;
    QRect wanted;
    DecodedJpeg result;
};

[[noreturn]] void JumpOut(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorExit*>(cinfo->err)->jump, 1);
}

// Warnings stay out of the user's terminal.
void KeepQuiet(j_common_ptr, int) {}

// Only plain C objects and the heap-held Decompression are touched in this frame after setjmp, so
// leaving by longjmp skips no destructor that matters.
bool Decompress(Decompression& d) {
    d.cinfo.err = jpeg_std_error(&d.error.manager);
    d.error.manager.error_exit = JumpOut;
    d.error.manager.emit_message = KeepQuiet;
    if (setjmp(d.error.jump)) {
        jpeg_destroy_decompress(&d.cinfo);
        d.result.pixels = QImage();
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(d.file->constData()),
                 static_cast<unsigned long>(d.file->size()));
    jpeg_read_header(&d.cinfo, TRUE);
    // Qt's RGB32 as it lies in memory; libjpeg-turbo sets the fourth byte to 0xFF itself.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    d.cinfo.out_color_space = JCS_EXT_BGRX;
#else
    d.cinfo.out_color_space = JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&d.cinfo);

    const QRect whole(0, 0, static_cast<int>(d.cinfo.output_width),
                      static_cast<int>(d.cinfo.output_height));
    const QRect area = d.wanted.isNull() ? whole : d.wanted & whole;
    if (area.isEmpty()) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    // Columns outside the part are never transformed, rows above it are only entropy-decoded,
    // and rows below it are not read at all. The colour of a cropped edge column is upsampled
    // without its neighbour and comes out a level or two off; a margin of one block on each side
    // keeps every pixel of the part as it is in the whole picture.
    const QRect columns =
        QRect(area.left() - kEdgeMargin, 0, area.width() + 2 * kEdgeMargin, 1) & whole;
    auto left = static_cast<JDIMENSION>(columns.left());
    auto width = static_cast<JDIMENSION>(columns.width());
    if (width < d.cinfo.output_width)
        jpeg_crop_scanline(&d.cinfo, &left, &width);
    if (area.top() > 0)
        jpeg_skip_scanlines(&d.cinfo, static_cast<JDIMENSION>(area.top()));

    d.result.pixels =
        QImage(static_cast<int>(d.cinfo.output_width), area.height(), QImage::Format_RGB32);
    if (d.result.pixels.isNull()) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    d.result.origin = QPoint(static_cast<int>(left), area.top());
    d.result.fullSize = whole.size();
    const auto end = static_cast<JDIMENSION>(area.top() + area.height());
    std::array<JSAMPROW, 16> rows{};
    while (d.cinfo.output_scanline < end) {
        const JDIMENSION first = d.cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(end - first, rows.size());
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = d.result.pixels.scanLine(static_cast<int>(first + i) - area.top());
        jpeg_read_scanlines(&d.cinfo, rows.data(), count);
    }
    // Rows left unread are dropped with the decompressor.
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

} // namespace

DecodedJpeg DecodeJpeg(const QByteArray& file, const QRect& wanted) {
    auto d = std::make_unique<Decompression>();
    d->file = &file;
    d->wanted = wanted;
    if (!Decompress(*d))
        return {};
    return std::move(d->result);
}
