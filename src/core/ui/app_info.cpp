/*
 * Supplies the version label text, and shows the IP address setup link in every build except
 * production.
 */
#include "core/ui/app_info.h"

#include "core/constants/app_constants.h"
#include "core/constants/build_type.h"

QString AppInfo::versionLabel()
{
    return QStringLiteral("Kavro V") + appConstants().appVersion();
}

bool AppInfo::showsIpAddressSetupLink()
{
    return buildType != BuildType::production;
}
