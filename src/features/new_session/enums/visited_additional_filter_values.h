#pragma once

#include <QObject>
#include <QString>

namespace VisitedAdditionalFilterValuesNs {
Q_NAMESPACE

// The sub-filter of already visited questions.
enum class VisitedAdditionalFilterValues { all, wrong, correct };
Q_ENUM_NS(VisitedAdditionalFilterValues)
}  // namespace VisitedAdditionalFilterValuesNs

using VisitedAdditionalFilterValues = VisitedAdditionalFilterValuesNs::VisitedAdditionalFilterValues;

QString label(VisitedAdditionalFilterValues value);
QString wireString(VisitedAdditionalFilterValues value);
