#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ListContentNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ListContent)

// What the list area of a wizard step shows.
enum class ListContent {
    Loading,   // the module data are loading
    Error,     // the load failed: the error panel
    Items,     // the rows
    NoResult,  // a search without match
    Nothing,   // nothing at all to list
};
Q_ENUM_NS(ListContent)
}  // namespace ListContentNs

using ListContent = ListContentNs::ListContent;
