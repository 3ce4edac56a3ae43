#include "core/navigation/snackbar_service.h"
#include "core/ui/widgets/toast_service.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(ToastService, NewToastReplacesTheOneOnScreenAndRestartsItsTime)
{
    testsupport::ManualClock clock;
    ToastService toast;
    toast.showToast(QStringLiteral("Premier"), ToastGravity::Bottom, 100);
    const int firstSerial = toast.serial();
    clock.advance(60ms);
    toast.showToast(QStringLiteral("Second"), ToastGravity::Center, 100);
    EXPECT_EQ(toast.message(), QStringLiteral("Second"));
    EXPECT_EQ(toast.gravity(), ToastGravity::Center);
    EXPECT_GT(toast.serial(), firstSerial);
    clock.advance(60ms);  // the first toast's time is over, the second's is not
    EXPECT_TRUE(toast.isVisible());
    clock.advance(39ms);
    EXPECT_TRUE(toast.isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(toast.isVisible());
}

TEST(ToastService, DefaultsToTheTopForOneAndAHalfSeconds)
{
    testsupport::ManualClock clock;
    ToastService toast;
    toast.showToast(QStringLiteral("Message"));
    EXPECT_EQ(toast.gravity(), ToastGravity::Top);
    clock.advance(1499ms);
    EXPECT_TRUE(toast.isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(toast.isVisible());
}

TEST(SnackbarService, StaysItsTimeAndHidesOnRequest)
{
    testsupport::ManualClock clock;
    SnackbarService snackbar;
    snackbar.showSnackbar(QStringLiteral("Vous êtes maintenant déconnecté"), 1500);
    clock.advance(1499ms);
    EXPECT_TRUE(snackbar.isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(snackbar.isVisible());

    snackbar.showSnackbar(QStringLiteral("Vous êtes maintenant déconnecté"));
    clock.advance(std::chrono::milliseconds(SnackbarService::defaultDurationMs - 1));
    EXPECT_TRUE(snackbar.isVisible());
    snackbar.hide();
    EXPECT_FALSE(snackbar.isVisible());
    clock.advance(1h);
    EXPECT_FALSE(snackbar.isVisible());
}

}  // namespace
