#pragma once

#include <QSize>
#include <QString>

// The argument of decodeAndSaveImage: plain values that can be handed to a worker.
struct DecodeAndSaveParams
{
    QString file;           // the JPEG picture chosen by the user
    QString directoryPath;  // the folder of the scratch file (AppPaths::privateTempDir())
    // The scratch file's name in that folder; give each upload a name of its own.
    QString fileName = QStringLiteral("kavro_file_upload.jpg");
};

// The size at which a picture of `size` is decoded: invalid when Qt decodes it whole, else the
// largest size of the same proportions that stays within Qt's allocation limit for decoded
// pictures (QImageReader::allocationLimit()).
QSize decodedSizeWithinLimit(QSize size);

// Re-encodes the chosen picture as a baseline JPEG at quality 25 into
// directoryPath + "/" + fileName, replacing a file of that name, and returns that path. A
// picture too large for Qt to decode whole is decoded scaled down within the limit.
// The content must be JPEG whatever the file's name says. Blocking: run it with
// runOnWorker(&decodeAndSaveImage, params). Throws FileError when the file cannot be read,
// decoded or written. Two runs must not share a scratch file name.
QString decodeAndSaveImage(DecodeAndSaveParams params);
