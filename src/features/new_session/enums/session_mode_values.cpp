#include "features/new_session/enums/session_mode_values.h"

QString label(SessionModeValues value)
{
    switch (value) {
    case SessionModeValues::classic:
        return QStringLiteral("Classique");
    case SessionModeValues::revision:
        return QStringLiteral("Révision");
    }
    Q_UNREACHABLE();
    return {};
}

QString wireString(SessionModeValues value)
{
    switch (value) {
    case SessionModeValues::classic:
        return QStringLiteral("Classique");
    case SessionModeValues::revision:
        return QStringLiteral("Revision");
    }
    Q_UNREACHABLE();
    return {};
}
