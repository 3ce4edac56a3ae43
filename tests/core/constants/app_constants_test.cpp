// The run's settings: one instance, owned by the locator and kept across its reset; every
// value notifies when it changes, and only then.
#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class AppConstantsTest : public ::testing::Test
{
protected:
    void TearDown() override { appConstants().resetToDefaults(); }
};

TEST_F(AppConstantsTest, ValuesNotifyOnlyWhenTheyChange)
{
    AppConstants &constants = appConstants();
    QSignalSpy firstName(&constants, &AppConstants::firstNameChanged);
    QSignalSpy token(&constants, &AppConstants::tokenChanged);
    QSignalSpy dead(&constants, &AppConstants::isTokenDeadChanged);

    constants.setFirstName(QStringLiteral("Amina"));
    constants.setFirstName(QStringLiteral("Amina"));
    constants.setToken(QStringLiteral("t"));
    constants.setIsTokenDead(false);  // already false
    constants.setIsTokenDead(true);

    EXPECT_EQ(firstName.count(), 1);
    EXPECT_EQ(token.count(), 1);
    EXPECT_EQ(dead.count(), 1);
    EXPECT_EQ(constants.property("firstName").toString(), QStringLiteral("Amina"));
}

TEST_F(AppConstantsTest, OneInstanceThatOutlivesTheLocatorsReset)
{
    AppConstants *before = &appConstants();
    appConstants().setEmail(QStringLiteral("a@kavro.test"));
    locator().reset();
    EXPECT_EQ(&appConstants(), before);
    EXPECT_EQ(AppConstants::create(nullptr, nullptr), before);
    EXPECT_EQ(appConstants().email(), QStringLiteral("a@kavro.test"));
}

TEST_F(AppConstantsTest, ResetRestoresTheStartValuesAndNotifiesWhatChanged)
{
    AppConstants &constants = appConstants();
    const QString startUrl = constants.baseURL();
    constants.setBaseURL(QStringLiteral("https://10.0.0.2:50443/v1"));
    constants.setNetworkCallDelay(1);
    constants.setRegistrationPassword(QStringLiteral("secret"));
    QSignalSpy url(&constants, &AppConstants::baseURLChanged);
    QSignalSpy lastName(&constants, &AppConstants::lastNameChanged);

    constants.resetToDefaults();

    EXPECT_EQ(constants.baseURL(), startUrl);
    EXPECT_EQ(constants.networkCallDelay(), 10);
    EXPECT_TRUE(constants.registrationPassword().isEmpty());
    EXPECT_EQ(url.count(), 1);
    EXPECT_EQ(lastName.count(), 0);
}

}  // namespace
