#pragma once

// Which kind of device the application runs on. The desktop build (Windows, and Linux, which
// follows the Windows branches) is the default; tests can switch to phone to run phone paths.
#include <QString>

enum class PlatformKind { desktop, phone };

class PlatformInfo
{
public:
    static PlatformKind kind();
    static bool isDesktop() { return kind() == PlatformKind::desktop; }
    static bool isPhone() { return kind() == PlatformKind::phone; }
    static void setKindForTesting(PlatformKind kind);

    // The application's package name on Android (its store identifier); empty elsewhere.
    static QString packageName();
    static void setPackageNameForTesting(const QString &name);
};
