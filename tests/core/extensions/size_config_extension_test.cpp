/*
 * Checks how a size context scales design measures to a window, classifies its width, and bounds
 * readable widths, and that the extension notifies only when its window size changes. The cases
 * imply a 375 by 812 design size: width scales by width/375, height by height/812, and fonts and
 * radii by the smaller of the two factors.
 */
#include "core/extensions/size_config_extension.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(SizeContext, ScalesFromTheDesignSize)
{
    struct Case
    {
        double width, height, input;
        double expectedWidth, expectedHeight, expectedSp;
    };
    // For 750 by 812 the factors are 2 and 1, so a width of 10 becomes 20 while fonts use 1 and
    // stay 10. For 375 by 406 the height factor 0.5 gives 5 for height and fonts.
    const Case cases[] = {
        {375, 812, 10, 10, 10, 10},
        {750, 812, 10, 20, 10, 10},  // fonts follow the smaller factor
        {375, 406, 10, 10, 5, 5},
        {1280, 800, 16, 1280.0 / 375 * 16, 800.0 / 812 * 16, 800.0 / 812 * 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const SizeContext context(c.width, c.height);
        EXPECT_DOUBLE_EQ(context.setWidth(c.input), c.expectedWidth);
        EXPECT_DOUBLE_EQ(context.setHeight(c.input), c.expectedHeight);
        EXPECT_DOUBLE_EQ(context.setSp(c.input), c.expectedSp);
        EXPECT_DOUBLE_EQ(context.setRadius(c.input), c.expectedSp);
        // Fractions multiply the raw window size with no design scaling: 0.5 of 1280 is 640.
        EXPECT_DOUBLE_EQ(context.setWidthFraction(0.5), c.width / 2);
        EXPECT_DOUBLE_EQ(context.setHeightFraction(0.25), c.height / 4);
    }
}

TEST(SizeContext, SizeClassesAreStrictlyWiderThanTheirLimits)
{
    struct Case
    {
        double width;
        bool tablet, desktop;
        DeviceFormFactor formFactor;
    };
    // The limits are strict: 600 is still mobile and 601 tablet, 900 is tablet and 901 desktop. A
    // desktop width also counts as tablet size.
    const Case cases[] = {
        {375, false, false, DeviceFormFactor::Mobile}, {600, false, false, DeviceFormFactor::Mobile},
        {601, true, false, DeviceFormFactor::Tablet},  {900, true, false, DeviceFormFactor::Tablet},
        {901, true, true, DeviceFormFactor::Desktop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const SizeContext context(c.width, 812);
        EXPECT_EQ(context.isTabletSize(), c.tablet);
        EXPECT_EQ(context.isDesktopSize(), c.desktop);
        EXPECT_EQ(context.formFactor(), c.formFactor);
    }
}

TEST(SizeContext, ReadableWidthLimitsOnlyWideWindows)
{
    struct Case
    {
        double windowWidth, available, expected, expectedList;
    };
    // From a window width of 1000, forms are capped at 560 and lists at 760, yet never wider than
    // the available width; below it, the available width is returned unchanged.
    const Case cases[] = {
        {375, 375, 375, 375},                           // phone: everything
        {768, 640, 640, 640},                           // tablet: everything
        {999, 999, 999, 999},                           // just below the wide-window width
        {1000, 1000, 560, 760},                         // from it, the readable widths of forms and of lists
        {1280, 1280, 560, 760}, {1280, 400, 400, 400},  // never wider than what there is
    };
    // The inset of 75 follows 75/375 of the window below 1000, for example 768 / 5 = 153.6; from
    // 1000 it follows the 560 readable width, 75 × 560 / 375 = 112.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " " << c.available);
        const SizeContext context(c.windowWidth, 800);
        EXPECT_EQ(context.isWideWindow(), c.windowWidth >= 1000);
        EXPECT_DOUBLE_EQ(context.readableWidth(c.available), c.expected);
        EXPECT_DOUBLE_EQ(context.readableListWidth(c.available), c.expectedList);
        // Insets follow the window below the wide-window width, the readable width from it.
        EXPECT_DOUBLE_EQ(context.setInset(75), c.windowWidth >= 1000 ? 112 : c.windowWidth / 5);
    }
}

TEST(SizeConfigExtension, FollowsTheWindowAndNotifiesOnlyOnChange)
{
    SizeConfigExtension extension;
    // The spy is attached before any setter so it counts every notification.
    QSignalSpy changed(&extension, &SizeConfigExtension::contextChanged);
    extension.setScreenWidth(750);
    extension.setScreenHeight(812);
    extension.setScreenWidth(750);
    // Three setter calls give a single notification, so the repeated width of 750 emitted nothing.
    EXPECT_EQ(changed.count(), 1);
    // A width factor of 750 / 375 = 2 turns 10 into 20.
    EXPECT_DOUBLE_EQ(extension.context().setWidth(10), 20);
}

}  // namespace
