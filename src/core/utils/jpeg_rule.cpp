#include "jpeg_rule.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// What reading one picture may allocate: a progressive 48-megapixel photo needs about 150 MB.
constexpr long maxMemoryBytes = 1024L * 1024 * 1024;

// libjpeg's error manager, with where to go back to on an error or on the first warning that
// the image data is broken. Nothing is printed.
struct Errors
{
    jpeg_error_mgr manager;  // first: libjpeg hands back its address
    std::jmp_buf exit;
    bool dataBroken = false;
};

Errors &errorsOf(j_common_ptr info)
{
    return *reinterpret_cast<Errors *>(info->err);
}

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(errorsOf(info).exit, 1);
}

void takeMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;  // trace messages
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:       // the data of a scan ends early (an end marker put after a cut)
    case JWRN_JPEG_EOF:         // the file ends early
    case JWRN_EXTRANEOUS_DATA:  // bytes that are no image data before a marker (a cut padded out)
    case JWRN_MUST_RESYNC:      // a restart marker out of place
    case JWRN_HUFF_BAD_CODE:    // data that does not decode
    case JWRN_ARITH_BAD_CODE:
        // The verdict is known: the rest is not read.
        errorsOf(info).dataBroken = true;
        leave(info);
    default:
        break;
    }
}

bool plausibleSize(const jpeg_decompress_struct &info, qsizetype byteCount)
{
    const qint64 pixels = qint64(info.image_width) * qint64(info.image_height);
    return pixels <= jpegrule::maxPixels && pixels <= qint64(byteCount) * jpegrule::maxPixelsPerByte;
}

// Reads the header, then the picture through, decoded at an eighth of its size (the image data
// is read whole all the same). On an error, `verdict` says how far it came.
jpegrule::Verdict readThrough(jpeg_decompress_struct &info, Errors &errors, const QByteArray &bytes)
{
    // Volatile: read after a return through longjmp.
    volatile jpegrule::Verdict failure = jpegrule::Verdict::notJpeg;
    if (setjmp(errors.exit))
        return errors.dataBroken ? jpegrule::Verdict::brokenData : failure;
    jpeg_create_decompress(&info);
    // A progressive picture is held whole while it is read. Past the limit, libjpeg ends with an
    // error instead of allocating.
    info.mem->max_memory_to_use = maxMemoryBytes;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!plausibleSize(info, bytes.size()))
        return jpegrule::Verdict::implausible;
    failure = jpegrule::Verdict::brokenData;
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.do_block_smoothing = FALSE;
    jpeg_start_decompress(&info);
    const JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                      info.output_width * JDIMENSION(info.output_components),
                                                      JDIMENSION(info.rec_outbuf_height));
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, JDIMENSION(info.rec_outbuf_height));
    jpeg_finish_decompress(&info);
    return jpegrule::Verdict::whole;
}

}  // namespace

namespace jpegrule {

Verdict check(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return Verdict::notJpeg;
    jpeg_decompress_struct info{};
    Errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.emit_message = takeMessage;
    const Verdict verdict = readThrough(info, errors, bytes);
    jpeg_destroy_decompress(&info);
    return verdict;
}

bool isWholeJpeg(const QByteArray &bytes)
{
    return check(bytes) == Verdict::whole;
}

}  // namespace jpegrule
