#include "core/platform/platform_info.h"

namespace {
PlatformKind g_kind = PlatformKind::desktop;
}

PlatformKind PlatformInfo::kind()
{
    return g_kind;
}

void PlatformInfo::setKindForTesting(PlatformKind kind)
{
    g_kind = kind;
}
