#include "features/new_session/enums/visited_additional_filter_values.h"

QString label(VisitedAdditionalFilterValues value)
{
    switch (value) {
    case VisitedAdditionalFilterValues::all:
        return QStringLiteral("Toutes");
    case VisitedAdditionalFilterValues::wrong:
        return QStringLiteral("Fausses");
    case VisitedAdditionalFilterValues::correct:
        return QStringLiteral("Justes");
    }
    Q_UNREACHABLE();
    return {};
}

QString wireString(VisitedAdditionalFilterValues value)
{
    switch (value) {
    case VisitedAdditionalFilterValues::all:
        return QStringLiteral("Deja_Consultees");
    case VisitedAdditionalFilterValues::wrong:
        return QStringLiteral("Deja_Consultees_Fausses");
    case VisitedAdditionalFilterValues::correct:
        return QStringLiteral("Deja_Consultees_Justes");
    }
    Q_UNREACHABLE();
    return {};
}
