/*
 * Registers the favourite lists feature: MyListsService as a lazy singleton in the locator, and
 * two routes, each of which creates its own controller.
 */
#include "features/my_lists/my_lists_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/my_lists/controllers/list_questions_controller.h"
#include "features/my_lists/controllers/my_lists_controller.h"
#include "features/my_lists/models/list_questions_view_arguments.h"
#include "features/my_lists/services/my_lists_service.h"
#include "features/my_lists/my_lists_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // Built on first lookup, which both controllers' default constructors perform.
    locator().registerLazySingleton<MyListsService>([] { return new MyListsService; });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(RouteRegistration{MyListsRoutes::myLists,
                                                      NavigationRouter::featurePage(u"MyLists/views/MyListsView.qml"),
                                                      PageKind::Plain}
                                        .withController<MyListsController>());
    // checking attaches ListQuestionsViewArguments::read to the route. It accepts a ListModel, or
    // a map or JS object with a whole-number "id" and a text "name", and rejects anything else.
    NavigationRouter::registerRoute(
        RouteRegistration{MyListsRoutes::listQuestions,
                          NavigationRouter::featurePage(u"MyLists/views/ListQuestionsView.qml"), PageKind::Plain}
            .withController<ListQuestionsController>()
            .checking<ListQuestionsViewArguments>());
}

}  // namespace

const Feature myListsFeature{"myLists", registerServices, nullptr, registerRoutes};
