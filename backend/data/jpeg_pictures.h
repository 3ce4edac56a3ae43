#pragma once

#include <QByteArray>
#include <QImage>

// The JPEG pictures the back-end reads (uploads) and makes (previews, avatars, question images).
namespace jpegpictures {

// The picture when `bytes` hold a whole JPEG picture that decodes, else a null image. It is
// decoded scaled so that it just covers a square of `side` pixels, its longer side at most 8
// times that: a large photo is never decoded at full size. At most two pictures are read at
// once on the whole back-end; a call waits for its turn.
QImage read(const QByteArray &bytes, int side);

// The picture as JPEG bytes at that quality (1 to 100).
QByteArray encoded(const QImage &image, int quality);

}  // namespace jpegpictures
