#pragma once

#include <QObject>
#include <QString>

namespace OrderOfAppearanceValuesNs {
Q_NAMESPACE

// The display order of a session's questions.
enum class OrderOfAppearanceValues { recent, random };
Q_ENUM_NS(OrderOfAppearanceValues)
}  // namespace OrderOfAppearanceValuesNs

using OrderOfAppearanceValues = OrderOfAppearanceValuesNs::OrderOfAppearanceValues;

QString label(OrderOfAppearanceValues value);
QString wireString(OrderOfAppearanceValues value);
