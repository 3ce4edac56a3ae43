#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ContentStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentState)

// What fills a list screen below its header (ContentStateView shows one of them).
enum class ContentState {
    Loading,  // the spinner: the list is being loaded
    Error,    // the load failed: the error panel, pulled down to load again
    Empty,    // nothing to show: the screen's empty panel
    Items,    // the list
};
Q_ENUM_NS(ContentState)
}  // namespace ContentStateNs

using ContentState = ContentStateNs::ContentState;

// A list screen's content, first match wins: loading, then a failed load, then no row.
constexpr ContentState contentStateOf(bool loading, bool hasError, bool isEmpty)
{
    if (loading)
        return ContentState::Loading;
    if (hasError)
        return ContentState::Error;
    return isEmpty ? ContentState::Empty : ContentState::Items;
}
