#include "features/new_session/new_session_feature.h"

#include "core/models/attachments_full_screen_arguments.h"
#include "core/navigation/navigation_router.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/new_session_routes.h"
#include "features/new_session/models/new_session_course_filter_view_arguments.h"
#include "features/new_session/models/new_session_course_select_view_arguments.h"

using namespace Qt::StringLiterals;

namespace {

void registerRoutes()
{
    NavigationRouter::registerRoute({NewSessionRoutes::moduleSelect,
                                     NavigationRouter::featurePage(u"NewSession/views/NewSessionModuleSelectView.qml"),
                                     PageKind::Plain});
    NavigationRouter::registerRoute(
        RouteRegistration{NewSessionRoutes::courseSelect,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionCourseSelectView.qml"),
                          PageKind::IosStyle}
            .checking<NewSessionCourseSelectViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{NewSessionRoutes::courseFilter,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionCourseFilterView.qml"),
                          PageKind::IosStyle}
            .checking<NewSessionCourseFilterViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{NewSessionRoutes::statistics,
                          NavigationRouter::featurePage(u"NewSession/views/SessionStatisticsView.qml"), PageKind::Plain}
            .requiring<SessionStatisticsModel>());
    // The player reads its arguments map itself (NewSessionStartedViewArguments::fromVariantMap).
    NavigationRouter::registerRoute(
        RouteRegistration{NewSessionRoutes::player,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionStartedView.qml"), PageKind::Plain}
            .checking<NewSessionStartedViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{NewSessionRoutes::attachmentFullScreen,
                          NavigationRouter::featurePage(u"NewSession/views/NewSessionAttachmentsFullScreenView.qml"),
                          PageKind::Plain}
            .requiring<AttachmentsFullScreenArguments>());
}

}  // namespace

const Feature newSessionFeature{"newSession", nullptr, nullptr, registerRoutes};
