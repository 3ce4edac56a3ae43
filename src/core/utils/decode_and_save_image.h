#pragma once

#include <QString>

// The argument of decodeAndSaveImage: plain values that can be handed to a worker.
struct DecodeAndSaveParams
{
    QString file;           // the JPEG picture chosen by the user
    QString directoryPath;  // the folder of the scratch file (AppPaths::privateTempDir())
};

// Re-encodes the chosen picture as a baseline JPEG at quality 25 into
// directoryPath + "/kavro_file_upload.jpg", replacing the previous one, and returns that path.
// The content must be JPEG whatever the file's name says. Blocking: run it with
// runOnWorker(&decodeAndSaveImage, params). Throws FileError when the file cannot be read,
// decoded or written. Two runs must not overlap: they share the scratch file.
QString decodeAndSaveImage(DecodeAndSaveParams params);
