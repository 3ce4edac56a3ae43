#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace DeviceFormFactorNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(DeviceFormFactor)

// Which of the home screen's layouts a window width calls for.
enum class DeviceFormFactor { Desktop, Tablet, Mobile };
Q_ENUM_NS(DeviceFormFactor)
}  // namespace DeviceFormFactorNs

using DeviceFormFactor = DeviceFormFactorNs::DeviceFormFactor;
