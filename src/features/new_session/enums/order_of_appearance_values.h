#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace OrderOfAppearanceValuesNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(OrderOfAppearanceValues)

// The display order of a session's questions.
enum class OrderOfAppearanceValues { recent, random };
Q_ENUM_NS(OrderOfAppearanceValues)
}  // namespace OrderOfAppearanceValuesNs

using OrderOfAppearanceValues = OrderOfAppearanceValuesNs::OrderOfAppearanceValues;

QString label(OrderOfAppearanceValues value);
QString wireString(OrderOfAppearanceValues value);
