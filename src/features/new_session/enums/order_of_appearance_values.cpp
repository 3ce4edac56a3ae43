#include "features/new_session/enums/order_of_appearance_values.h"

QString label(OrderOfAppearanceValues value)
{
    switch (value) {
    case OrderOfAppearanceValues::recent:
        return QStringLiteral("Plus récent");
    case OrderOfAppearanceValues::random:
        return QStringLiteral("Aléatoire");
    }
    Q_UNREACHABLE();
    return {};
}

QString wireString(OrderOfAppearanceValues value)
{
    switch (value) {
    case OrderOfAppearanceValues::recent:
        return QStringLiteral("PlusRecent");
    case OrderOfAppearanceValues::random:
        return QStringLiteral("Aleatoire");
    }
    Q_UNREACHABLE();
    return {};
}
