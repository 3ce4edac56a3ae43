/*
 * Registers the keyword search: a SearchByKeywordService built lazily in the locator, and the
 * searchByKeyword route, which shows SearchByKeywordView.qml as a plain page with its own
 * SearchByKeywordController. The Feature record names both registration steps, with its third slot
 * left null.
 */
#include "features/search_by_keyword/search_by_keyword_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"
#include "features/search_by_keyword/services/search_by_keyword_service.h"
#include "features/search_by_keyword/search_by_keyword_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // The lambda runs only when the service is first built, not when it is registered here.
    locator().registerLazySingleton<SearchByKeywordService>([] { return new SearchByKeywordService; });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(
        RouteRegistration{SearchByKeywordRoutes::searchByKeyword,
                          NavigationRouter::featurePage(u"SearchByKeyword/views/SearchByKeywordView.qml"),
                          PageKind::Plain}
            .withController<SearchByKeywordController>());
}

}  // namespace

const Feature searchByKeywordFeature{"searchByKeyword", registerServices, nullptr, registerRoutes};
