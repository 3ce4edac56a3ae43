#pragma once

#include <QByteArray>

// When a JPEG picture is whole, shared by the client and the local back-end so that the
// back-end keeps exactly the pictures the client would send.
namespace jpegrule {

// The most pixels a picture may have: the largest picture the client can decode, an eighth of
// each side (the decoder's smallest scale) within 90 % of Qt's default allocation limit for a
// decoded picture (128 MB at 4 bytes a pixel). A 48- or 108-megapixel photo is far below it.
inline constexpr qint64 maxPixels = qint64(64 * 0.9 * 128 * 1024 * 1024 / 4);

// The fewest pixels a byte of a file can carry. Huffman-coded image data (every JPEG a camera,
// a phone or an editor writes) spends at least one bit on each 8 x 8 block of the
// full-resolution component in a scan that every picture has (its first DC scan, or each
// sequential scan, which spends two), so a picture of w x h pixels takes at least w * h / 512
// bytes, however flat it is. Arithmetic-coded pictures are held to the same floor.
inline constexpr qint64 maxPixelsPerByte = 512;

enum class Verdict {
    whole,        // all of its image data is there and readable
    notJpeg,      // no JPEG header
    implausible,  // its header claims more pixels than accepted or than its bytes can hold
    brokenData,   // its image data is missing, cut or corrupt
};

// What `bytes` hold. The header is read first, and a picture whose claimed size is refused is
// refused before any of its image data is decoded. Qt decodes a picture cut short with only a
// warning, the missing part grey, even when an end marker follows the cut: the data is read
// through (scaled down, line by line, so quickly) with libjpeg itself, and any error or any of
// its warnings that data is missing, corrupt or padded out refuses it; bytes after the end
// marker are not read. A progressive picture's coefficients are held whole while it is read
// (about 3 bytes a pixel, more without chroma subsampling), so the claimed size bounds what a
// check takes. Safe on any thread.
Verdict check(const QByteArray &bytes);

// Whether `bytes` hold a JPEG picture whose image data is all there and readable (check()).
bool isWholeJpeg(const QByteArray &bytes);

}  // namespace jpegrule
