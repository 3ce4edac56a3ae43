/*
 * Registers the notes service and the "myNotes" route, whose page comes with its own
 * MyNotesController; the feature has no shared-controller step, hence nullptr.
 */
#include "features/my_notes/my_notes_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/my_notes/controllers/my_notes_controller.h"
#include "features/my_notes/services/my_notes_service.h"
#include "features/my_notes/my_notes_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // Built on first use, for example when the route's controller asks the locator for it.
    locator().registerLazySingleton<MyNotesService>([] { return new MyNotesService; });
}

void registerRoutes()
{
    // withController attaches a MyNotesController to each page of this route.
    NavigationRouter::registerRoute(RouteRegistration{MyNotesRoutes::myNotes,
                                                      NavigationRouter::featurePage(u"MyNotes/views/MyNotesView.qml"),
                                                      PageKind::Plain}
                                        .withController<MyNotesController>());
}

}  // namespace

const Feature myNotesFeature{"myNotes", registerServices, nullptr, registerRoutes};
