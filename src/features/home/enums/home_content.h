#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace HomeContentNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(HomeContent)

// What the home screen shows: the first of these that applies. (QML enumerators are
// capitalised.)
enum class HomeContent { Spinner, Error, Update, ProfileIncomplete, Hub };
Q_ENUM_NS(HomeContent)
}  // namespace HomeContentNs

using HomeContent = HomeContentNs::HomeContent;
