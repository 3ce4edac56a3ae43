/*
 * Turns lengths drawn for the 375 x 812 design into lengths for the current window, and keeps the
 * application's one sizing context. SizeContext is a value computed from a width and a height.
 * SizeConfigExtension replaces its whole context whenever either dimension is written and emits
 * contextChanged only when the new context differs, so each QML binding through `context`
 * re-evaluates once per real resize.
 */
#include "core/extensions/size_config_extension.h"

#include <QJSEngine>

#include <algorithm>

namespace {
// Both form-factor thresholds are exclusive: width 600 is Mobile, 601 and 900 are Tablet, 901 is
// Desktop; isWideWindow instead starts at exactly 1000.
constexpr double tabletMinWidthExclusive = 600;
constexpr double desktopMinWidthExclusive = 900;
}  // namespace

SizeContext::SizeContext(double screenWidth, double screenHeight) : m_width(screenWidth), m_height(screenHeight) {}

double SizeContext::scaleWidth() const
{
    return m_width / designWidth;
}

double SizeContext::scaleHeight() const
{
    return m_height / designHeight;
}

double SizeContext::scaleText() const
{
    // For a 750 x 812 window the width scale is 2 and the height scale 1, so the text scale is 1:
    // setSp(14) stays 14 while setWidth(14) becomes 28.
    return std::min(scaleWidth(), scaleHeight());
}

double SizeContext::setWidth(double width) const
{
    return width * scaleWidth();
}

double SizeContext::setHeight(double height) const
{
    return height * scaleHeight();
}

double SizeContext::setSp(double fontSize) const
{
    return fontSize * scaleText();
}

double SizeContext::setRadius(double radius) const
{
    return radius * scaleText();
}

double SizeContext::setWidthFraction(double fraction) const
{
    return fraction * m_width;
}

double SizeContext::setHeightFraction(double fraction) const
{
    return fraction * m_height;
}

double SizeContext::readableWidth(double available) const
{
    // At width 1200 with 1200 available, a form gets 560; at width 999 it gets all 1200.
    return isWideWindow() ? std::min(available, readableMaxWidth) : available;
}

double SizeContext::readableListWidth(double available) const
{
    return isWideWindow() ? std::min(available, readableListMaxWidth) : available;
}

double SizeContext::setInset(double width) const
{
    // On a wide window the readable width stands in for the design width, so setInset(24) gives 24
    // * 560 / 375 = 35.84 whatever the window's width.
    return isWideWindow() ? width * readableMaxWidth / designWidth : setWidth(width);
}

bool SizeContext::isTabletSize() const
{
    return m_width > tabletMinWidthExclusive;
}

bool SizeContext::isDesktopSize() const
{
    return m_width > desktopMinWidthExclusive;
}

DeviceFormFactor SizeContext::formFactor() const
{
    if (isDesktopSize())
        return DeviceFormFactor::Desktop;
    return isTabletSize() ? DeviceFormFactor::Tablet : DeviceFormFactor::Mobile;
}

SizeConfigExtension::SizeConfigExtension(QObject *parent) : QObject(parent) {}

SizeConfigExtension *SizeConfigExtension::instance()
{
    static SizeConfigExtension extension;
    return &extension;
}

SizeConfigExtension *SizeConfigExtensionForeign::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the function-local static instance, which
    // is not heap-allocated.
    QJSEngine::setObjectOwnership(SizeConfigExtension::instance(), QJSEngine::CppOwnership);
    return SizeConfigExtension::instance();
}

void SizeConfigExtension::setScreenWidth(double width)
{
    // The current height is carried over; each dimension change builds a new context rather than
    // editing the old one.
    setContext(SizeContext(width, m_context.screenHeight()));
}

void SizeConfigExtension::setScreenHeight(double height)
{
    setContext(SizeContext(m_context.screenWidth(), height));
}

void SizeConfigExtension::setContext(const SizeContext &context)
{
    // The defaulted equality compares width and height, so writing the same size emits nothing.
    if (context == m_context)
        return;
    m_context = context;
    emit contextChanged();
}
