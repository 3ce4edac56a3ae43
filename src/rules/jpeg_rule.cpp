#include "rules/jpeg_rule.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg's own limit on what a picture coded in several scans holds, a backstop behind the
// check of its header: what else a read takes at an eighth of the size is far less.
constexpr long maxMemoryBytes = long(jpegrule::maxHeldBytes + 16 * 1024 * 1024);

// libjpeg's error manager and progress monitor, with where to go back to on an error, on the
// first warning that the image data is broken, once the scans read too many blocks or once the
// read is cancelled. Nothing is printed.
struct Reading
{
    jpeg_error_mgr errors;  // first: libjpeg hands back its address
    jpeg_progress_mgr progress;
    std::jmp_buf exit;
    const std::atomic<bool> *cancelled = nullptr;
    bool dataBroken = false;
    bool tooCostly = false;
    bool wasCancelled = false;
    bool countsScans = false;  // coded in several scans: their blocks are counted
    int scan = 0;              // the last scan counted
    qint64 blockReads = 0;
};

Reading &readingOf(j_common_ptr info)
{
    return *reinterpret_cast<Reading *>(info->err);
}

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(readingOf(info).exit, 1);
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
        // The verdict is known: the rest is not read.
        readingOf(info).dataBroken = true;
        leave(info);
    default:
        break;
    }
}

// Called before each line of blocks is read (of each scan, for a picture coded in several) and
// once a scan's header is: the read ends there once it is cancelled, and each scan of a picture
// coded in several counts the blocks of its components.
void countScan(j_common_ptr common)
{
    auto *info = reinterpret_cast<j_decompress_ptr>(common);
    Reading &reading = readingOf(common);
    if (reading.cancelled && reading.cancelled->load(std::memory_order_relaxed)) {
        reading.wasCancelled = true;
        leave(common);
    }
    if (!reading.countsScans || info->input_scan_number == reading.scan)
        return;
    reading.scan = info->input_scan_number;
    for (int i = 0; i < info->comps_in_scan; ++i) {
        const jpeg_component_info &component = *info->cur_comp_info[i];
        reading.blockReads += qint64(component.width_in_blocks) * qint64(component.height_in_blocks);
    }
    if (reading.blockReads > jpegrule::maxBlockReads) {
        reading.tooCostly = true;
        leave(common);
    }
}

bool isStandalone(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);  // TEM, RST0 to RST7, SOI
}

// The bytes of the image data of the scans in `bytes`, up to the end marker: not the segments
// between them (header, tables, comments, application data), nor the stuffed zeros, restart
// markers and fill bytes within them. Read as libjpeg reads a file, bytes that are no segment
// count for nothing (libjpeg warns of them, which refuses the picture).
qint64 codedBytes(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    qint64 count = 0;
    qsizetype at = 2;  // after the start marker
    while (at + 1 < size) {
        if (data[at] != 0xFF || data[at + 1] == 0xFF) {
            ++at;
            continue;
        }
        const unsigned char marker = data[at + 1];
        at += 2;
        if (marker == 0xD9)  // the end
            break;
        if (isStandalone(marker) || marker == 0x00)
            continue;
        if (at + 1 >= size)
            break;
        const qsizetype length = (qsizetype(data[at]) << 8) | data[at + 1];
        at += length;
        if (marker != 0xDA)
            continue;
        // A scan's data runs to the next marker that is no restart marker.
        while (at < size) {
            const void *mark = std::memchr(data + at, 0xFF, size_t(size - at));
            const qsizetype markAt = mark ? static_cast<const unsigned char *>(mark) - data : size;
            count += markAt - at;
            at = markAt;
            if (at == size)
                break;
            qsizetype next = at + 1;
            while (next < size && data[next] == 0xFF)
                ++next;
            if (next < size && data[next] == 0x00) {
                ++count;  // a stuffed 0xFF
                at = next + 1;
            } else if (next < size && data[next] >= 0xD0 && data[next] <= 0xD7) {
                at = next + 1;
            } else {
                at = next - 1;  // the marker's 0xFF
                break;
            }
        }
    }
    return count;
}

