#pragma once

#include "features/new_session/enums/visited_additional_filter_values.h"

#include <QObject>
#include <QString>

namespace AdditionalFilterValuesNs {
Q_NAMESPACE

// The consultation filter of the session filter, in the order of its radio buttons.
enum class AdditionalFilterValues { all, visited, notVisited, withNotes };
Q_ENUM_NS(AdditionalFilterValues)
}  // namespace AdditionalFilterValuesNs

using AdditionalFilterValues = AdditionalFilterValuesNs::AdditionalFilterValues;

QString label(AdditionalFilterValues value);
// The `additionalFilter` wire string; the sub-filter only counts for `visited`.
QString wireString(AdditionalFilterValues value, VisitedAdditionalFilterValues visited);
