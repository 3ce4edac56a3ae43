/*
 * Keeps the platform kind and a test package name in file-level globals; the kind stays desktop
 * unless a test changes it.
 */
#include "core/platform/platform_info.h"

#ifdef Q_OS_ANDROID
#include <QCoreApplication>
#include <QJniObject>
#endif

namespace {
PlatformKind g_kind = PlatformKind::desktop;
QString g_testPackageName;
}  // namespace

PlatformKind PlatformInfo::kind()
{
    return g_kind;
}

void PlatformInfo::setKindForTesting(PlatformKind kind)
{
    g_kind = kind;
}

QString PlatformInfo::packageName()
{
    // A non-empty test name wins over the platform's own, and setting an empty name brings back
    // the real lookup.
    if (!g_testPackageName.isEmpty())
        return g_testPackageName;
#ifdef Q_OS_ANDROID
    return QJniObject(QNativeInterface::QAndroidApplication::context())
        .callObjectMethod<jstring>("getPackageName")
        .toString();
#else
    return {};
#endif
}

void PlatformInfo::setPackageNameForTesting(const QString &name)
{
    g_testPackageName = name;
}
