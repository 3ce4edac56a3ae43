#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <cstddef>

// The JPEG pictures the back-end reads (uploads) and makes (previews, avatars, question images).
namespace jpegpictures {

// The picture when `bytes` hold a whole JPEG picture that decodes, else a null image. It is
// decoded scaled so that it just covers a square of `side` pixels, its longer side at most 8
// times that: a large photo is never decoded at full size. Once `cancelled` turns true the read
// ends before its next line of blocks (of each scan) or of the picture, and the picture is null.
// An upload's picture is read through PictureChecks, which keeps how many are read at once.
QImage read(const QByteArray &bytes, int side, const std::atomic<bool> *cancelled = nullptr);

// The memory read() takes for `bytes`, beside the bytes themselves, as their header tells it: the
// coefficients a picture coded in several scans holds whole, the picture decoded at the scale the
// decoder picks and its scaled copy, and the decoder's own buffers, a few megabytes above what a
// read measures: 9 MB for a phone's photo, 150 and 290 for a 48-megapixel progressive one (with
// and without the usual chroma subsampling); a little for bytes that are no JPEG picture, which
// is refused from its header.
size_t readingMemory(const QByteArray &bytes, int side);

// The picture as JPEG bytes at that quality (1 to 100).
QByteArray encoded(const QImage &image, int quality);

}  // namespace jpegpictures
