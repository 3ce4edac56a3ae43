#pragma once

#include <QByteArray>

// When a JPEG picture is whole, shared by the client and the local back-end so that the
// back-end keeps exactly the pictures the client would send.
namespace jpegrule {

// Whether `bytes` hold a JPEG picture whose image data is all there and readable. Qt decodes a
// picture cut short with only a warning, the missing part grey, even when an end marker follows
// the cut: the data is read through (scaled down, so quickly) with libjpeg itself, and any error
// or any of its warnings that data is missing or corrupt refuses it. Safe on any thread.
bool isWholeJpeg(const QByteArray &bytes);

}  // namespace jpegrule
