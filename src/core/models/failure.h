#pragma once

#include <QMetaType>
#include <QString>

namespace Failures {
inline const QString noConnection = QStringLiteral("Veuillez vérifier votre connexion internet");
inline const QString otherDevice = QStringLiteral("Compte ouvert sur un autre appareil");
inline const QString generic = QStringLiteral("Une erreur est survenue");
}  // namespace Failures

// The one error record of the application: services throw it, controllers rethrow it and
// screens show its message. Code that must tell failures apart looks at `kind` and `errorKey`,
// never at the message.
struct Failure
{
    enum class Kind {
        // Any other error (a local rule, a failed step, an unknown status).
        generic,
        // The call timed out or the connection was lost.
        noConnection,
        // A signed-in call was answered 401; the sign-in-expiry dialog is up.
        signInExpired,
        // The back-end refused the call with a known error key (`errorKey`).
        refused,
        // An answer or stored file that cannot be read.
        unreadableAnswer,
        // The secure store or a private file could not be used.
        storage,
    };

    QString message;
    // The sign-in-expiry dialog is already up; screens add no message of their own.
    bool isUnauthorized = false;
    // The home screen then offers its reset link.
    bool isUnexpected = false;
    Kind kind = Kind::generic;
    // The back-end's error key of a refused call; empty otherwise.
    QString errorKey{};

    bool operator==(const Failure &) const = default;

    bool is(Kind k) const { return kind == k; }
    bool isRefusedWith(const QString &key) const { return kind == Kind::refused && errorKey == key; }

    static Failure noConnection() { return {Failures::noConnection, false, false, Kind::noConnection, {}}; }
    static Failure signInExpired() { return {Failures::otherDevice, true, false, Kind::signInExpired, {}}; }
    static Failure refused(QString errorKey, QString message)
    {
        return {std::move(message), false, false, Kind::refused, std::move(errorKey)};
    }
    static Failure unreadableAnswer(bool isUnexpected = false)
    {
        return {Failures::generic, false, isUnexpected, Kind::unreadableAnswer, {}};
    }
    static Failure storage(QString message = Failures::generic)
    {
        return {std::move(message), false, false, Kind::storage, {}};
    }
    // "Une erreur est survenue", or the message of a local rule.
    static Failure generic(QString message = Failures::generic, bool isUnexpected = false)
    {
        return {std::move(message), false, isUnexpected, Kind::generic, {}};
    }
};

// Thrown by a guarded step (see core/controllers/owner_action.h) when the screen or controller that
// started an action was deleted while the step was awaited. The action's runner ends quietly on
// it; nothing else catches it.
struct OwnerGone
{};

Q_DECLARE_METATYPE(Failure)
