#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Writes a colour JPEG picture of that size, such as a 48 to 108 megapixel camera takes, without
// holding a full-colour picture of that size in memory (a 16-colour picture, one byte a pixel,
// encoded in colour). False when it cannot be written.
bool writeLargeColourJpeg(const QString &path, int width, int height);

// An ordinary phone photo as its JPEG bytes: sequential (baseline), 4:2:0, with a grain that
// takes the bytes a camera's noise does (a 4032 x 3024 one takes about 2 MB).
QByteArray phonePhoto(int width, int height);

// A small grey progressive picture (2048 x 2048 pixels, a few kilobytes) whose last scan is
// repeated `repeats` times: each scan reads every block again, so that checking it takes about
// (repeats + 2) x 65,536 block reads (a second or two for 400 repeats, the most a check reads).
QByteArray slowToCheckJpeg(int repeats);

// The JPEG picture with the width and height of its frame header (baseline or progressive)
// replaced: a file that claims a picture its bytes do not hold.
QByteArray jpegClaimingSize(QByteArray jpeg, int width, int height);

}  // namespace testsupport
