#pragma once

#include <QByteArray>

#include <atomic>
#include <optional>

// When a JPEG picture is whole, shared by the client and the local back-end so that the
// back-end keeps exactly the pictures the client would send.
namespace jpegrule {

// The most pixels a picture may have: the largest picture the client can decode, an eighth of
// each side (the decoder's smallest scale) within 90 % of Qt's default allocation limit for a
// decoded picture (128 MB at 4 bytes a pixel). A 48- or 108-megapixel photo is far below it.
inline constexpr qint64 maxPixels = qint64(64 * 0.9 * 128 * 1024 * 1024 / 4);

// The fewest pixels a byte of its coded image data can carry (the data of its scans: not its
// header, tables, comments, application segments or anything after its end marker). Huffman-coded
// data (every JPEG a camera, a phone or an editor writes) spends at least one bit on each 8 x 8
// block of the full-resolution component in a scan that every picture has (its first DC scan, or
// each sequential scan, which spends two), so a picture of w x h pixels takes at least w * h / 512
// bytes of it, however flat it is.
inline constexpr qint64 maxPixelsPerByte = 512;

// What a picture coded in several scans (progressive) may need held while it is read: its
// coefficients, 128 bytes for each 8 x 8 block of each component, are held whole. A 48-megapixel
// photo needs 280 MiB without chroma subsampling (8064 x 6048), 140 MiB with the usual 4:2:0; a
// 108-megapixel one 310 MiB with 4:2:0.
inline constexpr qint64 maxHeldBytes = 320LL * 1024 * 1024;

// How many 8 x 8 blocks the scans of a picture coded in several scans may read in all: each scan
// reads every block of its components, and a file may repeat a scan any number of times. A
// 48-megapixel photo without subsampling in libjpeg's ten progressive scans reads 10.7 million, a
// 108-megapixel 4:2:0 one 13.5 million, and no picture within maxHeldBytes that libjpeg writes
// reads more than 16 million. A read takes at most about 70 ns (a refinement scan over empty
// blocks, on a busy machine), so the scans of any picture take two or three seconds at most. A
// sequential picture (one scan) reads each of its blocks once, line by line.
inline constexpr qint64 maxBlockReads = 32'000'000;

enum class Verdict {
    whole,        // all of its image data is there and readable
    notJpeg,      // no JPEG header
    implausible,  // its header claims more pixels than accepted or than its coded data can hold
    unsupported,  // arithmetic-coded, which no camera, phone or editor writes
    tooCostly,    // it would hold more than maxHeldBytes, or its scans read more than maxBlockReads blocks
    brokenData,   // its image data is missing, cut or corrupt
    cancelled,    // the read was given up before its verdict was known
};

// What a picture's header says of what reading it takes, read from its header alone.
struct Header
{
    int width = 0;
    int height = 0;
    bool progressive = false;  // coded in several scans
    // What a picture coded in several scans holds while it is read (its coefficients, see
    // maxHeldBytes); 0 for one coded in one scan.
    qint64 heldBytes = 0;
};

// The header of `bytes`, or nullopt when they begin with no JPEG header that libjpeg reads.
std::optional<Header> header(const QByteArray &bytes);

// What `bytes` hold. The header is read first, and a picture whose header is refused
// (implausible, unsupported, or needing more than maxHeldBytes) is refused before any memory is
// taken for its image data or any of it is decoded. Qt decodes a picture cut short with only a
// warning, the missing part grey, even when an end marker follows the cut: the data is read
// through (scaled down, line by line, so quickly) with libjpeg itself, and any error or any of
// its warnings that data is missing, corrupt or padded out refuses it; bytes after the end
// marker are not read. libjpeg completes arithmetic-coded data cut short with zeros without a
// word, and such data can be far denser than the floor above: arithmetic-coded pictures are
// refused from their header. So a check holds at most about maxHeldBytes, and reads each block
// once (a sequential picture) or at most maxBlockReads blocks in all, whatever the bytes. Once
// `cancelled` turns true the read ends before its next line of blocks (cancelled). Safe on any
// thread.
Verdict check(const QByteArray &bytes, const std::atomic<bool> *cancelled = nullptr);

// Whether `bytes` hold a JPEG picture whose image data is all there and readable (check()).
bool isWholeJpeg(const QByteArray &bytes, const std::atomic<bool> *cancelled = nullptr);

}  // namespace jpegrule
