#include "jpeg_rule.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// What reading one picture may allocate: a progressive 48-megapixel photo needs about 150 MB.
constexpr long maxMemoryBytes = 1024L * 1024 * 1024;

// libjpeg's error manager, with where to go back to on an error and whether a warning said
// that the image data is missing or corrupt. Nothing is printed.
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
    case JWRN_HIT_MARKER:     // the data of a scan ends early (an end marker put after a cut)
    case JWRN_JPEG_EOF:       // the file ends early
    case JWRN_MUST_RESYNC:    // a restart marker out of place
    case JWRN_HUFF_BAD_CODE:  // data that does not decode
    case JWRN_ARITH_BAD_CODE:
        errorsOf(info).dataBroken = true;
        break;
    default:
        break;
    }
}

// Reads the picture through, decoded at an eighth of its size (the image data is read whole
// all the same). False on an error; `errors` tells of the warnings.
bool readThrough(jpeg_decompress_struct &info, Errors &errors, const QByteArray &bytes)
{
    if (setjmp(errors.exit))
        return false;
    jpeg_create_decompress(&info);
    // A progressive picture is held whole while it is read: a small file may claim a size that
    // needs gigabytes. Past the limit, libjpeg ends with an error instead of allocating.
    info.mem->max_memory_to_use = maxMemoryBytes;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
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
    return true;
}

}  // namespace

namespace jpegrule {

bool isWholeJpeg(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    jpeg_decompress_struct info{};
    Errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.emit_message = takeMessage;
    const bool read = readThrough(info, errors, bytes);
    jpeg_destroy_decompress(&info);
    return read && !errors.dataBroken;
}

}  // namespace jpegrule
