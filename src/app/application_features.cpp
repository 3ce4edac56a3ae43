#include "app/application_features.h"

#include "core/ui/widgets/question_expansion_tile/question_card_feature.h"
#include "features/authentication/authentication_feature.h"
#include "features/home/home_feature.h"
#include "features/intro_screen/intro_screen_feature.h"
#include "features/ip_address_setup/ip_address_setup_feature.h"
#include "features/my_account/my_account_feature.h"
#include "features/my_lists/my_lists_feature.h"
#include "features/my_notes/my_notes_feature.h"
#include "features/my_profile/my_profile_feature.h"
#include "features/new_session/engine/session_engine_feature.h"
#include "features/new_session/new_session_feature.h"
#include "features/previous_sessions/previous_sessions_feature.h"
#include "features/search_by_keyword/search_by_keyword_feature.h"
#include "features/splash/splash_feature.h"

// A new feature adds its Feature here (and its module in src/features/<feature>).
const QList<const Feature *> &applicationFeatures()
{
    static const QList<const Feature *> features{
        &splashFeature,     &introScreenFeature,     &ipAddressSetupFeature,   &authenticationFeature,
        &homeFeature,       &myAccountFeature,       &questionCardFeature,     &sessionEngineFeature,
        &newSessionFeature, &myProfileFeature,       &previousSessionsFeature, &myListsFeature,
        &myNotesFeature,    &searchByKeywordFeature,
    };
    return features;
}
