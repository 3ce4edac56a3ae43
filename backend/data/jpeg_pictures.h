#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>

// The JPEG pictures the back-end reads (uploads) and makes (previews, avatars, question images).
namespace jpegpictures {

// The picture when `bytes` hold a whole JPEG picture that decodes, else a null image. It is
// decoded scaled so that it just covers a square of `side` pixels, its longer side at most 8
// times that: a large photo is never decoded at full size. The decoder reads its input a little
// at a time: once `cancelled` turns true it is given no more, ends at once, and the picture is
// null. An upload's picture is read through PictureChecks, which keeps how many are read at once.
QImage read(const QByteArray &bytes, int side, const std::atomic<bool> *cancelled = nullptr);

// The picture as JPEG bytes at that quality (1 to 100).
QByteArray encoded(const QImage &image, int quality);

}  // namespace jpegpictures
