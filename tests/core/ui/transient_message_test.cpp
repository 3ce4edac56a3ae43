/*
 * Timing tests for the toast and snackbar services. spin runs the event loop for the given time
 * while the tests check whether the message is visible. They cover replacing a toast, the default
 * gravity and duration, and hiding a snackbar on request.
 */
#include "core/navigation/snackbar_service.h"
#include "core/ui/widgets/toast_service.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::spin;

namespace {

TEST(ToastService, NewToastReplacesTheOneOnScreenAndRestartsItsTime)
{
    ToastService toast;
    toast.showToast(QStringLiteral("Premier"), ToastGravity::Bottom, 100);
    const int firstSerial = toast.serial();
    // The first toast would end at 100 ms. The second, shown at 60 ms, is checked visible at 120
    // ms and gone by 220 ms.
    spin(60ms);
    toast.showToast(QStringLiteral("Second"), ToastGravity::Center, 100);
    EXPECT_EQ(toast.message(), QStringLiteral("Second"));
    EXPECT_EQ(toast.gravity(), ToastGravity::Center);
    EXPECT_GT(toast.serial(), firstSerial);
    spin(60ms);  // the first toast's time is over, the second's is not
    EXPECT_TRUE(toast.isVisible());
    spin(100ms);
    EXPECT_FALSE(toast.isVisible());
}

TEST(ToastService, DefaultsToTheTopForOneAndAHalfSeconds)
{
    ToastService toast;
    toast.showToast(QStringLiteral("Message"));
    EXPECT_EQ(toast.gravity(), ToastGravity::Top);
    // The toast is still visible at 1400 ms and hidden at 1650 ms, which brackets a 1.5 s default.
    spin(1400ms);
    EXPECT_TRUE(toast.isVisible());
    spin(250ms);
    EXPECT_FALSE(toast.isVisible());
}

TEST(SnackbarService, HidesOnRequest)
{
    SnackbarService snackbar;
    snackbar.showSnackbar(QStringLiteral("Vous êtes maintenant déconnecté"), 1500);
    EXPECT_TRUE(snackbar.isVisible());
    snackbar.hide();
    EXPECT_FALSE(snackbar.isVisible());
}

}  // namespace
