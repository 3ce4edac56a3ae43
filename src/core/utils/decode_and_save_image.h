#pragma once

#include <QString>

// The argument of decodeAndSaveImage: plain values that can be handed to a worker.
struct DecodeAndSaveParams
{
    QString file;           // the JPEG picture chosen by the user
    QString directoryPath;  // the folder of the scratch file (AppPaths::privateTempDir())
    // The scratch file's name in that folder; give each upload a name of its own.
    QString fileName = QStringLiteral("kavro_file_upload.jpg");
};

// Re-encodes the chosen picture as a baseline JPEG at quality 25 into
// directoryPath + "/" + fileName, replacing a file of that name, and returns that path.
// The content must be JPEG whatever the file's name says. Blocking: run it with
// runOnWorker(&decodeAndSaveImage, params). Throws FileError when the file cannot be read,
// decoded or written. Two runs must not share a scratch file name.
QString decodeAndSaveImage(DecodeAndSaveParams params);
