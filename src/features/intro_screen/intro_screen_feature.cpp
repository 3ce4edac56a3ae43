#include "features/intro_screen/intro_screen_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"

using namespace Qt::StringLiterals;

namespace {

void registerRoutes()
{
    NavigationRouter::registerRoute(
        {u"introScreen"_s, NavigationRouter::featurePage(u"IntroScreen/views/IntroScreenView.qml"), PageKind::Plain});
}

}  // namespace

const Feature introScreenFeature{"introScreen", nullptr, nullptr, registerRoutes};
