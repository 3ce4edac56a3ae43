#pragma once

#include <QByteArray>
#include <QByteArrayView>

// When a JPEG picture is whole, shared by the client and the local back-end so that the
// back-end keeps exactly the pictures the client would send.
namespace jpegrule {

// Qt decodes a JPEG cut short with only a warning, the missing part grey. The image data of the
// last scan (entropy-coded, where FF D9 cannot occur) must end with the end-of-image marker;
// an embedded thumbnail's own markers come before that scan.
inline bool isWholeJpeg(const QByteArray &bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan + 2) >= 0;
}

}  // namespace jpegrule
