#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Writes a colour JPEG picture of that size, such as a 48 to 108 megapixel camera takes, without
// holding a full-colour picture of that size in memory (a 16-colour picture, one byte a pixel,
// encoded in colour). False when it cannot be written.
bool writeLargeColourJpeg(const QString &path, int width, int height);

// The JPEG picture with the width and height of its frame header (baseline or progressive)
// replaced: a file that claims a picture its bytes do not hold.
QByteArray jpegClaimingSize(QByteArray jpeg, int width, int height);

}  // namespace testsupport
