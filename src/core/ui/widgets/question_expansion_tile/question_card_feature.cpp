#include "core/ui/widgets/question_expansion_tile/question_card_feature.h"

#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/question_images_full_screen_arguments.h"
#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "core/ui/widgets/question_expansion_tile/question_card_routes.h"
#include "core/ui/widgets/question_expansion_tile/services/question_expansion_tile_service.h"

using namespace Qt::StringLiterals;

namespace {

QUrl cardView(QStringView file)
{
    return QUrl(u"qrc:/Kavro/Core/ui/widgets/question_expansion_tile/views/"_s + file.toString());
}

void registerServices()
{
    locator().registerLazySingleton<QuestionExpansionTileService>([] { return new QuestionExpansionTileService; });
    // The favourite lists' one owner; its calls are the card service's.
    locator().registerLazySingleton<FavouriteListsStore>([] {
        auto *store = new FavouriteListsStore(locator().get<QuestionExpansionTileService>());
        QObject::connect(locator().get<UnauthorizedUserService>(), &UnauthorizedUserService::wiping, store,
                         &FavouriteListsStore::clear);
        return store;
    });
}

void registerSharedControllers()
{
    locator().registerLazySingleton<QuestionExpansionTileController>(
        [] { return new QuestionExpansionTileController(locator().get<QuestionExpansionTileService>()); });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(RouteRegistration{QuestionCardRoutes::attachmentFullScreen,
                                                      cardView(u"AttachmentsFullScreenView.qml"), PageKind::Plain}
                                        .requiring<AttachmentsFullScreenArguments>());
    NavigationRouter::registerRoute(RouteRegistration{QuestionCardRoutes::questionImagesFullScreen,
                                                      cardView(u"QuestionImagesFullScreenView.qml"), PageKind::Plain}
                                        .requiring<QuestionImagesFullScreenArguments>());
}

}  // namespace

const Feature questionCardFeature{"questionCard", registerServices, registerSharedControllers, registerRoutes};
