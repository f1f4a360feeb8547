#include "output/JpegWriter.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: ours jumps back to
// the point set in Compress.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Everything the compression touches lives here, outside the frame that calls setjmp, so nothing
// read after the jump was held in that frame's registers.
struct Compression {
    jpeg_compress_struct cinfo;
    jpeg_destination_mgr destination;
    ErrorExit error;
    const uchar* pixels;
    qsizetype stride;
    int width;
    int height;
    int quality;
    // The file grows in one malloc'ed block that this struct always knows, so it can be freed
    // whatever point an error left the compressor at (jpeg_mem_dest cannot promise that).
    JOCTET* buffer;
    size_t capacity;
    size_t size;
};

Compression& Owner(j_compress_ptr cinfo) {
    return *static_cast<Compression*>(cinfo->client_data);
}

void StartBuffer(j_compress_ptr cinfo) {
    Compression& c = Owner(cinfo);
    // About a byte per pixel holds a screen at quality 100; GrowBuffer covers the rest.
    c.capacity = static_cast<size_t>(c.width) * static_cast<size_t>(c.height) + 65536;
    c.buffer = static_cast<JOCTET*>(std::malloc(c.capacity));
    if (!c.buffer)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    c.destination.next_output_byte = c.buffer;
    c.destination.free_in_buffer = c.capacity;
}

// Called when the whole buffer is full.
boolean GrowBuffer(j_compress_ptr cinfo) {
    Compression& c = Owner(cinfo);
    const size_t grown = c.capacity * 2;
    auto* bigger = static_cast<JOCTET*>(std::realloc(c.buffer, grown));
    if (!bigger)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 2);
    c.buffer = bigger;
    c.destination.next_output_byte = c.buffer + c.capacity;
    c.destination.free_in_buffer = grown - c.capacity;
    c.capacity = grown;
    return TRUE;
}

void EndBuffer(j_compress_ptr cinfo) {
    Compression& c = Owner(cinfo);
    c.size = c.capacity - c.destination.free_in_buffer;
}

[[noreturn]] void JumpOut(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<ErrorExit*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings stay out of the user's terminal.
void KeepQuiet(j_common_ptr) {}

// Only plain C objects are in this frame and in libjpeg's below it, so leaving by longjmp skips
// no destructor.
bool Compress(Compression& c) {
    c.cinfo.err = jpeg_std_error(&c.error.manager);
    c.error.manager.error_exit = JumpOut;
    c.error.manager.output_message = KeepQuiet;
    if (setjmp(c.error.jump)) {
        jpeg_destroy_compress(&c.cinfo);
        return false;
    }
    jpeg_create_compress(&c.cinfo);
    c.cinfo.client_data = &c;
    c.destination.init_destination = StartBuffer;
    c.destination.empty_output_buffer = GrowBuffer;
    c.destination.term_destination = EndBuffer;
    c.cinfo.dest = &c.destination;
    c.cinfo.image_width = static_cast<JDIMENSION>(c.width);
    c.cinfo.image_height = static_cast<JDIMENSION>(c.height);
    // The rows are Qt's 32-bit pixels as they lie in memory; libjpeg-turbo drops the fourth
    // byte itself, and the file still holds three colour components.
    c.cinfo.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.cinfo.in_color_space = JCS_EXT_BGRX;
#else
    c.cinfo.in_color_space = JCS_EXT_XRGB;
#endif
    // The defaults keep write_JFIF_header TRUE and add no progression: a baseline JFIF file.
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, c.quality, TRUE); // TRUE: tables limited to baseline's 8 bits
    jpeg_start_compress(&c.cinfo, TRUE);
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        // libjpeg takes rows as writable pointers but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(c.pixels + c.stride * c.cinfo.next_scanline);
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return true;
}

} // namespace

bool EncodeJpeg(const QImage& picture, int quality, QByteArray* out, QString* error) {
    out->clear();
    if (picture.isNull()) {
        *error = QStringLiteral("empty picture");
        return false;
    }
    // A screen grab is RGB32 already, so this copies nothing.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    Compression c{};
    c.pixels = rgb.constBits();
    c.stride = rgb.bytesPerLine();
    c.width = rgb.width();
    c.height = rgb.height();
    c.quality = quality;
    const bool done = Compress(c);
    if (done)
        *out = QByteArray(reinterpret_cast<const char*>(c.buffer), static_cast<qsizetype>(c.size));
    else
        *error = QString::fromLocal8Bit(c.error.message);
    std::free(c.buffer);
    return done;
}
