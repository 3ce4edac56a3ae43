#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ViewStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ViewState)

// A controller's state as screens see it.
enum class ViewState { idle, busy };
Q_ENUM_NS(ViewState)
}  // namespace ViewStateNs

using ViewState = ViewStateNs::ViewState;
