#include "app/application_features.h"

#include "features/authentication/authentication_feature.h"
#include "features/home/home_feature.h"
#include "features/intro_screen/intro_screen_feature.h"
#include "features/ip_address_setup/ip_address_setup_feature.h"
#include "features/my_account/my_account_feature.h"
#include "features/new_session/new_session_feature.h"
#include "features/splash/splash_feature.h"

// A new feature adds its Feature here (and its module in src/features/<feature>).
const QList<const Feature *> &applicationFeatures()
{
    static const QList<const Feature *> features{
        &splashFeature,     &introScreenFeature, &ipAddressSetupFeature, &authenticationFeature,
        &homeFeature,       &myAccountFeature,   &newSessionFeature,
    };
    return features;
}
