#include "features/new_session/enums/additional_filter_values.h"

QString label(AdditionalFilterValues value)
{
    switch (value) {
    case AdditionalFilterValues::all:
        return QStringLiteral("Toutes");
    case AdditionalFilterValues::visited:
        return QStringLiteral("Déja consultées");
    case AdditionalFilterValues::notVisited:
        return QStringLiteral("Non consultées");
    case AdditionalFilterValues::withNotes:
        return QStringLiteral("Avec notes");
    }
    Q_UNREACHABLE();
    return {};
}

QString wireString(AdditionalFilterValues value, VisitedAdditionalFilterValues visited)
{
    switch (value) {
    case AdditionalFilterValues::all:
        return QStringLiteral("Toutes");
    case AdditionalFilterValues::visited:
        return wireString(visited);
    case AdditionalFilterValues::notVisited:
        return QStringLiteral("Non_Consultees");
    case AdditionalFilterValues::withNotes:
        return QStringLiteral("Avec_Notes");
    }
    Q_UNREACHABLE();
    return {};
}
