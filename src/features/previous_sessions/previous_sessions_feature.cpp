/*
 * Registers the history of sessions with the application: a service created lazily in the locator,
 * and one route whose page is the history view with its controller attached. The Feature record
 * ties both steps to the name "previousSessions" and leaves its third slot empty.
 */
#include "features/previous_sessions/previous_sessions_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/previous_sessions/controllers/previous_sessions_controller.h"
#include "features/previous_sessions/services/previous_sessions_service.h"
#include "features/previous_sessions/previous_sessions_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // The service is built on its first request through its default constructor, which takes its
    // own services from the locator.
    locator().registerLazySingleton<PreviousSessionsService>([] { return new PreviousSessionsService; });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(
        RouteRegistration{PreviousSessionsRoutes::previousSessions,
                          NavigationRouter::featurePage(u"PreviousSessions/views/PreviousSessionsView.qml"),
                          PageKind::Plain}
            .withController<PreviousSessionsController>());
}

}  // namespace

const Feature previousSessionsFeature{"previousSessions", registerServices, nullptr, registerRoutes};
