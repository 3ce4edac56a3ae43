#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace DelayedAnimationDirectionNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(DelayedAnimationDirection)

// Where DelayedSlideAnimation brings its item from: above it, or from the side.
enum class DelayedAnimationDirection { Vertical, Horizontal };
Q_ENUM_NS(DelayedAnimationDirection)
}  // namespace DelayedAnimationDirectionNs

using DelayedAnimationDirection = DelayedAnimationDirectionNs::DelayedAnimationDirection;
