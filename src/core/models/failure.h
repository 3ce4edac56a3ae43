#pragma once

#include <QMetaType>
#include <QString>

// The one error record of the application: services throw it, controllers rethrow it and
// screens show its message.
struct Failure
{
    QString message;
    // The sign-in-expiry dialog is already up; screens add no message of their own.
    bool isUnauthorized = false;
    // The home screen then offers its reset link.
    bool isUnexpected = false;

    bool operator==(const Failure &) const = default;
};

namespace Failures {
inline const QString noConnection = QStringLiteral("Veuillez vérifier votre connexion internet");
inline const QString otherDevice = QStringLiteral("Compte ouvert sur un autre appareil");
inline const QString generic = QStringLiteral("Une erreur est survenue");
}  // namespace Failures

Q_DECLARE_METATYPE(Failure)
