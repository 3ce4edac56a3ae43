#include "features/new_session/new_session_feature.h"

#include "core/models/attachments_full_screen_arguments.h"
#include "features/new_session/models/new_session_course_filter_view_arguments.h"
#include "features/new_session/models/new_session_course_select_view_arguments.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "features/new_session/engine/services/resume_session_service.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    locator().registerLazySingleton<ResumeSessionService>(
        [] { return new ResumeSessionService(locator().get<LocalStorageService>()); });
    locator().registerLazySingleton<NewSessionService>([] { return new NewSessionService; });
}

void registerSharedControllers()
{
    locator().registerLazySingleton<NewSessionController>(
        [] { return new NewSessionController(locator().get<NewSessionService>()); });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(
        {u"newSessionModuleSelect"_s, NavigationRouter::featurePage(u"NewSession/views/NewSessionModuleSelectView.qml"), PageKind::Plain});
    NavigationRouter::registerRoute(
        RouteRegistration{u"newSessionCourseSelect"_s,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionCourseSelectView.qml"), PageKind::IosStyle}
            .checking<NewSessionCourseSelectViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{u"newSessionCourseFilter"_s,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionCourseFilterView.qml"), PageKind::IosStyle}
            .checking<NewSessionCourseFilterViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{u"sessionStatisticsView"_s, NavigationRouter::featurePage(u"NewSession/views/SessionStatisticsView.qml"), PageKind::Plain}
            .requiring<SessionStatisticsModel>());
    // The player reads its arguments map itself (NewSessionStartedViewArguments::fromVariantMap).
    NavigationRouter::registerRoute(
        RouteRegistration{u"newSessionStarted"_s, NavigationRouter::featurePage(u"NewSession/views/NewSessionStartedView.qml"), PageKind::Plain}
            .checking<NewSessionStartedViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{u"newSessionAttachmentFullScreen"_s,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionAttachmentsFullScreenView.qml"), PageKind::Plain}
            .requiring<AttachmentsFullScreenArguments>());
}

}  // namespace

const Feature newSessionFeature{"newSession", registerServices, registerSharedControllers, registerRoutes};
