/*
 * Registers the intro-screen feature's only route, "introScreen": a plain page with
 * IntroScreenView.qml and no controller. The feature has no services.
 */
#include "features/intro_screen/intro_screen_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/intro_screen/intro_screen_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerRoutes()
{
    NavigationRouter::registerRoute({IntroScreenRoutes::introScreen,
                                     NavigationRouter::featurePage(u"IntroScreen/views/IntroScreenView.qml"),
                                     PageKind::Plain});
}

}  // namespace

const Feature introScreenFeature{"introScreen", nullptr, nullptr, registerRoutes};
