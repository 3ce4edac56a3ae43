#include "support/route_hooks_for_tests.h"

#include "core/navigation/route_hooks.h"

namespace testsupport {

void useApplicationRouteHooks()
{
    WiredRoutes<RouteHooks>::set({
        .signedOut = QStringLiteral("introScreen"),
        .home = QStringLiteral("home"),
        .account = QStringLiteral("myAccount"),
        .profile = QStringLiteral("myProfileMain"),
        .start = QStringLiteral("splash"),
    });
}

}  // namespace testsupport
