#include "app/route_wiring.h"

#include "core/navigation/route_hooks.h"
#include "features/authentication/authentication_routes.h"
#include "features/home/home_routes.h"
#include "features/intro_screen/intro_screen_routes.h"
#include "features/ip_address_setup/ip_address_setup_routes.h"
#include "features/my_account/my_account_routes.h"
#include "features/my_lists/my_lists_routes.h"
#include "features/my_notes/my_notes_routes.h"
#include "features/my_profile/my_profile_routes.h"
#include "features/new_session/engine/new_session_routes.h"
#include "features/previous_sessions/previous_sessions_routes.h"
#include "features/search_by_keyword/search_by_keyword_routes.h"
#include "features/splash/splash_routes.h"

void wireRoutes()
{
    WiredRoutes<RouteHooks>::set({
        .signedOut = IntroScreenRoutes::introScreen,
        .home = HomeRoutes::home,
        .account = MyAccountRoutes::myAccount,
        .profile = MyProfileRoutes::main,
        .start = SplashRoutes::splash,
    });
    WiredRoutes<HomeRoutes::Targets>::set({
        .lists = MyListsRoutes::myLists,
        .notes = MyNotesRoutes::myNotes,
        .newSession = NewSessionRoutes::moduleSelect,
        .history = PreviousSessionsRoutes::previousSessions,
        .search = SearchByKeywordRoutes::searchByKeyword,
        .profileEdit = MyProfileRoutes::modifyInfos,
    });
    WiredRoutes<IntroScreenRoutes::Targets>::set({
        .signIn = AuthenticationRoutes::login,
        .registration = AuthenticationRoutes::registration,
        .serverSetup = IpAddressSetupRoutes::ipAddressSetup,
    });
    WiredRoutes<SplashRoutes::Targets>::set({.emailVerification = AuthenticationRoutes::emailVerification});
    WiredRoutes<MyListsRoutes::Targets>::set({.player = NewSessionRoutes::player});
    WiredRoutes<PreviousSessionsRoutes::Targets>::set({.player = NewSessionRoutes::player});
}