bool plausibleSize(const jpeg_decompress_struct &info, const QByteArray &bytes)
{
    const qint64 pixels = qint64(info.image_width) * qint64(info.image_height);
    return pixels <= jpegrule::maxPixels && pixels <= codedBytes(bytes) * jpegrule::maxPixelsPerByte;
}

// What libjpeg holds of a picture coded in several scans: each component's blocks, rounded up
// to its sampling factors.
qint64 heldBytes(const jpeg_decompress_struct &info)
{
    const auto roundedUp = [](qint64 count, qint64 multiple) { return (count + multiple - 1) / multiple * multiple; };
    qint64 blocks = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info &component = info.comp_info[i];
        blocks += roundedUp(component.width_in_blocks, component.h_samp_factor)
                  * roundedUp(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * qint64(sizeof(JBLOCK));
}

// Reads the header alone; false when it cannot be read.
bool readHeader(jpeg_decompress_struct &info, Reading &reading, const QByteArray &bytes)
{
    if (setjmp(reading.exit))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    return true;
}

// Reads the header, then the picture through, decoded at an eighth of its size (the image data
// is read whole all the same). On an error, `failure` says how far it came.
jpegrule::Verdict readThrough(jpeg_decompress_struct &info, Reading &reading, const QByteArray &bytes)
{
    // Volatile: read after a return through longjmp.
    volatile jpegrule::Verdict failure = jpegrule::Verdict::notJpeg;
    if (setjmp(reading.exit)) {
        if (reading.wasCancelled)
            return jpegrule::Verdict::cancelled;
        if (reading.tooCostly)
            return jpegrule::Verdict::tooCostly;
        return reading.dataBroken ? jpegrule::Verdict::brokenData : failure;
    }
    jpeg_create_decompress(&info);
    // Past the limit, libjpeg ends with an error instead of allocating.
    info.mem->max_memory_to_use = maxMemoryBytes;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.arith_code)
        return jpegrule::Verdict::unsupported;
    if (!plausibleSize(info, bytes))
        return jpegrule::Verdict::implausible;
    if (jpeg_has_multiple_scans(&info)) {
        if (heldBytes(info) > jpegrule::maxHeldBytes)
            return jpegrule::Verdict::tooCostly;
        reading.countsScans = true;
    }
    info.progress = &reading.progress;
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

std::optional<Header> header(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    jpeg_decompress_struct info{};
    Reading reading{};
    info.err = jpeg_std_error(&reading.errors);
    reading.errors.error_exit = leave;
    reading.errors.emit_message = takeMessage;
    std::optional<Header> header;
    if (readHeader(info, reading, bytes)) {
        const bool progressive = jpeg_has_multiple_scans(&info);
        header = Header{int(info.image_width), int(info.image_height), progressive, progressive ? heldBytes(info) : 0};
    }
    jpeg_destroy_decompress(&info);
    return header;
}

Verdict check(const QByteArray &bytes, const std::atomic<bool> *cancelled)
{
    if (bytes.isEmpty())
        return Verdict::notJpeg;
    if (cancelled && cancelled->load())
        return Verdict::cancelled;
    jpeg_decompress_struct info{};
    Reading reading{};
    reading.cancelled = cancelled;
    info.err = jpeg_std_error(&reading.errors);
    reading.errors.error_exit = leave;
    reading.errors.emit_message = takeMessage;
    reading.progress.progress_monitor = countScan;
    const Verdict verdict = readThrough(info, reading, bytes);
    jpeg_destroy_decompress(&info);
    return verdict;
}

bool isWholeJpeg(const QByteArray &bytes, const std::atomic<bool> *cancelled)
{
    return check(bytes, cancelled) == Verdict::whole;
}

}  // namespace jpegrule
