#pragma once

#include <QString>

// Where the application keeps its local files.
//
// The files that live "in the temporary folder" (module cache, resume files, installation
// marker, scratch pictures) go to a private per-user folder instead of the system's shared
// temporary directory: there a file of fixed name could be planted or read by another user.
class AppPaths
{
public:
    AppPaths() = delete;

    // The private folder (created on demand, owner-only access), looked up afresh on each
    // call. Safe to call from any thread.
    static QString privateTempDir();
    // privateTempDir() followed by fileName, which starts with '/' ("/kavro_data.json").
    static QString privateTempFile(QLatin1StringView fileName);

    // Moves the private folder to dir (empty: back to the standard location).
    static void setPrivateTempDirForTesting(const QString &dir);
};
