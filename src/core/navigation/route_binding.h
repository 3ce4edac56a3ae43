#pragma once

#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"

// The route a screen's state was made on: the navigator's current route at that moment (the
// page is made with its route). Asynchronous work asks isOpen() before it shows anything, for
// the user may have left the screen while a call was awaited. A copy outlives the state.
class RouteBinding
{
public:
    RouteBinding() : m_navigation(locator().get<NavigationService>()), m_routeId(m_navigation->currentRouteId()) {}

    NavigationService *navigation() const { return m_navigation; }
    int routeId() const { return m_routeId; }
    bool isOpen() const { return m_navigation->isRouteOpen(m_routeId); }
    // What the route's screen keeps for the route's life (null once the route has left).
    PageStorage *pageStorage() const { return m_navigation->pageStorage(m_routeId); }

private:
    NavigationService *m_navigation;
    int m_routeId;
};
